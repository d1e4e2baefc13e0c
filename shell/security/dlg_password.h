// The two password dialogs and the administrator password check behind the Security page.
// Passwords are typed hidden, at most 32 characters, and kept as UTF-8.
#pragma once
#include "platform/modal_dialog.h"

#include <string>

constexpr UINT IDD_ENTER_PASSWORD = 193;
constexpr UINT IDD_SET_PASSWORD = 194;
constexpr UINT IDC_PASSWORD_VERIFY = 1092;
constexpr UINT IDC_PASSWORD_ENTER = 1229;  // "New Password" in the Set Password dialog
constexpr UINT IDC_PASSWORD_CURRENT = 1230;
constexpr int kMaxPasswordChars = 32;

// "Password": one hidden entry.
class CDlgEnterPassword : public CModalDialog {
public:
    CDlgEnterPassword();
    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strPassword;

protected:
    void CreateControls(QDialog& window) override;
};

// "Set Password": the current password and the new one twice.
class CDlgSetPassword : public CModalDialog {
public:
    CDlgSetPassword();
    void OnOK() override;

    std::string m_strVerify;
    std::string m_strNew;
    std::string m_strCurrent;

protected:
    void CreateControls(QDialog& window) override;
};

// Asks for the administrator password: 1 when it matches, 0 after a message when it does
// not, 0 on Cancel.
int VerifyAdminPassword();
// Asks for the current password and a new one typed twice; 1 once the new one is stored
// hashed; 0 after a message when the current one is wrong, the two differ or the settings
// file cannot be written (the stored password then stays as it was); 0 on Cancel.
int ChangeAdminPassword();
