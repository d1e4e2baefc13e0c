// "Files": where the engraving data lives (post-processor folder, NC output folder, material
// and tool libraries). Each Browse goes at once into the working copy; a chosen library is
// loaded there at once so that the other pages show it.
#pragma once
#include "platform/property_sheet.h"

#include <string>

constexpr UINT IDD_FILES = 3053;
constexpr UINT IDC_FILES_NC_FOLDER = 1016;
constexpr UINT IDC_FILES_BROWSE_POST = 1017;
constexpr UINT IDC_FILES_BROWSE_NC = 1018;
constexpr UINT IDC_FILES_MATERIAL_LIB = 1021;
constexpr UINT IDC_FILES_BROWSE_MATERIAL = 1022;
constexpr UINT IDC_FILES_POST_FOLDER = 1023;
constexpr UINT IDC_FILES_TOOL_LIB = 1024;
constexpr UINT IDC_FILES_BROWSE_TOOL = 1025;

class CDirectoriesSetup : public CPropertyPage {
public:
    CDirectoriesSetup();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

    void OnBrowsePostFolder();
    void OnBrowseMaterialLibrary();
    void OnBrowseToolLibrary();
    void OnBrowseNcFolder();

    std::string m_materialLib, m_toolLib, m_postFolder, m_ncFolder;
    int m_changed = 0;
    int m_toolLibChanged = 0, m_postFolderChanged = 0, m_ncFolderChanged = 0;

protected:
    void CreateControls(QWidget& page) override;

private:
    void TakePostFolder();
};
