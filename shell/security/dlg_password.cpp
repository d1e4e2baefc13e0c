#include "shell/security/dlg_password.h"

#include "platform/qt_text.h"
#include "shell/security/admin_password.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr UINT IDS_WRONG_CURRENT_PASSWORD = 2148;
constexpr UINT IDS_PASSWORDS_DIFFER = 2149;
constexpr UINT IDS_WRONG_PASSWORD = 2151;

size_t Utf8Chars(const std::string& text)
{
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Text longer than an entry can hold never matches, even when its start would.
bool IsAdminPassword(const std::string& entered)
{
    return Utf8Chars(entered) <= size_t(kMaxPasswordChars) && CheckAdminPassword(entered);
}

// Hidden rows of "label: entry" in a grid, the entries named by their ids.
void AddPasswordRows(QDialog& window, std::initializer_list<std::pair<UINT, const char*>> rows)
{
    QGridLayout* grid = new QGridLayout;
    int row = 0;
    for (const auto& [id, text] : rows) {
        QLabel* label = new QLabel(AfxQStringFrom1252(text), &window);
        QLineEdit* edit = new QLineEdit(&window);
        edit->setObjectName(QString::number(id));
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(kMaxPasswordChars);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    QVBoxLayout* all = new QVBoxLayout(&window);
    all->addLayout(grid);
}

std::string EntryText(const CModalDialog& dlg, UINT nID)
{
    QDialog* window = dlg.GetWindow();
    QLineEdit* edit = window ? window->findChild<QLineEdit*>(QString::number(nID)) : nullptr;
    return edit ? edit->text().toStdString() : std::string();
}

void AddOkCancelRow(QDialog& window, QPushButton* ok, QPushButton* cancel)
{
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    static_cast<QVBoxLayout*>(window.layout())->addLayout(buttons);
}

}  // namespace

CDlgEnterPassword::CDlgEnterPassword() : CModalDialog(IDD_ENTER_PASSWORD, "Password") {}

void CDlgEnterPassword::CreateControls(QDialog& window)
{
    AddPasswordRows(window, {{IDC_PASSWORD_ENTER, "&Enter Password:"}});
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    AddOkCancelRow(window, ok, cancel);
}

BOOL CDlgEnterPassword::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDlgEnterPassword::OnOK()
{
    if (GetWindow())
        m_strPassword = EntryText(*this, IDC_PASSWORD_ENTER);
    EndDialog(IDOK);
}

CDlgSetPassword::CDlgSetPassword() : CModalDialog(IDD_SET_PASSWORD, "Set Password") {}

void CDlgSetPassword::CreateControls(QDialog& window)
{
    AddPasswordRows(window, {{IDC_PASSWORD_CURRENT, "Current &Password:"},
                             {IDC_PASSWORD_ENTER, "&New Password:"},
                             {IDC_PASSWORD_VERIFY, "&Verify Password:"}});
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    AddOkCancelRow(window, ok, cancel);
}

void CDlgSetPassword::OnOK()
{
    if (GetWindow()) {
        m_strCurrent = EntryText(*this, IDC_PASSWORD_CURRENT);
        m_strNew = EntryText(*this, IDC_PASSWORD_ENTER);
        m_strVerify = EntryText(*this, IDC_PASSWORD_VERIFY);
    }
    EndDialog(IDOK);
}

int VerifyAdminPassword()
{
    CDlgEnterPassword dlg;
    if (dlg.DoModal() != IDOK)
        return 0;
    if (IsAdminPassword(dlg.m_strPassword))
        return 1;
    AfxMessageBox(IDS_WRONG_PASSWORD, MB_OK);
    return 0;
}

int ChangeAdminPassword()
{
    CDlgSetPassword dlg;
    if (dlg.DoModal() != IDOK)
        return 0;
    if (!IsAdminPassword(dlg.m_strCurrent)) {
        AfxMessageBox(IDS_WRONG_CURRENT_PASSWORD, MB_OK);
        return 0;
    }
    if (dlg.m_strNew != dlg.m_strVerify || Utf8Chars(dlg.m_strNew) > size_t(kMaxPasswordChars)) {
        AfxMessageBox(IDS_PASSWORDS_DIFFER, MB_OK);
        return 0;
    }
    // Said, so that nobody trusts a password that was never stored.
    if (!StoreAdminPassword(dlg.m_strNew)) {
        AfxMessageBox("Error Saving Security Information", MB_OK);
        return 0;
    }
    return 1;
}
