// The Enter Text dialog of Draw > Text and Modify Text: one line of at most 64
// Windows-1252 characters and, through "Font...", the font it is drawn in.
// Characters the code page lacks are replaced with "?" and the user is told so.
//
// A text given to the dialog is never cut or flattened: its line breaks show as the
// separator below (one character each) and become line feeds again on OK, and a given
// text longer than the limit is shown whole. OK keeps a given text byte for byte while it
// was not edited; an edited one must keep to the limit.
#pragma once

#include "model/font_attr.h"
#include "shell/widgets/base_dialog.h"

#include <string>

class QLineEdit;

constexpr UINT IDD_ENTER_TEXT = 142;
constexpr UINT IDC_TEXT_EDIT = 1010;
constexpr UINT IDC_TEXT_FONT = 1011;
constexpr int kMaxTextLength = 64;
// How a line break of the text shows in the edit (U+21B5, not a Windows-1252 character).
constexpr char16_t kLineBreakMark = 0x21B5;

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
    // The font dialog on m_font; its choice, on OK, also becomes the program's default
    // text font. The focus goes back to the edit.
    void OnFont();

    QLineEdit* m_pEdit = nullptr;
    QString m_shown;  // the given text as the edit first showed it
};
