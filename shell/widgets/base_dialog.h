// The dialog base that remembers where the user left each dialog ("DLGPOS", under the
// template id), selects an edit's whole text when it gets the focus, and shows doubles
// with the decimals chosen per control.
#pragma once
#include "platform/modal_dialog.h"

#include <QPointer>

#include <map>
#include <string>


class CBaseDialog : public CModalDialog {
public:
    CBaseDialog(UINT nIDTemplate, const char* caption);
    ~CBaseDialog() override;

    // Showing moves the window to its saved place (pulled onto a screen); hiding, which
    // ends every run of the dialog, saves the place.
    void OnShowWindow(BOOL bShow) override;
    void SaveWindowPos();
    void RestoreWindowPos();

    // Decimals of a control's doubles: 0 = the default (6), -1 = none, else that many.
    void SetControlDecimals(UINT nIDC, int decimals) { m_decimals[nIDC] = decimals; }
    int GetControlDecimals(UINT nIDC) const;
    // The edit whose object name is nIDC: bSave reads its number (FALSE with a message when
    // it holds none), else shows value with FormatNumber and the control's decimals.
    BOOL DDX_Double(BOOL bSave, UINT nIDC, double& value);

    const std::string& GetTemplateIdText() const { return m_strTemplateId; }

private:
    int m_nDefaultDecimals = 6;
    std::map<UINT, int> m_decimals;
    std::string m_strTemplateId;
    // Lives with the window; the guard forgets it when an earlier run's window is gone.
    QPointer<QObject> m_pEditSelector;
};
