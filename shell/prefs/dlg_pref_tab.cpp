#include "shell/prefs/dlg_pref_tab.h"

#include <QPushButton>

CDlgPrefTab::CDlgPrefTab(CDBView* pView) : CPropertySheet(0, "Preferences"), m_general(pView), m_colors(pView)
{
    AddPage(&m_general);
    AddPage(&m_colors);
}

int CDlgPrefTab::DoModal()
{
    const int result = CPropertySheet::DoModal();
    if (result == IDCANCEL)
        m_colors.RevertSettings();
    return result;
}

void CDlgPrefTab::OnCreate()
{
    if (QPushButton* apply = GetButton(ID_APPLY_NOW))
        apply->setEnabled(false);
}
