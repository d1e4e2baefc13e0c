#include "platform/property_sheet.h"

#include "platform/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

}  // namespace

// ---------------------------------------------------------------------------------------
QWidget* CDataExchange::Control(UINT nIDC) const
{
    return m_pDlgWnd ? m_pDlgWnd->findChild<QWidget*>(QString::number(nIDC)) : nullptr;
}

void CDataExchange::Fail(UINT nIDC)
{
    m_bFailed = true;
    if (QWidget* w = Control(nIDC)) {
        w->setFocus();
        if (QLineEdit* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
    }
}

namespace {

QLineEdit* EditOf(CDataExchange* pDX, UINT nIDC)
{
    return pDX->Failed() ? nullptr : qobject_cast<QLineEdit*>(pDX->Control(nIDC));
}

void Refuse(CDataExchange* pDX, UINT nIDC, const char* text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail(nIDC);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, UINT nIDC, double& value)
{
    QLineEdit* edit = EditOf(pDX, nIDC);
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(NumberText(value));
        return;
    }
    bool ok = false;
    const double read = edit->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return Refuse(pDX, nIDC, "Please enter a number.");
    value = read;
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, int& value)
{
    QLineEdit* edit = EditOf(pDX, nIDC);
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    bool ok = false;
    const int read = edit->text().trimmed().toInt(&ok);
    if (!ok)
        return Refuse(pDX, nIDC, "Please enter an integer.");
    value = read;
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value)
{
    QWidget* w = pDX->Failed() ? nullptr : pDX->Control(nIDC);
    const bool save = pDX->m_bSaveAndValidate;
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(w)) {
        if (save)
            value = Afx1252FromQString(edit->text());
        else
            edit->setText(AfxQStringFrom1252(value));
    } else if (QLabel* label = qobject_cast<QLabel*>(w)) {
        if (save)
            value = Afx1252FromQString(label->text());
        else
            label->setText(AfxQStringFrom1252(value));
    } else if (QComboBox* combo = qobject_cast<QComboBox*>(w)) {
        if (save)
            value = Afx1252FromQString(combo->currentText());
        else if (combo->isEditable())
            combo->setEditText(AfxQStringFrom1252(value));
        else
            combo->setCurrentIndex(combo->findText(AfxQStringFrom1252(value), Qt::MatchFixedString));
    }
}

void DDX_Check(CDataExchange* pDX, UINT nIDC, int& value)
{
    QCheckBox* box = pDX->Failed() ? nullptr : qobject_cast<QCheckBox*>(pDX->Control(nIDC));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

void DDX_CBIndex(CDataExchange* pDX, UINT nIDC, int& index)
{
    QComboBox* combo = pDX->Failed() ? nullptr : qobject_cast<QComboBox*>(pDX->Control(nIDC));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index);
}

void DDV_MinMaxDouble(CDataExchange* pDX, UINT nIDC, double value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate || pDX->Failed() || (value >= minVal && value <= maxVal))
        return;
    const QString text = QString("Please enter a number between %1 and %2.").arg(NumberText(minVal), NumberText(maxVal));
    Refuse(pDX, nIDC, Afx1252FromQString(text).c_str());
}

// ---------------------------------------------------------------------------------------
CPropertyPage::CPropertyPage(UINT nIDTemplate, const char* caption) : m_nIDTemplate(nIDTemplate), m_caption(caption) {}

CPropertyPage::~CPropertyPage() = default;

QWidget* CPropertyPage::GetDlgItem(UINT nIDC) const
{
    return m_pWindow ? m_pWindow->findChild<QWidget*>(QString::number(nIDC)) : nullptr;
}

void CPropertyPage::EnableControls(const UINT* ids, int count, bool enable) const
{
    for (int i = 0; i < count; ++i)
        if (QWidget* w = GetDlgItem(ids[i]))
            w->setEnabled(enable);
}

BOOL CPropertyPage::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(m_pWindow, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.Failed();
}

void CPropertyPage::DoDataExchange(CDataExchange*) {}

BOOL CPropertyPage::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::Create(QWidget& window)
{
    m_pWindow = &window;
    CreateControls(window);
    OnInitDialog();
}

// ---------------------------------------------------------------------------------------
// Esc and the close box cancel the sheet as its Cancel button does.
class CPropertySheet::CWindow : public QDialog {
public:
    CWindow(CPropertySheet& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    void reject() override { m_owner.PressCancel(); }
    void Finish(int nResult) { QDialog::done(nResult); }

private:
    CPropertySheet& m_owner;
};

CPropertySheet::CPropertySheet(UINT nIDSheet, std::string caption, UINT iSelectPage)
    : m_nIDSheet(nIDSheet), m_caption(std::move(caption)), m_nStartPage(iSelectPage)
{
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

int CPropertySheet::DoModal()
{
    m_nResult = IDCANCEL;
    return AfxGetUiServices().DoModal(*this);
}

int CPropertySheet::RunModal()
{
    CWindow window(*this, QApplication::activeWindow());
    window.setWindowTitle(AfxQStringFrom1252(m_caption));
    m_pWindow = &window;
    m_nResult = IDCANCEL;
    m_nActive = -1;

    QVBoxLayout* layout = new QVBoxLayout(&window);
    m_pTabs = new QTabWidget(&window);
    for (CPropertyPage* page : m_pages)
        m_pTabs->addTab(new QWidget, AfxQStringFrom1252(page->GetCaption()));
    layout->addWidget(m_pTabs);
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        UINT id;
        const char* text;
    } kButtons[] = {{UINT(IDOK), "OK"}, {UINT(IDCANCEL), "Cancel"}, {ID_APPLY_NOW, "&Apply"}};
    for (const auto& b : kButtons) {
        QPushButton* button = new QPushButton(AfxQStringFrom1252(b.text), &window);
        button->setObjectName(QString::number(b.id));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    GetButton(IDOK)->setDefault(true);
    QObject::connect(GetButton(IDOK), &QPushButton::clicked, &window, [this] { PressOK(); });
    QObject::connect(GetButton(IDCANCEL), &QPushButton::clicked, &window, [this] { PressCancel(); });
    QObject::connect(m_pTabs, &QTabWidget::currentChanged, &window, [this](int index) {
        if (index != m_nActive && !SetActivePage(index)) {
            const QSignalBlocker block(m_pTabs);
            m_pTabs->setCurrentIndex(m_nActive);
        }
    });

    OnCreate();
    if (!m_pages.empty())
        ShowPage(m_nStartPage < m_pages.size() ? int(m_nStartPage) : 0);
    OnInitDialog();
    window.adjustSize();
    window.exec();

    for (CPropertyPage* page : m_pages)
        page->Destroyed();
    m_pTabs = nullptr;
    m_pWindow = nullptr;
    return m_nResult;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount() || !m_pWindow)
        return FALSE;
    if (index == m_nActive)
        return TRUE;
    if (CPropertyPage* shown = GetActivePage())
        if (!shown->OnKillActive())
            return FALSE;
    ShowPage(index);
    return TRUE;
}

void CPropertySheet::ShowPage(int index)
{
    m_nActive = index;
    {
        const QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(index);
    }
    CPropertyPage* page = GetPage(index);
    if (!page->IsCreated()) {
        page->Create(*m_pTabs->widget(index));
    }
    page->OnSetActive();
}

void CPropertySheet::PressOK()
{
    if (CPropertyPage* shown = GetActivePage())
        if (!shown->OnKillActive())
            return;
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated() && !page->OnApply())
            return;
    EndDialog(IDOK);
}

void CPropertySheet::PressCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated())
            page->OnCancel();
    EndDialog(IDCANCEL);
}

void CPropertySheet::EndDialog(int nResult)
{
    m_nResult = nResult;
    if (m_pWindow)
        static_cast<CWindow*>(m_pWindow)->Finish(nResult);
}

QPushButton* CPropertySheet::GetButton(UINT nID) const
{
    return m_pWindow ? m_pWindow->findChild<QPushButton*>(QString::number(nID)) : nullptr;
}
