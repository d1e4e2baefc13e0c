// "Post Processor": the post-processor definition files of the working copy's folder, each
// with the description of its first line; the chosen file's header is loaded on OK.
#pragma once
#include "platform/property_sheet.h"

#include <string>

constexpr UINT IDD_POST_PROCESSOR = 3050;
constexpr UINT IDC_POST_FILE = 193;
constexpr UINT IDC_POST_FOLDER = 195;
constexpr UINT IDC_POST_LIST = 241;

class QListWidget;

class CPostProcPage : public CPropertyPage {
public:
    CPostProcPage();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    // The selected line's file name (the text before its tab) into the file edit.
    void OnSelChangeList();

    std::string m_postFile;
    std::string m_folder;

protected:
    void CreateControls(QWidget& page) override;

private:
    void FillList();
    QListWidget* List() const;
};
