// "Template Description": asks for the description stored in a drawing template when one
// is saved.
#pragma once
#include "platform/modal_dialog.h"

#include <string>

class QLineEdit;

constexpr UINT IDD_TEMPLATE_DESC = 165;
constexpr UINT IDC_TEMPLATE_DESC_EDIT = 164;
// The most characters a description takes.
constexpr int kTemplateDescMaxChars = 128;

class CdlgDesc : public CModalDialog {
public:
    CdlgDesc();

    // Exchanges the description with the edit (save: edit to member), at most 128 characters.
    void DoDataExchange(BOOL bSave);
    void OnOK() override;
    BOOL OnInitDialog() override;
    // Centres the dialog and gives the edit the focus with all of its text selected, so
    // that typing replaces the old description.
    void OnShowWindow(BOOL bShow) override;

    // In before DoModal, out after IDOK; Windows-1252.
    std::string m_strDescription;

protected:
    void CreateControls(QDialog& window) override;

private:
    QLineEdit* m_pEdit = nullptr;
};

// The description prompt of template saves (see DbSetDescriptionPrompt): runs the dialog
// on the description and gives its result, the description edited on IDOK.
int TemplateDescriptionPrompt(std::string& description);
