#include "editor/dlg_text.h"

#include "editor/dlg_font.h"
#include "platform/qt_text.h"
#include "platform/ui_services.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The text as the edit shows it: each line break (a line feed, with the carriage return
// before it) one mark.
QString ShownText(const std::string& bytes)
{
    QString shown = AfxQStringFrom1252(bytes);
    shown.replace(QStringLiteral("\r\n"), QString(QChar(kLineBreakMark)));
    shown.replace(QChar('\n'), QChar(kLineBreakMark));
    return shown;
}

}  // namespace

CTextDlg::CTextDlg() : CBaseDialog(IDD_ENTER_TEXT, "") {}

void CTextDlg::CreateControls(QDialog& window)
{
    m_pEdit = new QLineEdit(&window);
    m_pEdit->setObjectName(QString::number(IDC_TEXT_EDIT));
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    QHBoxLayout* all = new QHBoxLayout(&window);
    all->addWidget(m_pEdit);
    all->addWidget(ok);
    all->addWidget(cancel);
    QPushButton* font = new QPushButton("&Font...", &window);
    font->setObjectName(QString::number(IDC_TEXT_FONT));
    font->setAutoDefault(false);
    QObject::connect(font, &QPushButton::clicked, [this] { OnFont(); });
    all->addWidget(font);
}

void CTextDlg::OnFont()
{
    CEngFontDialog dialog(&m_font);
    if (dialog.DoModal() == IDOK)
        SetDefaultFont(m_font);
    if (m_pEdit)
        m_pEdit->setFocus();
}

BOOL CTextDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    QDialog* window = GetWindow();
    if (!window)
        return FALSE;
    window->setWindowTitle("Enter Text");
    m_shown = ShownText(m_strText);
    // Each Windows-1252 character is one UTF-16 unit, so the limit counts them. It stops
    // typing; it must not cut a longer text given to the dialog.
    m_pEdit->setMaxLength(std::max(kMaxTextLength, int(m_shown.size())));
    m_pEdit->setText(m_shown);
    m_pEdit->setFocus();
    CenterWindow();
    return FALSE;
}

void CTextDlg::OnOK()
{
    if (m_pEdit && m_pEdit->text() != m_shown) {
        QString typed = m_pEdit->text();
        typed.replace(QChar(kLineBreakMark), QChar('\n'));
        std::string bytes = Afx1252FromQString(typed);
        // A "?" that was not typed stands for a character the code page lacks.
        if (AfxQStringFrom1252(bytes) != typed) {
            AfxMessageBox("Characters that have no Windows-1252 form were replaced with \"?\".", MB_OK);
            m_pEdit->setText(ShownText(bytes));
            return;
        }
        if (bytes.size() > size_t(kMaxTextLength)) {
            AfxMessageBox("Please enter no more than 64 characters.", MB_OK);
            m_pEdit->setFocus();
            return;
        }
        m_strText = bytes;
    }
    CBaseDialog::OnOK();
}
