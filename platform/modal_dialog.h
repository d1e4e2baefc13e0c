// The modal frame the template dialogs share: a dialog that runs through the UI services
// (a real Qt dialog in the program, a scripted answer in tests), with the framework's
// initialise, OK and Cancel steps as virtual functions.
#pragma once
#include "platform/ui_services.h"

class QDialog;
class QPushButton;

class CModalDialog : public CModalDialogHost {
public:
    CModalDialog(UINT nIDTemplate, const char* caption);
    virtual ~CModalDialog();
    CModalDialog(const CModalDialog&) = delete;
    CModalDialog& operator=(const CModalDialog&) = delete;

    UINT GetDialogId() const override { return m_nIDTemplate; }
    // Runs the dialog: IDOK or IDCANCEL (a scripted handler's answer in tests).
    int DoModal();
    // Builds the window, initialises it and runs its loop until EndDialog.
    int RunModal() override;

    // Called once the controls exist (with no window when a script fills the dialog);
    // FALSE when it gave a control the focus itself.
    virtual BOOL OnInitDialog();
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // When the window is shown (bShow TRUE) or hidden.
    virtual void OnShowWindow(BOOL bShow);
    void EndDialog(int nResult);
    int GetResult() const { return m_nResult; }

    // The window while the dialog runs for real, else null.
    QDialog* GetWindow() const { return m_pWindow; }
    // Centres the window over its parent, or on its screen without one.
    void CenterWindow();

protected:
    // Creates the dialog's controls in the window; the buttons of AddButtons call OnOK
    // and OnCancel, as do Enter and Esc.
    virtual void CreateControls(QDialog& window) = 0;
    // The OK (default) and Cancel buttons of texts in Windows-1252 with "&" mnemonics.
    void AddButtons(QDialog& window, const char* okText, const char* cancelText, QPushButton** ppOk,
                    QPushButton** ppCancel);

private:
    class CWindow;
    UINT m_nIDTemplate;
    const char* m_caption;
    QDialog* m_pWindow = nullptr;
    int m_nResult = IDCANCEL;
};

// Calls the dialog's OnOK, so that a double click in a list acts like the default button.
void CallDialogOnOK(CModalDialog* pDialog);
