// The Security page: the current mode (User or Administrator, the latter behind the
// administrator password), the default mode of the next start, Change Password, and in
// Administrator mode which lockable commands User mode may run. It edits a copy of the main
// frame's rights table, which reaches the frame when the page is left or the sheet ends with
// OK; Cancel puts the frame's table back as it was when the page opened.
#pragma once
#include "platform/property_sheet.h"
#include "shell/security/list_fns.h"
#include "shell/security/security_table.h"

constexpr UINT IDD_PREF_SECURITY = 190;
constexpr UINT IDC_SECURITY_USER = 1221;
constexpr UINT IDC_SECURITY_ADMIN = 1222;
constexpr UINT IDC_SECURITY_PASSWORD = 1223;
constexpr UINT IDC_SECURITY_COMMANDS = 1224;
constexpr UINT IDC_SECURITY_CHANGE_MODE = 1226;
constexpr UINT IDC_SECURITY_DESCRIPTION = 1236;
constexpr UINT IDC_SECURITY_NOTE = 1239;
constexpr UINT IDC_SECURITY_MODE_TEXT = 1279;

class CDlgPrefSecurity : public CPropertyPage {
public:
    // On the main frame's table and default mode (the installed security hooks); without a
    // frame, on an empty table of the page's own.
    CDlgPrefSecurity();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The controls' actions, also for scripts.
    void OnChangeMode();
    void OnChangePassword();
    void OnSelChangeCommandList();
    void OnDblClkCommandList();

    CListFns m_listFns;
    int m_nDefaultMode = 1;
    CSecurityTable m_editTable;
    int m_nCurrentMode = 1;
    CSecurityTable m_savedTable;
    int m_bPasswordGiven = 0;
    int m_bWarned = 0;

protected:
    void CreateControls(QWidget& page) override;

private:
    // Enables the Administrator's controls and shows the mode.
    void ShowMode();
    CSecurityTable& FrameTable();

    CSecurityTable m_ownTable;
};
