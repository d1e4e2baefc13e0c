#include "cam/ui/eng_setup.h"

#include "cam/cam_app_hooks.h"
#include "platform/messages.h"
#include "platform/string_table.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <QPushButton>

CEngSetup::CEngSetup(UINT nIDCaption, CWnd*, UINT iSelectPage)
    : CPropertySheet(nIDCaption, LoadString(nIDCaption), iSelectPage)
{
    if (CCamInfo* live = GetCamInfo())
        m_camInfo = *live;
    AddPages();
}

void CEngSetup::AddPages()
{
    AddPage(&m_editMaterialPage);
    AddPage(&m_toolLibPage);
    AddPage(&m_postProcPage);
    AddPage(&m_stockDimPage);
    AddPage(&m_filesPage);
    AddPage(&m_securityPage);
}

void CEngSetup::OnCreate()
{
    GetCamInfo();
}

BOOL CEngSetup::OnInitDialog()
{
    if (QPushButton* apply = GetButton(ID_APPLY_NOW))
        apply->hide();
    return CPropertySheet::OnInitDialog();
}

void CEngSetup::ApplyChanges()
{
    CCamInfo* live = GetCamInfo();
    if (!live)
        return;
    *live = m_camInfo;
    CWinApp* app = AfxGetApp();
    if (CWnd* main = app ? dynamic_cast<CWnd*>(app->m_pMainWnd) : nullptr)
        main->SendMessageToDescendants(WM_STOCK_CHANGED, 0, LPARAM(live));
}

int DoEngravingSetup()
{
    CEngSetup sheet(IDS_ENGRAVING_SETUP, nullptr, 0);
    return sheet.DoModal();
}

CEngSetup* GetEngSetup(const CPropertyPage* page)
{
    return page ? dynamic_cast<CEngSetup*>(page->GetParent()) : nullptr;
}

CCamInfo* GetSheetCamInfo(const CPropertyPage* page)
{
    CEngSetup* sheet = GetEngSetup(page);
    return sheet ? &sheet->m_camInfo : nullptr;
}
