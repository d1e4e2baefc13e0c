// "Engraving Setup": the modal sheet of the engraving set-up pages. It works on its own
// copy of the live CAM job record; the pages' OK copies that back and tells every window
// of the main frame (WM_STOCK_CHANGED) so that the view can move its stock outline.
#pragma once
#include "cam/cam_info.h"
#include "cam/ui/directories_page.h"
#include "cam/ui/edit_material_page.h"
#include "cam/ui/post_proc_page.h"
#include "cam/ui/stock_dim_page.h"
#include "cam/ui/tool_lib_page.h"
#include "platform/property_sheet.h"
#include "shell/security/dlg_pref_security.h"

class CWnd;

constexpr UINT IDS_ENGRAVING_SETUP = 3032;

// The pages in the order the sheet shows them.
enum SetupPage : UINT {
    kSetupEditMaterial,
    kSetupToolLibrary,
    kSetupPostProcessor,
    kSetupStockSize,
    kSetupFiles,
    kSetupSecurity
};

class CEngSetup : public CPropertySheet {
public:
    // Copies the live record (initialised first) into the working copy and adds the pages.
    CEngSetup(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Live record := working copy, then WM_STOCK_CHANGED (lParam the live record) to every
    // descendant window of the main window.
    void ApplyChanges();

    CCamInfo m_camInfo;
    // Set when the sheet is built and when the Files page loaded another tool library.
    int m_reloadToolLib = 1;

    CEditMaterialPage m_editMaterialPage;
    CEditToolLibPage m_toolLibPage;
    CPostProcPage m_postProcPage;
    CStockDim m_stockDimPage;
    CDirectoriesSetup m_filesPage;
    CDlgPrefSecurity m_securityPage;

protected:
    void OnCreate() override;
    BOOL OnInitDialog() override;

private:
    void AddPages();
};

// The Engraving Setup command: the sheet on the live record, from its first page; IDOK or IDCANCEL.
int DoEngravingSetup();

// The sheet a page belongs to, and its working copy (null for a page outside the sheet).
CEngSetup* GetEngSetup(const CPropertyPage* page);
CCamInfo* GetSheetCamInfo(const CPropertyPage* page);
