#include "shell/dlg_layer.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "model/db_item.h"
#include "model/layer_ui.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr UINT IDS_UNTITLED_LAYER = 2502;
constexpr UINT IDS_DELETE_LAYER = 2503;
constexpr UINT IDS_DELETE_LAYER_UNDO = 2504;

// Tells the dialog when the name edit loses the focus to another control of the dialog
// (not when the whole window loses it to a message box or another window).
class CNameFocusFilter : public QObject {
public:
    CNameFocusFilter(CDlgLayer& dialog, QObject* parent) : QObject(parent), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_dialog.OnKillFocusName();
        }
        return false;
    }

private:
    CDlgLayer& m_dialog;
};

std::string UntitledName(int n)
{
    const std::string format = LoadString(IDS_UNTITLED_LAYER);
    std::vector<char> buffer(format.size() + 16);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), n);
    return buffer.data();
}

}  // namespace

CDlgLayer::CDlgLayer() : CModalDialog(IDD_EDIT_LAYERS, "Edit Layers"), m_btnOK(*this), m_btnCancel(*this)
{
    m_listColor.SetItemHeight(14);
}

int CDlgLayer::SetDatabase(CDatabase* db)
{
    m_pDB = db;
    return 1;
}

void CDlgLayer::CreateControls(QDialog& window)
{
    QWidget* list = m_listLayers.Create(&window, IDC_LAYER_LIST);
    list->setMinimumSize(195, 130);
    QLabel* nameLabel = new QLabel(AfxQStringFrom1252("Name:"), &window);
    m_pName = new QLineEdit(&window);
    m_pName->setObjectName(QString::number(IDC_LAYER_NAME));
    nameLabel->setBuddy(m_pName);
    QLabel* colorLabel = new QLabel(AfxQStringFrom1252("Color:"), &window);
    QWidget* color = m_listColor.Create(&window, IDC_LAYER_COLOR);
    color->setMinimumWidth(68);
    colorLabel->setBuddy(color);
    m_pVisible = new QCheckBox(AfxQStringFrom1252("&Visible"), &window);
    m_pVisible->setObjectName(QString::number(IDC_LAYER_VISIBLE));
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    auto button = [&window](const char* text, UINT nID) {
        QPushButton* b = new QPushButton(AfxQStringFrom1252(text), &window);
        b->setObjectName(QString::number(nID));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("&Add", IDC_LAYER_ADD);
    m_pDelete = button("&Delete", IDC_LAYER_DELETE);
    QPushButton* showAll = button("&Show All", IDC_LAYER_SHOW_ALL);

    QGridLayout* grid = new QGridLayout(&window);
    grid->addWidget(list, 0, 0, 1, 4);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(m_pName, 1, 1, 1, 3);
    grid->addWidget(colorLabel, 2, 0);
    grid->addWidget(color, 2, 1);
    grid->addWidget(m_pVisible, 2, 2);
    QVBoxLayout* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel, add, m_pDelete, showAll})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 4, 3, 1);

    m_btnOK.SubclassButton(ok);
    m_btnCancel.SubclassButton(cancel);
    m_pName->installEventFilter(new CNameFocusFilter(*this, m_pName));
    QObject::connect(m_pName, &QLineEdit::textEdited, m_pName,
                     [this](const QString& text) { OnChangeName(Afx1252FromQString(text)); });
    QObject::connect(m_pVisible, &QCheckBox::clicked, m_pVisible, [this] { OnVisible(); });
    QObject::connect(add, &QPushButton::clicked, add, [this] { OnAdd(); });
    QObject::connect(m_pDelete, &QPushButton::clicked, m_pDelete, [this] { OnDelete(); });
    QObject::connect(showAll, &QPushButton::clicked, showAll, [this] { OnShowAll(); });
    m_listLayers.SetOnSelChange([this] { OnSelChangeList(); });
    m_listLayers.SetOnDblClk([this] { OnDblClkList(); });
    m_listColor.SetOnSelChange([this](int) { OnSelChangeColor(); });
}

BOOL CDlgLayer::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    m_bButtonHeld = 0;
    m_bExistingDeleted = 0;
    m_bCancelled = 0;
    m_listColor.FillColors();
    int current = -1;
    if (m_pDB) {
        for (GeoListNode* n = LstHead(m_pDB->GetLayers()); n; n = LstTail(n)) {
            CLayer* layer = static_cast<CLayer*>(LstData(n));
            const int index = m_listLayers.AddLayer(std::make_unique<CLayerEdit>(layer));
            if (layer == m_pDB->GetCurrentLayer())
                current = index;
        }
    }
    m_listLayers.SetCurSel(current);
    OnSelChangeList();
    if (m_listLayers.GetWidget())
        m_listLayers.GetWidget()->setFocus();
    return TRUE;
}

void CDlgLayer::SetNameText(const std::string& text)
{
    m_strName = text;
    if (m_pName)
        m_pName->setText(AfxQStringFrom1252(text));
}

void CDlgLayer::SetVisibleCheck(BOOL bCheck)
{
    m_bVisible = bCheck ? TRUE : FALSE;
    if (m_pVisible)
        m_pVisible->setChecked(m_bVisible);
}

void CDlgLayer::EnableDelete(BOOL bEnable)
{
    m_bDeleteEnabled = bEnable ? TRUE : FALSE;
    if (m_pDelete)
        m_pDelete->setEnabled(m_bDeleteEnabled);
}

void CDlgLayer::FocusName()
{
    if (!m_pName)
        return;
    // Queued: the focus may be moving away from the edit right now.
    QLineEdit* edit = m_pName;
    QTimer::singleShot(0, edit, [edit] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    });
}

void CDlgLayer::OnSelChangeList()
{
    const CLayerEdit* layer = m_listLayers.GetSelectedLayer();
    SetNameText(layer ? layer->GetName() : "");
    SetVisibleCheck(layer && layer->IsOn());
    m_listColor.SetCurSel(layer ? layer->GetColor() : -1);
    const bool deletable = layer && m_listLayers.GetCount() > 1 &&
                           (!layer->GetSourceLayer() || !m_pDB || !m_pDB->IsLayerUsed(layer->GetSourceLayer()));
    EnableDelete(deletable);
}

void CDlgLayer::OnDblClkList()
{
    CLayerEdit* layer = m_listLayers.GetSelectedLayer();
    if (!layer)
        return;
    layer->SetOn(!layer->IsOn());
    SetVisibleCheck(layer->IsOn());
    m_listLayers.RedrawItem(m_listLayers.GetCurSel());
}

void CDlgLayer::OnVisible()
{
    CLayerEdit* layer = m_listLayers.GetSelectedLayer();
    if (!layer)
        return;
    layer->SetOn(!layer->IsOn());
    // The check box toggles itself; without a window its state is kept here.
    m_bVisible = layer->IsOn() ? TRUE : FALSE;
    m_listLayers.RedrawItem(m_listLayers.GetCurSel());
}

void CDlgLayer::OnSelChangeColor()
{
    CLayerEdit* layer = m_listLayers.GetSelectedLayer();
    const int color = m_listColor.GetCurSel();
    if (!layer || color < 0)
        return;
    layer->SetColor(color);
    m_listLayers.RedrawItem(m_listLayers.GetCurSel());
}

void CDlgLayer::OnChangeName(const std::string& text)
{
    std::string name = text;
    std::replace(name.begin(), name.end(), ' ', '_');
    m_strName = name;
    if (m_pName && name != text) {
        const int cursor = m_pName->cursorPosition();
        const int start = m_pName->selectionStart();
        const int length = m_pName->selectionLength();
        m_pName->setText(AfxQStringFrom1252(name));
        if (start >= 0)
            m_pName->setSelection(start, length);
        else
            m_pName->setCursorPosition(cursor);
    }
}

void CDlgLayer::OnKillFocusName()
{
    if (!m_bCancelled && !m_bButtonHeld)
        CommitName();
}

void CDlgLayer::OnButtonReleasedOff()
{
    CommitName();
}

void CDlgLayer::PostButtonReleasedOff()
{
    if (QDialog* window = GetWindow())
        QTimer::singleShot(0, window, [this] { OnButtonReleasedOff(); });
    else
        OnButtonReleasedOff();
}

BOOL CDlgLayer::CommitName()
{
    CLayerEdit* layer = m_listLayers.GetSelectedLayer();
    if (!layer)
        return TRUE;
    const std::string& text = m_strName;
    if (!LayerNamesEqual(text.c_str(), layer->GetName())) {
        const CLayerEdit* other = m_listLayers.FindByName(text.c_str());
        if (other && other != layer) {
            const std::string message = "Layer '" + text + "' Already Exists.\nChoose a different name.";
            AfxMessageBoxFor(nullptr, message.c_str(), nullptr, MB_OK);
            FocusName();
            return FALSE;
        }
    }
    layer->SetName(text.c_str());
    m_listLayers.RedrawItem(m_listLayers.GetCurSel());
    return TRUE;
}

void CDlgLayer::OnAdd()
{
    if (!CommitName())
        return;
    int n = 1;
    while (m_listLayers.FindByName(UntitledName(n).c_str()))
        ++n;
    auto layer = std::make_unique<CLayerEdit>();
    layer->SetName(UntitledName(n).c_str());
    m_listLayers.SetCurSel(m_listLayers.AddLayer(std::move(layer)));
    OnSelChangeList();
    FocusName();
}

void CDlgLayer::OnDelete()
{
    // The button is disabled then; the same rule holds for a caller that asks anyway.
    if (!m_bDeleteEnabled)
        return;
    const int index = m_listLayers.GetCurSel();
    CLayerEdit* layer = m_listLayers.GetSelectedLayer();
    std::string text = LoadString(IDS_DELETE_LAYER) + layer->GetName() + "'?";
    if (!m_bExistingDeleted && layer->GetSourceLayer())
        text += LoadString(IDS_DELETE_LAYER_UNDO);
    m_bButtonHeld = 1;
    const int answer = AfxMessageBoxFor(nullptr, text.c_str(), nullptr, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    m_bButtonHeld = 0;
    if (answer != IDOK) {
        CommitName();
        return;
    }
    if (layer->GetSourceLayer())
        m_bExistingDeleted = 1;
    m_listLayers.DeleteItem(index);
    m_listLayers.SetCurSel(std::min(index, m_listLayers.GetCount() - 1));
    OnSelChangeList();
}

void CDlgLayer::OnShowAll()
{
    for (int i = 0; i < m_listLayers.GetCount(); ++i)
        m_listLayers.GetItem(i)->SetOn(1);
    m_listLayers.RedrawItem(-1);
    SetVisibleCheck(TRUE);
}

void CDlgLayer::OnOK()
{
    m_bButtonHeld = 1;
    if (!CommitName()) {
        m_bButtonHeld = 0;
        return;
    }
    EndDialog(IDOK);
    ApplyToDatabase();
}

void CDlgLayer::OnCancel()
{
    m_bCancelled = 1;
    EndDialog(IDCANCEL);
}

void CDlgLayer::ApplyToDatabase()
{
    if (!m_pDB)
        return;
    int changed = 0;
    // Removals first, so that a new layer may take the name of a deleted one.
    std::vector<CLayer*> removed;
    for (GeoListNode* n = LstHead(m_pDB->GetLayers()); n; n = LstTail(n)) {
        CLayer* layer = static_cast<CLayer*>(LstData(n));
        bool listed = false;
        for (int i = 0; i < m_listLayers.GetCount() && !listed; ++i)
            listed = m_listLayers.GetItem(i)->GetSourceLayer() == layer;
        if (!listed)
            removed.push_back(layer);
    }
    for (CLayer* layer : removed)
        if (m_pDB->RemoveLayer(layer))
            m_removed.emplace_back(layer);
    changed |= !removed.empty();

    for (int i = 0; i < m_listLayers.GetCount(); ++i) {
        CLayerEdit* copy = m_listLayers.GetItem(i);
        if (CLayer* source = copy->GetSourceLayer()) {
            const bool same = std::string(source->GetName()) == copy->GetName() &&
                              source->GetColor() == copy->GetColor() && source->IsOn() == copy->IsOn();
            if (same)
                continue;
            source->SetName(copy->GetName());
            source->SetColor(copy->GetColor());
            source->SetOn(copy->IsOn());
            changed = 1;
            if (CLayerUIF* ui = m_pDB->GetLayerUI())
                ui->LayerChanged(source);
            continue;
        }
        CLayer* layer = new CLayer(copy->GetName(), copy->GetColor(), copy->IsOn());
        if (!m_pDB->AddLayer(layer)) {
            delete layer;
            continue;
        }
        copy->SetSourceLayer(layer);
        changed = 1;
    }
    if (const CLayerEdit* selected = m_listLayers.GetSelectedLayer()) {
        if (selected->GetSourceLayer())
            m_pDB->SetCurrentLayer(selected->GetSourceLayer(), 1);
    }

    // Deleted entities kept for undo may still sit on a removed layer: they move to the
    // current layer so that none refers to a destroyed one.
    if (!removed.empty()) {
        for (GeoListNode* n = LstHead(m_pDB->GetItems()); n; n = LstTail(n)) {
            CDBEntity* entity = DbAsEntity(static_cast<CDBItem*>(LstData(n)));
            if (entity && std::find(removed.begin(), removed.end(), entity->GetLayer()) != removed.end())
                entity->SetLayer(m_pDB->GetCurrentLayer());
        }
    }
    if (changed)
        m_pDB->SetModified(1);
}
