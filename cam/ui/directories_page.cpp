#include "cam/ui/directories_page.h"

#include "cam/ui/eng_setup.h"
#include "cam/ui/page_layout.h"
#include "cam/ui/setup_rights.h"
#include "model/path_split.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

namespace {

// The folder chooser on a start folder; the chosen folder without a final separator.
bool ChooseFolder(const std::string& start, std::string* chosen)
{
    FilePrompt prompt;
    prompt.folderOnly = true;
    prompt.initialDir = start;
    if (!AfxGetUiServices().PromptForFile(prompt))
        return false;
    std::string folder = prompt.fileName;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    *chosen = folder;
    return true;
}

bool ChooseLibrary(const char* title, const char* defaultExt, const char* filter, const std::string& current,
                   std::string* chosen)
{
    FilePrompt prompt;
    prompt.title = title;
    prompt.defaultExt = defaultExt;
    prompt.filter = filter;
    prompt.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    std::string name;
    SplitPath(current.c_str(), prompt.initialDir, &name);
    prompt.fileName = name;
    if (!AfxGetUiServices().PromptForFile(prompt))
        return false;
    *chosen = prompt.fileName;
    return true;
}

}  // namespace

CDirectoriesSetup::CDirectoriesSetup() : CPropertyPage(IDD_FILES, "Files") {}

void CDirectoriesSetup::CreateControls(QWidget& page)
{
    QGridLayout* grid = new QGridLayout(&page);
    const struct {
        const char* label;
        UINT edit, browse;
        bool readOnly;
        void (CDirectoriesSetup::*action)();
    } kRows[] = {
        {"Post Processor Directory:", IDC_FILES_POST_FOLDER, IDC_FILES_BROWSE_POST, false,
         &CDirectoriesSetup::OnBrowsePostFolder},
        {".NC file output Directory:", IDC_FILES_NC_FOLDER, IDC_FILES_BROWSE_NC, false,
         &CDirectoriesSetup::OnBrowseNcFolder},
        {"Material Library:", IDC_FILES_MATERIAL_LIB, IDC_FILES_BROWSE_MATERIAL, true,
         &CDirectoriesSetup::OnBrowseMaterialLibrary},
        {"Tool Library:", IDC_FILES_TOOL_LIB, IDC_FILES_BROWSE_TOOL, true, &CDirectoriesSetup::OnBrowseToolLibrary},
    };
    int row = 0;
    for (const auto& r : kRows) {
        grid->addWidget(NewLabel(page, 0, r.label), row, 0, 1, 2);
        QLineEdit* edit = NewEdit(page, r.edit);
        edit->setReadOnly(r.readOnly);
        edit->setMinimumWidth(360);
        grid->addWidget(edit, row + 1, 0);
        QPushButton* browse = NewButton(page, r.browse, "Browse...");
        grid->addWidget(browse, row + 1, 1);
        const auto action = r.action;
        QObject::connect(browse, &QPushButton::clicked, &page, [this, action] { (this->*action)(); });
        row += 2;
    }
    grid->setRowStretch(row, 1);
}

void CDirectoriesSetup::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_FILES_MATERIAL_LIB, m_materialLib);
    DDX_Text(pDX, IDC_FILES_TOOL_LIB, m_toolLib);
    DDX_Text(pDX, IDC_FILES_POST_FOLDER, m_postFolder);
    DDX_Text(pDX, IDC_FILES_NC_FOLDER, m_ncFolder);
}

BOOL CDirectoriesSetup::OnSetActive()
{
    const CCamInfo* cam = GetSheetCamInfo(this);
    m_materialLib = cam->m_materialLibPath;
    m_toolLib = cam->m_toolLibPath;
    m_postFolder = cam->m_postFolder;
    m_ncFolder = cam->m_ncFolder;
    UpdateData(FALSE);
    const UINT tool[] = {IDC_FILES_TOOL_LIB, IDC_FILES_BROWSE_TOOL};
    const UINT material[] = {IDC_FILES_MATERIAL_LIB, IDC_FILES_BROWSE_MATERIAL};
    // The folder decides which definition file is used as much as the file name does.
    const UINT post[] = {IDC_FILES_POST_FOLDER, IDC_FILES_BROWSE_POST};
    EnableControls(tool, 2, CamSetupIsAllowed(ID_RIGHT_SELECT_TOOL_LIBRARY) != 0);
    EnableControls(material, 2, CamSetupIsAllowed(ID_RIGHT_SELECT_MATERIAL_LIBRARY) != 0);
    EnableControls(post, 2, CamSetupIsAllowed(ID_RIGHT_SELECT_POST) != 0);
    return CPropertyPage::OnSetActive();
}

void CDirectoriesSetup::TakePostFolder()
{
    CCamInfo* cam = GetSheetCamInfo(this);
    std::strncpy(cam->m_postFolder, m_postFolder.c_str(), CAM_PATH_SIZE - 1);
    cam->m_postFolder[CAM_PATH_SIZE - 1] = '\0';
}

BOOL CDirectoriesSetup::OnKillActive()
{
    if (m_changed)
        TakePostFolder();
    return CPropertyPage::OnKillActive();
}

void CDirectoriesSetup::OnOK()
{
    if (!m_changed)
        return;
    TakePostFolder();
    GetEngSetup(this)->ApplyChanges();
    m_changed = 0;
}

void CDirectoriesSetup::OnBrowsePostFolder()
{
    std::string folder;
    if (!ChooseFolder(m_postFolder, &folder))
        return;
    GetSheetCamInfo(this)->ScanPostFolder(folder.c_str(), nullptr);
    m_postFolder = folder;
    m_changed = m_postFolderChanged = 1;
    UpdateData(FALSE);
}

void CDirectoriesSetup::OnBrowseMaterialLibrary()
{
    std::string path;
    if (!ChooseLibrary("Select Material Library", "*.dat", "Material library Files|*.dat|All Files|*.*||",
                       m_materialLib, &path))
        return;
    CCamInfo* cam = GetSheetCamInfo(this);
    // Edits not yet written belong to the library being left: they go to it first.
    if (cam->m_materialsChanged &&
        SaveMaterialLibrary(cam->m_materials, cam->m_materialCount, cam->m_materialLibPath.c_str(), cam->m_units))
        cam->m_materialsChanged = 0;
    m_materialLib = path;
    cam->m_materialLibPath = path;
    cam->LoadMaterials();
    UpdateData(FALSE);
    m_changed = 1;
}

void CDirectoriesSetup::OnBrowseToolLibrary()
{
    std::string path;
    if (!ChooseLibrary("Select Tool Library", ".ini", "Tool library File|*.ini|All Files|*.*||", m_toolLib, &path))
        return;
    CCamInfo* cam = GetSheetCamInfo(this);
    cam->m_toolLibPath = path;
    if (!cam->LoadTools())
        return;
    m_toolLib = path;
    m_changed = m_toolLibChanged = 1;
    GetEngSetup(this)->m_reloadToolLib = 1;
    UpdateData(FALSE);
}

void CDirectoriesSetup::OnBrowseNcFolder()
{
    std::string folder;
    if (!ChooseFolder(m_ncFolder, &folder))
        return;
    m_ncFolder = folder;
    GetSheetCamInfo(this)->m_ncFolder = folder;
    m_changed = m_ncFolderChanged = 1;
    UpdateData(FALSE);
}
