#include "cam/ui/dlg_matl_type.h"

#include "cam/ui/sorted_list.h"
#include "platform/qt_text.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

template <class W>
W* Find(QDialog* window, UINT nID)
{
    return window ? window->findChild<W*>(QString::number(nID)) : nullptr;
}

template <class W>
W* Named(W* w, UINT nID)
{
    w->setObjectName(QString::number(nID));
    return w;
}

bool SameName(const std::string& a, const std::string& b)
{
    return QString::compare(AfxQStringFrom1252(a), AfxQStringFrom1252(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::string UniqueMaterialTypeName(const std::string& name, const std::vector<std::string>& taken)
{
    std::string candidate = name;
    do {
        size_t digits = candidate.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(candidate[digits - 1])))
            --digits;
        // A run of digits too long for a number counts from 0 again rather than overflowing.
        const std::string number = candidate.substr(digits);
        const unsigned long long n = number.empty() || number.size() > 18 ? 0 : std::stoull(number);
        candidate = candidate.substr(0, digits) + std::to_string(n + 1);
    } while (std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return SameName(t, candidate); }));
    return candidate;
}

CDlgMatlType::CDlgMatlType() : CBaseDialog(IDD_TOOL_MATERIAL_TYPES, "Tool Material Types") {}

CDlgMatlType::~CDlgMatlType() = default;

void CDlgMatlType::CreateControls(QDialog& window)
{
    QGridLayout* grid = new QGridLayout(&window);
    QListWidget* list = Named(new QListWidget(&window), IDC_MATL_TYPE_LIST);
    QLabel* listLabel = new QLabel(AfxQStringFrom1252("Ma&terials:"), &window);
    listLabel->setBuddy(list);
    grid->addWidget(listLabel, 0, 0);
    grid->addWidget(list, 1, 0, 5, 1);

    QLineEdit* name = Named(new QLineEdit(&window), IDC_MATL_TYPE_NAME);
    QLabel* nameLabel = new QLabel(AfxQStringFrom1252("&Name:"), &window);
    nameLabel->setBuddy(name);
    grid->addWidget(nameLabel, 1, 1);
    grid->addWidget(name, 1, 2);
    QGroupBox* classes = new QGroupBox(AfxQStringFrom1252("Material Class:"), &window);
    QHBoxLayout* classRow = new QHBoxLayout(classes);
    classRow->addWidget(Named(new QRadioButton(AfxQStringFrom1252("&HSS"), classes), IDC_MATL_TYPE_HSS));
    classRow->addWidget(Named(new QRadioButton(AfxQStringFrom1252("Car&bide"), classes), IDC_MATL_TYPE_CARBIDE));
    grid->addWidget(classes, 2, 1, 1, 2);
    QLineEdit* multiplier = Named(new QLineEdit(&window), IDC_MATL_TYPE_MULTIPLIER);
    QLabel* multiplierLabel = new QLabel(AfxQStringFrom1252("&Multiplier:"), &window);
    multiplierLabel->setBuddy(multiplier);
    grid->addWidget(multiplierLabel, 3, 1);
    grid->addWidget(multiplier, 3, 2);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    QPushButton* add = Named(new QPushButton(AfxQStringFrom1252("&Add"), &window), IDC_MATL_TYPE_ADD);
    QPushButton* remove = Named(new QPushButton(AfxQStringFrom1252("&Delete"), &window), IDC_MATL_TYPE_DELETE);
    for (QPushButton* b : {add, remove})
        b->setAutoDefault(false);
    QHBoxLayout* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, remove, ok, cancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 3);

    QObject::connect(list, &QListWidget::currentRowChanged, &window, [this] { OnSelChange(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window, [name] {
        name->setFocus();
        name->selectAll();
    });
    QObject::connect(add, &QPushButton::clicked, &window, [this] { OnAdd(); });
    QObject::connect(remove, &QPushButton::clicked, &window, [this] { OnDelete(); });
}

QListWidget* CDlgMatlType::List() const
{
    return Find<QListWidget>(GetWindow(), IDC_MATL_TYPE_LIST);
}

ToolMaterial* CDlgMatlType::TypeOf(const QListWidgetItem* item) const
{
    return item ? reinterpret_cast<ToolMaterial*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

int CDlgMatlType::AddEntry(ToolMaterial* type)
{
    QListWidget* list = List();
    const QSignalBlocker block(list);
    const int row = InsertSorted(list, AfxQStringFrom1252(type->Name));
    list->item(row)->setData(Qt::UserRole, QVariant::fromValue(quintptr(type)));
    return row;
}

std::vector<std::string> CDlgMatlType::Names() const
{
    std::vector<std::string> names;
    for (const auto& t : m_copies)
        names.push_back(t->Name);
    return names;
}

BOOL CDlgMatlType::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_copies.clear();
    m_pEdited = nullptr;
    m_prevSel = -1;
    for (int i = 0; i < m_pLibrary->GetMaterialCount(); ++i) {
        m_copies.push_back(std::make_unique<ToolMaterial>(*m_pLibrary->GetMaterial(i)));
        AddEntry(m_copies.back().get());
    }
    {
        const QSignalBlocker block(List());
        List()->setCurrentRow(List()->count() > 0 ? 0 : -1);
    }
    OnSelChange();
    UpdateButtons();
    return TRUE;
}

BOOL CDlgMatlType::UpdateData(BOOL bSave)
{
    QDialog* window = GetWindow();
    if (!m_pEdited || !window)
        return TRUE;
    QLineEdit* name = Find<QLineEdit>(window, IDC_MATL_TYPE_NAME);
    QRadioButton* hss = Find<QRadioButton>(window, IDC_MATL_TYPE_HSS);
    QRadioButton* carbide = Find<QRadioButton>(window, IDC_MATL_TYPE_CARBIDE);
    if (!bSave) {
        DDX_Double(FALSE, IDC_MATL_TYPE_MULTIPLIER, m_pEdited->Factor);
        name->setText(AfxQStringFrom1252(m_pEdited->Name));
        (m_pEdited->Category == TOOLMAT_CARBIDE ? carbide : hss)->setChecked(true);
        return TRUE;
    }
    double factor = m_pEdited->Factor;
    if (!DDX_Double(TRUE, IDC_MATL_TYPE_MULTIPLIER, factor))
        return FALSE;
    if (factor < 0.01 || factor > 100) {
        AfxMessageBox("Please enter a number between 0.01 and 100.", MB_OK | MB_ICONEXCLAMATION);
        Find<QLineEdit>(window, IDC_MATL_TYPE_MULTIPLIER)->setFocus();
        return FALSE;
    }
    m_pEdited->Factor = factor;

    std::string typed = Afx1252FromQString(name->text());
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back())))
        typed.pop_back();
    if (typed != m_pEdited->Name) {
        // Look-ups by type name ignore case, so names must differ in more than case.
        for (const auto& t : m_copies)
            if (t.get() != m_pEdited && SameName(t->Name, typed)) {
                const std::string text =
                    "Error: The Tool Material Name '" + typed + "' already exists.\nEach name must be unique.";
                AfxMessageBox(text.c_str());
                name->setFocus();
                return FALSE;
            }
        QListWidget* list = List();
        const QSignalBlocker block(list);
        ToolMaterial* current = TypeOf(list->currentItem());
        for (int i = 0; i < list->count(); ++i)
            if (TypeOf(list->item(i)) == m_pEdited) {
                delete list->takeItem(i);
                break;
            }
        m_pEdited->Name = typed;
        const int row = AddEntry(m_pEdited);
        if (current == m_pEdited)
            list->setCurrentRow(row);
    }
    m_pEdited->Category = carbide->isChecked() ? TOOLMAT_CARBIDE : TOOLMAT_HSS;
    return TRUE;
}

void CDlgMatlType::OnSelChange()
{
    QListWidget* list = List();
    if (!UpdateData(TRUE)) {
        const QSignalBlocker block(list);
        list->setCurrentRow(m_prevSel);
        list->update();
        return;
    }
    m_pEdited = TypeOf(list->currentItem());
    UpdateData(FALSE);
    m_prevSel = list->currentRow();
}

void CDlgMatlType::OnAdd()
{
    if (!m_pEdited || !UpdateData(TRUE))
        return;
    auto copy = std::make_unique<ToolMaterial>(*m_pEdited);
    copy->Name = UniqueMaterialTypeName(copy->Name, Names());
    m_copies.push_back(std::move(copy));
    const int row = AddEntry(m_copies.back().get());
    {
        const QSignalBlocker block(List());
        List()->setCurrentRow(row);
    }
    OnSelChange();
    UpdateButtons();
    QLineEdit* name = Find<QLineEdit>(GetWindow(), IDC_MATL_TYPE_NAME);
    name->setFocus();
    name->selectAll();
}

void CDlgMatlType::OnDelete()
{
    QListWidget* list = List();
    const int row = list->currentRow();
    if (row < 0 || list->count() <= 1)
        return;
    if (AfxMessageBox("Are you sure you want to delete this material type?", MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    ToolMaterial* gone = TypeOf(list->item(row));
    {
        const QSignalBlocker block(list);
        delete list->takeItem(row);
        list->setCurrentRow(std::min(row, list->count() - 1));
    }
    m_copies.erase(std::find_if(m_copies.begin(), m_copies.end(), [gone](const auto& t) { return t.get() == gone; }));
    m_pEdited = nullptr;
    OnSelChange();
    UpdateButtons();
}

void CDlgMatlType::UpdateButtons()
{
    const int count = List()->count();
    Find<QPushButton>(GetWindow(), IDC_MATL_TYPE_ADD)->setEnabled(count < TOOL_MATERIAL_MAX);
    Find<QPushButton>(GetWindow(), IDC_MATL_TYPE_DELETE)->setEnabled(count > 1);
}

void CDlgMatlType::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    std::vector<ToolMaterial> types;
    QListWidget* list = List();
    for (int i = 0; i < list->count(); ++i)
        types.push_back(*TypeOf(list->item(i)));
    m_pLibrary->SetMaterials(types);
    EndDialog(IDOK);
}

void CDlgMatlType::OnCancel()
{
    EndDialog(IDCANCEL);
}
