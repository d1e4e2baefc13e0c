// The Enter Text dialog of Draw > Text: one line of at most 64 Windows-1252 characters.
// Characters the code page lacks are replaced with "?" and the user is told so.
#pragma once

#include "model/font_attr.h"
#include "shell/widgets/base_dialog.h"

#include <string>

class QLineEdit;

constexpr UINT IDD_ENTER_TEXT = 142;
constexpr UINT IDC_TEXT_EDIT = 1010;
constexpr int kMaxTextLength = 64;

class CTextDlg : public CBaseDialog {
public:
    CTextDlg();
    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strText;
    CFontAttr m_font;

protected:
    void CreateControls(QDialog& window) override;

private:
    QLineEdit* m_pEdit = nullptr;
};
