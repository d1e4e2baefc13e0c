#include "editor/dlg_text.h"

#include "editor/dlg_font.h"
#include "platform/qt_text.h"
#include "platform/ui_services.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CTextDlg::CTextDlg() : CBaseDialog(IDD_ENTER_TEXT, "") {}

void CTextDlg::CreateControls(QDialog& window)
{
    m_pEdit = new QLineEdit(&window);
    m_pEdit->setObjectName(QString::number(IDC_TEXT_EDIT));
    // Each Windows-1252 character is one UTF-16 unit, so the limit counts them.
    m_pEdit->setMaxLength(kMaxTextLength);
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
    m_pEdit->setText(AfxQStringFrom1252(m_strText));
    m_pEdit->setFocus();
    CenterWindow();
    return FALSE;
}

void CTextDlg::OnOK()
{
    if (m_pEdit) {
        const QString typed = m_pEdit->text().left(kMaxTextLength);
        std::string bytes = Afx1252FromQString(typed);
        // A "?" that was not typed stands for a character the code page lacks.
        if (AfxQStringFrom1252(bytes) != typed) {
            AfxMessageBox("Characters that have no Windows-1252 form were replaced with \"?\".", MB_OK);
            m_pEdit->setText(AfxQStringFrom1252(bytes));
            return;
        }
        m_strText = bytes;
    }
    CBaseDialog::OnOK();
}
