#include "shell/security/dlg_pref_security.h"

#include "model/string_halves.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"
#include "shell/security/dlg_password.h"
#include "shell/security/security_hooks.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr UINT IDS_MODE_USER = 2028;
constexpr UINT IDS_MODE_ADMIN = 2029;
constexpr UINT IDS_NO_CHANGES_IN_USER_MODE = 2030;

}  // namespace

CDlgPrefSecurity::CDlgPrefSecurity() : CPropertyPage(IDD_PREF_SECURITY, "Security") {}

CSecurityTable& CDlgPrefSecurity::FrameTable()
{
    CSecurityTable* table = SecurityFrameTable();
    return table ? *table : m_ownTable;
}

void CDlgPrefSecurity::CreateControls(QWidget& page)
{
    QGroupBox* modeGroup = new QGroupBox(AfxQStringFrom1252("Security Mode"), &page);
    QPushButton* changeMode = NameControl(new QPushButton(AfxQStringFrom1252("Change &Mode"), modeGroup),
                                    IDC_SECURITY_CHANGE_MODE);
    QLabel* modeText = NameControl(new QLabel(modeGroup), IDC_SECURITY_MODE_TEXT);
    QRadioButton* user = NameControl(new QRadioButton(AfxQStringFrom1252("&User"), modeGroup), IDC_SECURITY_USER);
    QRadioButton* admin = NameControl(new QRadioButton(AfxQStringFrom1252("&Administrator (no restrictions)"), modeGroup),
                                IDC_SECURITY_ADMIN);
    QPushButton* password = NameControl(new QPushButton(AfxQStringFrom1252("Change &Password"), modeGroup),
                                  IDC_SECURITY_PASSWORD);
    QVBoxLayout* modeColumn = new QVBoxLayout(modeGroup);
    QHBoxLayout* modeRow = new QHBoxLayout;
    modeRow->addWidget(changeMode);
    modeRow->addWidget(modeText, 1);
    modeColumn->addLayout(modeRow);
    modeColumn->addWidget(new QLabel(AfxQStringFrom1252("Default Mode:"), modeGroup));
    modeColumn->addWidget(user);
    modeColumn->addWidget(admin);
    modeColumn->addStretch();
    modeColumn->addWidget(password, 0, Qt::AlignLeft);

    QGroupBox* commandGroup = new QGroupBox(AfxQStringFrom1252("Commands available in User mode"), &page);
    QWidget* list = m_listFns.Create(commandGroup, IDC_SECURITY_COMMANDS);
    QLabel* description = NameControl(new QLabel(commandGroup), IDC_SECURITY_DESCRIPTION);
    description->setWordWrap(true);
    description->setMinimumHeight(2 * description->fontMetrics().height());
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* note = NameControl(new QLabel(AfxQStringFrom1252("* (Double-Click to enable/disable)"), commandGroup),
                         IDC_SECURITY_NOTE);
    QGridLayout* commandGrid = new QGridLayout(commandGroup);
    QLabel* allowed = new QLabel(AfxQStringFrom1252("Allowed Commands*:"), commandGroup);
    allowed->setBuddy(list);
    commandGrid->addWidget(allowed, 0, 0);
    commandGrid->addWidget(list, 1, 0);
    commandGrid->addWidget(new QLabel(AfxQStringFrom1252("Description:"), commandGroup), 2, 0);
    commandGrid->addWidget(description, 3, 0);
    commandGrid->addWidget(note, 4, 0);

    QHBoxLayout* all = new QHBoxLayout(&page);
    all->addWidget(modeGroup);
    all->addWidget(commandGroup, 1);

    QObject::connect(changeMode, &QPushButton::clicked, &page, [this] { OnChangeMode(); });
    QObject::connect(password, &QPushButton::clicked, &page, [this] { OnChangePassword(); });
    m_listFns.SetOnSelChange([this] { OnSelChangeCommandList(); });
    m_listFns.SetOnDblClk([this] { OnDblClkCommandList(); });
}

BOOL CDlgPrefSecurity::OnInitDialog()
{
    m_editTable.Assign(FrameTable());
    m_savedTable.Assign(FrameTable());
    m_nDefaultMode = SecurityDefaultMode();
    m_nCurrentMode = FrameTable().GetMode() != 0 ? 1 : 0;
    m_listFns.SetTable(&m_editTable);
    m_listFns.Fill();
    m_listFns.SetCurSel(0);
    OnSelChangeCommandList();
    ShowMode();
    return CPropertyPage::OnInitDialog();
}

void CDlgPrefSecurity::ShowMode()
{
    const bool admin = m_nCurrentMode == 1;
    for (UINT id : {IDC_SECURITY_USER, IDC_SECURITY_ADMIN, IDC_SECURITY_PASSWORD, IDC_SECURITY_NOTE})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(admin);
    if (QLabel* text = qobject_cast<QLabel*>(GetDlgItem(IDC_SECURITY_MODE_TEXT)))
        text->setText(AfxQStringFrom1252(LoadString(admin ? IDS_MODE_ADMIN : IDS_MODE_USER)));
    if (QListWidget* list = m_listFns.GetWidget())
        list->viewport()->update();
}

void CDlgPrefSecurity::OnChangeMode()
{
    if (m_nCurrentMode == 1) {
        m_nCurrentMode = 0;
        m_bPasswordGiven = 1;
    } else if (m_bPasswordGiven || VerifyAdminPassword() == 1) {
        m_nCurrentMode = 1;
    } else {
        return;
    }
    m_editTable.SetMode(m_nCurrentMode);
    ShowMode();
}

void CDlgPrefSecurity::OnChangePassword()
{
    ChangeAdminPassword();
}

void CDlgPrefSecurity::OnSelChangeCommandList()
{
    const int sel = m_listFns.GetCurSel();
    const std::string text = sel >= 0 ? LoadStringBeforeNewline(m_listFns.GetItemData(sel)) : std::string();
    if (QLabel* description = qobject_cast<QLabel*>(GetDlgItem(IDC_SECURITY_DESCRIPTION)))
        description->setText(AfxQStringFrom1252(text));
}

void CDlgPrefSecurity::OnDblClkCommandList()
{
    if (m_nCurrentMode == 1) {
        const int sel = m_listFns.GetCurSel();
        if (sel < 0)
            return;
        const uint16_t id = uint16_t(m_listFns.GetItemData(sel));
        m_editTable.SetAllowed(id, !m_editTable.IsAllowedIn(id, 0));
        m_listFns.RedrawItem(sel);
    } else if (!m_bWarned) {
        AfxMessageBox(IDS_NO_CHANGES_IN_USER_MODE, MB_OK);
        m_bWarned = 1;
    } else {
        MessageBeep(MB_OK);
    }
}

void CDlgPrefSecurity::DoDataExchange(CDataExchange* pDX)
{
    QRadioButton* user = qobject_cast<QRadioButton*>(pDX->Control(IDC_SECURITY_USER));
    QRadioButton* admin = qobject_cast<QRadioButton*>(pDX->Control(IDC_SECURITY_ADMIN));
    if (!user || !admin)
        return;
    if (pDX->m_bSaveAndValidate) {
        m_nDefaultMode = user->isChecked() ? 0 : admin->isChecked() ? 1 : m_nDefaultMode;
    } else {
        user->setChecked(m_nDefaultMode == 0);
        admin->setChecked(m_nDefaultMode != 0);
    }
}

BOOL CDlgPrefSecurity::OnKillActive()
{
    FrameTable().Assign(m_editTable);
    UpdateData(TRUE);
    SecuritySetDefaultMode(m_nDefaultMode);
    return TRUE;
}

void CDlgPrefSecurity::OnOK()
{
    FrameTable().Assign(m_editTable);
}

void CDlgPrefSecurity::OnCancel()
{
    FrameTable().Assign(m_savedTable);
}
