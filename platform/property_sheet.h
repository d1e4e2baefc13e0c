// Modal property sheets: tabbed pages under one OK and Cancel. A page's controls are made
// when it is first shown; leaving a page reads and checks its fields (a failure keeps it);
// OK does the same for the shown page, then applies every page made so far, in order.
#pragma once
#include "platform/ui_services.h"

#include <QString>

#include <string>
#include <vector>

class QDialog;
class QPushButton;
class QTabWidget;
class QWidget;
class CPropertySheet;

constexpr UINT ID_APPLY_NOW = 12321;

// A new control named by its id, so that its page and tests find it as a dialog item.
template <class W>
W* NameControl(W* widget, UINT nID)
{
    widget->setObjectName(QString::number(nID));
    return widget;
}

// One pass of a page's fields, from the controls (bSave) or into them. A failed field shows
// its message and takes the focus; the fields after it are left alone.
class CDataExchange {
public:
    CDataExchange(QWidget* window, BOOL bSaveAndValidate) : m_pDlgWnd(window), m_bSaveAndValidate(bSaveAndValidate) {}
    // The control of that id on the page (null when the page has no window or no such control).
    QWidget* Control(UINT nIDC) const;
    // Marks the pass failed with the focus on the control (no message: the caller showed it).
    void Fail(UINT nIDC);
    bool Failed() const { return m_bFailed; }

    QWidget* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

private:
    bool m_bFailed = false;
};

// Edits with numbers: doubles shown with 15 significant digits; text that is no number
// gives "Please enter a number." (doubles) or "Please enter an integer." (ints).
void DDX_Text(CDataExchange* pDX, UINT nIDC, double& value);
void DDX_Text(CDataExchange* pDX, UINT nIDC, int& value);
// The text of an edit, label or combo box, in Windows-1252.
void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value);
// A check box: 1 checked, 0 not.
void DDX_Check(CDataExchange* pDX, UINT nIDC, int& value);
// The selected index of a combo box (-1: none).
void DDX_CBIndex(CDataExchange* pDX, UINT nIDC, int& index);
// "Please enter a number between <min> and <max>." when a read value is outside.
void DDV_MinMaxDouble(CDataExchange* pDX, UINT nIDC, double value, double minVal, double maxVal);

class CPropertyPage {
public:
    CPropertyPage(UINT nIDTemplate, const char* caption);
    virtual ~CPropertyPage();
    CPropertyPage(const CPropertyPage&) = delete;
    CPropertyPage& operator=(const CPropertyPage&) = delete;

    UINT GetTemplateId() const { return m_nIDTemplate; }
    const char* GetCaption() const { return m_caption; }
    // The sheet the page was added to.
    CPropertySheet* GetParent() const { return m_pSheet; }
    // The page's window once it has been shown, else null.
    QWidget* GetWindow() const { return m_pWindow; }
    bool IsCreated() const { return m_pWindow != nullptr; }
    // The control of that id on the page, or null.
    QWidget* GetDlgItem(UINT nIDC) const;
    void EnableControls(const UINT* ids, int count, bool enable) const;

    // Reads the controls into the members (bSave) or shows the members; FALSE when a field failed.
    virtual BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // After the controls are made: shows the members.
    virtual BOOL OnInitDialog();
    // Each time the page is shown: shows the members again, except the first time.
    virtual BOOL OnSetActive();
    // Before another page is shown or the sheet's OK: reads the fields; FALSE keeps the page.
    virtual BOOL OnKillActive();
    // The sheet's OK for a page made in this run: OnOK; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    virtual void OnOK() {}
    virtual void OnCancel() {}

protected:
    // Creates the page's controls, each named by its id (QObject::objectName).
    virtual void CreateControls(QWidget& page) = 0;

private:
    friend class CPropertySheet;
    void Create(QWidget& window);
    void Destroyed() { m_pWindow = nullptr; m_bFirstSetActive = true; }

    UINT m_nIDTemplate;
    const char* m_caption;
    CPropertySheet* m_pSheet = nullptr;
    QWidget* m_pWindow = nullptr;
    bool m_bFirstSetActive = true;
};

class CPropertySheet : public CModalDialogHost {
public:
    // nIDSheet names the sheet for scripted runs; caption in Windows-1252.
    CPropertySheet(UINT nIDSheet, std::string caption, UINT iSelectPage = 0);
    virtual ~CPropertySheet();
    CPropertySheet(const CPropertySheet&) = delete;
    CPropertySheet& operator=(const CPropertySheet&) = delete;

    // The page stays the caller's; pages are shown in the order they were added.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages[size_t(index)]; }
    int GetActiveIndex() const { return m_nActive; }
    CPropertyPage* GetActivePage() const { return m_nActive >= 0 ? GetPage(m_nActive) : nullptr; }
    // As a click on the page's tab: the shown page is left first (FALSE when it refuses).
    BOOL SetActivePage(int index);

    UINT GetDialogId() const override { return m_nIDSheet; }
    int DoModal();
    int RunModal() override;
    QDialog* GetWindow() const { return m_pWindow; }

    // The sheet's buttons: OK leaves the shown page, then applies every page made; Cancel
    // resets them. Both end the sheet.
    void PressOK();
    void PressCancel();
    void EndDialog(int nResult);

protected:
    // Once the sheet's window and buttons exist, before the first page is made.
    virtual void OnCreate() {}
    // After the first page is shown.
    virtual BOOL OnInitDialog() { return TRUE; }
    QPushButton* GetButton(UINT nID) const;

private:
    class CWindow;
    void ShowPage(int index);

    UINT m_nIDSheet;
    std::string m_caption;
    UINT m_nStartPage;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    QDialog* m_pWindow = nullptr;
    QTabWidget* m_pTabs = nullptr;
    int m_nResult = IDCANCEL;
};
