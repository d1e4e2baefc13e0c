#include "shell/dlg_desc.h"

#include "platform/qt_text.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CdlgDesc::CdlgDesc() : CModalDialog(IDD_TEMPLATE_DESC, "Template Description") {}

void CdlgDesc::CreateControls(QDialog& window)
{
    QLabel* label = new QLabel(AfxQStringFrom1252("Description:"), &window);
    m_pEdit = new QLineEdit(&window);
    m_pEdit->setObjectName(QString::number(IDC_TEMPLATE_DESC_EDIT));
    m_pEdit->setMaxLength(kTemplateDescMaxChars);
    m_pEdit->setMinimumWidth(320);
    label->setBuddy(m_pEdit);
    QPushButton* ok = nullptr;
    QPushButton* none = nullptr;
    AddButtons(window, "&OK", "&None", &ok, &none);
    QGridLayout* grid = new QGridLayout(&window);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_pEdit, 1, 0);
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(none);
    grid->addLayout(buttons, 2, 0);
}

void CdlgDesc::DoDataExchange(BOOL bSave)
{
    if (bSave && m_pEdit)
        m_strDescription = Afx1252FromQString(m_pEdit->text());
    if (m_strDescription.size() > size_t(kTemplateDescMaxChars))
        m_strDescription.resize(kTemplateDescMaxChars);
    if (!bSave && m_pEdit)
        m_pEdit->setText(AfxQStringFrom1252(m_strDescription));
}

BOOL CdlgDesc::OnInitDialog()
{
    DoDataExchange(FALSE);
    return TRUE;
}

void CdlgDesc::OnOK()
{
    DoDataExchange(TRUE);
    CModalDialog::OnOK();
}

void CdlgDesc::OnShowWindow(BOOL bShow)
{
    if (!bShow || !m_pEdit)
        return;
    CenterWindow();
    m_pEdit->setFocus();
    // Selecting all puts the caret at the end, which scrolls it into view.
    m_pEdit->selectAll();
}

int TemplateDescriptionPrompt(std::string& description)
{
    CdlgDesc dlg;
    dlg.m_strDescription = description;
    const int result = dlg.DoModal();
    if (result == IDOK)
        description = dlg.m_strDescription;
    return result;
}
