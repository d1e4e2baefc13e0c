#include "cam/ui/edit_material_page.h"

#include "cam/ui/eng_setup.h"
#include "cam/ui/page_layout.h"
#include "cam/ui/setup_rights.h"
#include "cam/ui/sorted_list.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const UINT kEditingControls[] = {IDC_MATERIAL_CURRENT, IDC_MATERIAL_NAME, IDC_MATERIAL_LIST,  IDC_MATERIAL_HSS,
                                 IDC_MATERIAL_CARBIDE, IDC_MATERIAL_ADVANCE, IDC_MATERIAL_NEW, IDC_MATERIAL_DELETE};

const char kUndefinedMaterial[] = "(Undefined Material)";

// Calls the page when the name edit loses the focus.
class FocusOutWatch : public QObject {
public:
    FocusOutWatch(QObject* parent, CEditMaterialPage* page) : QObject(parent), m_page(page) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_page->OnKillFocusName();
        return false;
    }

private:
    CEditMaterialPage* m_page;
};

}  // namespace

CEditMaterialPage::CEditMaterialPage() : CPropertyPage(IDD_EDIT_MATERIAL, "Edit Material") {}

void CEditMaterialPage::CreateControls(QWidget& page)
{
    QGridLayout* grid = new QGridLayout(&page);
    grid->addWidget(NewLabel(page, 0, "Current Material:"), 0, 0);
    QComboBox* combo = NewCombo(page, IDC_MATERIAL_CURRENT);
    grid->addWidget(combo, 0, 1, 1, 3);
    QListWidget* list = NewList(page, IDC_MATERIAL_LIST);
    list->setMinimumSize(200, 220);
    grid->addWidget(list, 1, 0, 6, 1);
    grid->addWidget(NewLabel(page, 0, "Name:"), 1, 1);
    QLineEdit* name = NewEdit(page, IDC_MATERIAL_NAME);
    name->setMaxLength(59);
    grid->addWidget(name, 1, 2, 1, 2);
    const struct {
        const char* label;
        UINT edit, unit;
    } kFields[] = {{"HSS Surface Speed:", IDC_MATERIAL_HSS, IDC_MATERIAL_HSS_UNIT},
                   {"Carbide Surface Speed:", IDC_MATERIAL_CARBIDE, IDC_MATERIAL_CARBIDE_UNIT},
                   {"Advance per Tooth:", IDC_MATERIAL_ADVANCE, IDC_MATERIAL_ADVANCE_UNIT}};
    int row = 2;
    for (const auto& f : kFields) {
        grid->addWidget(NewLabel(page, 0, f.label), row, 1);
        QLineEdit* edit = NewEdit(page, f.edit);
        grid->addWidget(edit, row, 2);
        grid->addWidget(NewLabel(page, f.unit, ""), row, 3);
        // Every change counts, also the page's own filling of the fields.
        QObject::connect(edit, &QLineEdit::textChanged, &page, [this] { m_valuesModified = 1; });
        ++row;
    }
    grid->addWidget(NewLabel(page, IDC_MATERIAL_UNITS, ""), row++, 2);
    QHBoxLayout* buttons = new QHBoxLayout;
    QPushButton* add = NewButton(page, IDC_MATERIAL_NEW, "&New");
    QPushButton* remove = NewButton(page, IDC_MATERIAL_DELETE, "&Delete");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    grid->addLayout(buttons, row, 1, 1, 3);

    QObject::connect(list, &QListWidget::currentRowChanged, &page, [this] { OnSelChangeList(); });
    QObject::connect(add, &QPushButton::clicked, &page, [this] { OnNew(); });
    QObject::connect(remove, &QPushButton::clicked, &page, [this] { OnDelete(); });
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), &page, [this] { OnCloseUpCurrent(); });
    name->installEventFilter(new FocusOutWatch(name, this));
}

QListWidget* CEditMaterialPage::List() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(IDC_MATERIAL_LIST));
}

QComboBox* CEditMaterialPage::Combo() const
{
    return qobject_cast<QComboBox*>(GetDlgItem(IDC_MATERIAL_CURRENT));
}

QLineEdit* CEditMaterialPage::NameEdit() const
{
    return qobject_cast<QLineEdit*>(GetDlgItem(IDC_MATERIAL_NAME));
}

void CEditMaterialPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_MATERIAL_HSS, m_hssSpeed);
    DDX_Text(pDX, IDC_MATERIAL_CARBIDE, m_carbideSpeed);
    DDX_Text(pDX, IDC_MATERIAL_ADVANCE, m_advance);
    DDX_Text(pDX, IDC_MATERIAL_ADVANCE_UNIT, m_advanceUnit);
    DDX_Text(pDX, IDC_MATERIAL_HSS_UNIT, m_hssUnit);
    DDX_Text(pDX, IDC_MATERIAL_CARBIDE_UNIT, m_carbideUnit);
    DDX_Text(pDX, IDC_MATERIAL_UNITS, m_unitsName);
    DDX_Text(pDX, IDC_MATERIAL_CURRENT, m_currentText);
}

BOOL CEditMaterialPage::OnInitDialog()
{
    Refresh();
    const bool metric = GetSheetCamInfo(this)->m_units == 1;
    m_advanceUnit = metric ? "mm" : "inch";
    m_hssUnit = m_carbideUnit = metric ? "m/min" : "fpm";
    m_unitsName = metric ? "Millimeters" : "Inches";
    ShowSelected();
    CCamInfo* cam = GetSheetCamInfo(this);
    m_shownSlot = cam->FindMaterial(cam->m_currentMaterial.name);
    NameEdit()->setReadOnly(true);
    return CPropertyPage::OnInitDialog();
}

BOOL CEditMaterialPage::OnSetActive()
{
    Refresh();
    EnableControls(kEditingControls, int(std::size(kEditingControls)),
                   CamSetupIsAllowed(ID_RIGHT_EDIT_MATERIAL_LIBRARY) != 0);
    return CPropertyPage::OnSetActive();
}

BOOL CEditMaterialPage::OnKillActive()
{
    return StoreShown() && CPropertyPage::OnKillActive();
}

void CEditMaterialPage::OnOK()
{
    CommitName();
    GetEngSetup(this)->ApplyChanges();
}

BOOL CEditMaterialPage::StoreShown()
{
    if (!m_valuesModified)
        return TRUE;
    if (!UpdateData(TRUE))
        return FALSE;
    // Without the right nothing reaches the table, whatever the fields say.
    if (CamSetupIsAllowed(ID_RIGHT_EDIT_MATERIAL_LIBRARY) && m_shownSlot >= 0)
        GetSheetCamInfo(this)->SetMaterial(m_shownSlot, m_shownName.c_str(), m_hssSpeed, m_carbideSpeed, m_advance);
    m_valuesModified = 0;
    return TRUE;
}

void CEditMaterialPage::Refresh()
{
    const CCamInfo* cam = GetSheetCamInfo(this);
    QListWidget* list = List();
    QComboBox* combo = Combo();
    const QSignalBlocker blockList(list), blockCombo(combo);
    list->clear();
    combo->clear();
    for (int i = 0; i < cam->m_materialCount; ++i) {
        if (!cam->m_materials[i].name[0])
            continue;
        const QString name = AfxQStringFrom1252(cam->m_materials[i].name);
        list->addItem(name);
        combo->addItem(name);
    }
    SelectInLists(cam->m_currentMaterial.name);
}

void CEditMaterialPage::SelectInLists(const std::string& name)
{
    QListWidget* list = List();
    QComboBox* combo = Combo();
    const QSignalBlocker blockList(list), blockCombo(combo);
    const QString text = AfxQStringFrom1252(name);
    list->setCurrentRow(FindNamed(list, text));
    combo->setCurrentIndex(FindNamed(combo, text));
    m_currentText = Afx1252FromQString(combo->currentText());
}

void CEditMaterialPage::ShowSelected()
{
    QListWidget* list = List();
    if (!list || !list->currentItem())
        return;
    const CCamInfo* cam = GetSheetCamInfo(this);
    const std::string name = Afx1252FromQString(list->currentItem()->text());
    MaterialRec shown;
    if (cam->GetMaterialInUnits(name.c_str(), cam->m_units, &shown)) {
        m_hssSpeed = shown.hssSpeed;
        m_carbideSpeed = shown.carbideSpeed;
        m_advance = shown.advance;
    }
    NameEdit()->setText(AfxQStringFrom1252(name));
    m_shownSlot = cam->FindMaterial(name.c_str());
    m_shownName = name;
    UpdateData(FALSE);
}

void CEditMaterialPage::OnSelChangeList()
{
    if (!StoreShown()) {
        QListWidget* list = List();
        const QSignalBlocker block(list);
        list->setCurrentRow(FindNamed(list, AfxQStringFrom1252(m_shownName)));
        return;
    }
    ShowSelected();
    QComboBox* combo = Combo();
    {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(FindPrefix(combo, AfxQStringFrom1252(m_shownName)));
    }
    GetSheetCamInfo(this)->SelectMaterial(m_shownName.c_str());
}

void CEditMaterialPage::CommitName()
{
    if (!m_nameEditable || !UpdateData(TRUE))
        return;
    CCamInfo* cam = GetSheetCamInfo(this);
    const std::string typed = Afx1252FromQString(NameEdit()->text()).substr(0, MATERIAL_NAME_SIZE - 1);
    if (m_shownSlot < 0 || typed == cam->m_materials[m_shownSlot].name)
        return;
    const int holder = cam->FindMaterial(typed.c_str());
    // A change of letter case only is the material's own name, not another's.
    if (holder < 0 || holder == m_shownSlot) {
        cam->SetMaterial(m_shownSlot, typed.c_str(), m_hssSpeed, m_carbideSpeed, m_advance);
        m_shownName = typed;
        m_nameEditable = 0;
        NameEdit()->setReadOnly(true);
        return;
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s already exists. Please use another name or edit the existing material with that name.",
                  typed.c_str());
    AfxMessageBox(text);
    m_shownName = cam->m_materials[m_shownSlot].name;
    NameEdit()->setText(AfxQStringFrom1252(m_shownName));
    UpdateData(FALSE);
}

void CEditMaterialPage::OnKillFocusName()
{
    if (!m_nameEditable)
        return;
    CommitName();
    Refresh();
    QListWidget* list = List();
    const QSignalBlocker block(list);
    list->setCurrentRow(FindNamed(list, AfxQStringFrom1252(m_shownName)));
}

void CEditMaterialPage::OnNew()
{
    if (!UpdateData(TRUE))
        return;
    CCamInfo* cam = GetSheetCamInfo(this);
    int slot = cam->FindMaterial(kUndefinedMaterial);
    if (slot < 0)
        slot = cam->AddMaterial(kUndefinedMaterial, m_hssSpeed, m_carbideSpeed, m_advance);
    if (slot < 0) {
        AfxMessageBox("Material Library is Full. Delete an entry to make space.");
        return;
    }
    m_shownSlot = slot;
    // The shown name follows the slot, so that storing the fields cannot rename it back.
    m_shownName = kUndefinedMaterial;
    Refresh();
    QListWidget* list = List();
    {
        const QSignalBlocker block(list);
        list->setCurrentRow(FindPrefix(list, kUndefinedMaterial));
    }
    m_nameEditable = 1;
    QLineEdit* name = NameEdit();
    name->setReadOnly(false);
    name->setText(kUndefinedMaterial);
    name->setFocus();
    name->selectAll();
}

void CEditMaterialPage::OnDelete()
{
    QListWidget* list = List();
    if (m_shownSlot < 0 || !list->currentItem())
        return;
    CCamInfo* cam = GetSheetCamInfo(this);
    const std::string selected = Afx1252FromQString(list->currentItem()->text());
    const bool wasCurrent = selected == cam->m_currentMaterial.name;
    if (wasCurrent &&
        AfxMessageBox("This is the currently active material. Deleting it will cause another material to be used "
                      "for subsequent Engraving. Continue?",
                      MB_OKCANCEL) != IDOK)
        return;
    cam->DeleteMaterial(m_shownSlot);
    m_valuesModified = 0;
    Refresh();
    if (list->count() == 0) {
        m_shownSlot = -1;
        m_shownName.clear();
        NameEdit()->setText(QString());
        return;
    }
    {
        const QSignalBlocker block(list);
        list->setCurrentRow(0);
    }
    ShowSelected();
    if (wasCurrent)
        SelectInLists(cam->m_currentMaterial.name);
}

void CEditMaterialPage::OnCloseUpCurrent()
{
    if (!UpdateData(TRUE))
        return;
    GetSheetCamInfo(this)->SelectMaterial(m_currentText.c_str());
}
