#include "shell/dlg_template.h"

#include "platform/qt_text.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDlgTemplate::CDlgTemplate() : CModalDialog(IDD_SELECT_TEMPLATE, "Select Template") {}

void CDlgTemplate::SetLists(const std::vector<std::string>* pNames, const std::vector<std::string>* pDescriptions)
{
    m_pNames = pNames;
    m_pDescriptions = pDescriptions;
}

void CDlgTemplate::CreateControls(QDialog& window)
{
    QLabel* label = new QLabel(AfxQStringFrom1252("Templates:"), &window);
    m_pList = new QListWidget(&window);
    m_pList->setObjectName(QString::number(IDC_TEMPLATE_LIST));
    label->setBuddy(m_pList);
    QGroupBox* group = new QGroupBox(AfxQStringFrom1252("Description"), &window);
    QWidget* box = m_btnDesc.Create(group, IDC_TEMPLATE_DESC_BOX);
    box->setMinimumSize(180, 120);
    (new QVBoxLayout(group))->addWidget(box);
    QPushButton* select = nullptr;
    QPushButton* none = nullptr;
    AddButtons(window, "&Select", "&None", &select, &none);

    QGridLayout* grid = new QGridLayout(&window);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_pList, 1, 0, 2, 1);
    grid->addWidget(group, 1, 1);
    QVBoxLayout* buttons = new QVBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(none);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 2, 2, 1);

    QObject::connect(m_pList, &QListWidget::currentRowChanged, &window, [this](int row) {
        m_nCurSel = row;
        OnSelchangeList();
    });
    QObject::connect(m_pList, &QListWidget::itemDoubleClicked, &window, [this] { CallDialogOnOK(this); });
}

BOOL CDlgTemplate::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    m_nCurSel = -1;
    if (m_pList && m_pNames) {
        for (const std::string& name : *m_pNames)
            m_pList->addItem(QString::fromUtf8(name.c_str()));
    }
    SetCurSel(0);
    if (m_pList)
        m_pList->setFocus();
    OnSelchangeList();
    CenterWindow();
    return FALSE;
}

void CDlgTemplate::SetCurSel(int nIndex)
{
    const int count = m_pNames ? int(m_pNames->size()) : 0;
    m_nCurSel = nIndex >= 0 && nIndex < count ? nIndex : -1;
    if (m_pList)
        m_pList->setCurrentRow(m_nCurSel);
    OnSelchangeList();
}

void CDlgTemplate::OnSelchangeList()
{
    // A caller's description list shorter than the names shows nothing for the rest.
    const bool has = m_pDescriptions && m_nCurSel >= 0 && size_t(m_nCurSel) < m_pDescriptions->size();
    m_btnDesc.SetWindowText(has ? (*m_pDescriptions)[size_t(m_nCurSel)] : std::string());
    m_btnDesc.Invalidate();
}

void CDlgTemplate::OnOK()
{
    if (m_pNames && m_nCurSel >= 0 && size_t(m_nCurSel) < m_pNames->size())
        m_strSelected = (*m_pNames)[size_t(m_nCurSel)];
    else
        m_strSelected.clear();
    CModalDialog::OnOK();
}
