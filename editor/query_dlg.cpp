#include "editor/query_dlg.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_view.h"
#include "model/layer.h"
#include "platform/qt_text.h"
#include "platform/wnd.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Closing the window, and Esc while it has the focus, act as Done rather than hiding it
// the modal way.
class CQueryDlg::CWindow : public QDialog {
public:
    CWindow(CQueryDlg* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    void Forget() { m_owner = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (m_owner)
            m_owner->OnDone();
    }
    void reject() override
    {
        if (m_owner)
            m_owner->OnDone();
    }

private:
    CQueryDlg* m_owner;
};

namespace {

// The view's own widget, which the window goes beside.
QWidget* ViewWidget(CWnd* parent)
{
    return parent ? parent->GetWidget() : nullptr;
}

QPushButton* Button(const char* text, UINT id)
{
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::number(id));
    // A click leaves the keyboard with the view.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QLabel* PlainLabel(const std::string& text)
{
    auto* label = new QLabel(AfxQStringFrom1252(text));
    label->setTextFormat(Qt::PlainText);  // a layer may be named "<b>"
    return label;
}

}  // namespace

CQueryDlg::CQueryDlg(CDBView* view, CDatabase* db, GeoList* entities, CWnd* parent, std::function<void()> done)
    : m_view(view), m_db(db), m_parent(parent), m_done(std::move(done)), m_list(LstCreate())
{
    if (m_list && entities)
        LstJoin(m_list, entities);
    m_node = LstHead(m_list);
    if (m_db && m_db->AddEntity(&m_box, 0, nullptr)) {
        m_box.SetLayer(nullptr);
        m_boxInDb = true;
    }

    QWidget* viewWidget = ViewWidget(parent);
    m_window = new CWindow(this, viewWidget ? viewWidget->window() : nullptr);
    m_window->setObjectName("Query");
    m_window->setWindowTitle("Query");
    m_window->setModal(false);
    // A tool window over the main window that is shown without being activated and never
    // takes the keyboard: "+" and "-" reach the view.
    m_window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowDoesNotAcceptFocus);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(m_window);
    auto* group = new QGroupBox("Entity Properties");
    auto* groupLayout = new QVBoxLayout(group);
    m_rows = new QWidget;
    m_rows->setObjectName(QString::number(IDC_QUERY_DESCRIPTION));
    new QGridLayout(m_rows);
    groupLayout->addWidget(m_rows);
    layout->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* doneButton = Button("&Done", IDC_QUERY_DONE);
    QPushButton* previous = Button("<<", IDC_QUERY_PREVIOUS);
    QPushButton* next = Button(">>", IDC_QUERY_NEXT);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addStretch(1);
    buttons->addWidget(doneButton);
    layout->addLayout(buttons);
    // Done ends the task, which deletes this object: nothing may follow the call.
    QObject::connect(doneButton, &QPushButton::clicked, m_window, [this] { OnDone(); });
    QObject::connect(previous, &QPushButton::clicked, m_window, [this] { ShowPrevious(); });
    QObject::connect(next, &QPushButton::clicked, m_window, [this] { ShowNext(); });
    previous->setEnabled(false);
    next->setEnabled(false);
}

CQueryDlg::~CQueryDlg()
{
    LstDestroy(m_list);
    m_box.Draw(m_view, VP_ERASE);
    m_box.SetEntity(nullptr);
    if (m_boxInDb)
        m_db->RemoveEntity(&m_box);
    if (m_db)
        m_db->ClearMarks(m_view, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    // A click or a close still queued for the window must not reach this object.
    m_window->Forget();
    for (QPushButton* button : m_window->findChildren<QPushButton*>())
        QObject::disconnect(button, nullptr, nullptr, nullptr);
    m_window->hide();
    m_window->deleteLater();
}

QWidget* CQueryDlg::GetWindow() const
{
    return m_window;
}

QPushButton* CQueryDlg::GetButton(UINT id) const
{
    return m_window->findChild<QPushButton*>(QString::number(id));
}

void CQueryDlg::Show()
{
    m_window->adjustSize();
    if (QWidget* view = ViewWidget(m_parent)) {
        const QPoint topRight = view->mapToGlobal(QPoint(view->width(), 0));
        constexpr int kInset = 8;
        m_window->move(topRight.x() - m_window->frameGeometry().width() - kInset, topRight.y() + kInset);
    }
    m_window->show();
    UpdateButtons(m_node);
}

void CQueryDlg::SetList(GeoList* entities)
{
    if (!m_list)
        m_list = LstCreate();
    LstClear(m_list);
    if (m_list && entities)
        LstJoin(m_list, entities);
    m_node = LstHead(m_list);
    UpdateButtons(m_node);
}

void CQueryDlg::ShowNext()
{
    if (m_node && m_node->next) {
        m_node = m_node->next;
        UpdateButtons(m_node);
    }
}

void CQueryDlg::ShowPrevious()
{
    if (m_node && m_node->prev) {
        m_node = m_node->prev;
        UpdateButtons(m_node);
    }
}

void CQueryDlg::OnDone()
{
    // The call may delete this object: a copy runs.
    const std::function<void()> done = m_done;
    if (done)
        done();
}

void CQueryDlg::UpdateButtons(GeoListNode* node)
{
    if (node)
        ShowEntity(static_cast<CDBEntity*>(LstData(node)));
    GetButton(IDC_QUERY_PREVIOUS)->setEnabled(node && node->prev);
    GetButton(IDC_QUERY_NEXT)->setEnabled(node && node->next);
}

void CQueryDlg::ShowEntity(CDBEntity* entity)
{
    if (CDBEntity* shown = m_box.GetEntity()) {
        m_box.Draw(m_view, VP_ERASE);
        if (shown->IsSelected())
            shown->ToggleMarks(m_view, DB_MARK_SELECTED);
    }
    if (!entity->IsSelected())
        entity->ToggleMarks(m_view, DB_MARK_SELECTED);
    m_box.SetEntity(entity);
    m_box.Draw(m_view, VP_DRAW);
    std::string info;
    entity->GetInfoText(0, info);
    const CLayer* layer = entity->GetLayer();
    m_description = std::string("Layer:\t") + (layer ? layer->GetName() : "") + "\n" + info;
    SetDescriptionRows();
}

void CQueryDlg::SetDescriptionRows()
{
    // Labels do not expand tabs: each line becomes a row of its name and its value.
    auto* grid = static_cast<QGridLayout*>(m_rows->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    size_t at = 0;
    while (at <= m_description.size()) {
        size_t end = m_description.find('\n', at);
        if (end == std::string::npos)
            end = m_description.size();
        const std::string line = m_description.substr(at, end - at);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            if (!line.empty())
                grid->addWidget(PlainLabel(line), row++, 0, 1, 2);
        } else {
            grid->addWidget(PlainLabel(line.substr(0, tab)), row, 0);
            grid->addWidget(PlainLabel(line.substr(tab + 1)), row++, 1);
        }
        at = end + 1;
    }
    m_window->adjustSize();
}
