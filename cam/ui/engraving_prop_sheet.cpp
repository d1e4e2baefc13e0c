#include "cam/ui/engraving_prop_sheet.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "cam/ui/engrave_marks.h"
#include "cam/ui/wiz_cut_params.h"
#include "cam/ui/wiz_generate_nc.h"
#include "cam/ui/wiz_job_summary.h"
#include "cam/ui/wiz_select_geometry.h"
#include "editor/etchel_view.h"
#include "platform/messages.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr UINT IDS_TOOLPATH_NAME = 87;

CEngravingPropSheet* g_current = nullptr;
void (*g_setFlags)(int open, int selecting) = nullptr;
int g_open = 0;

void TellFrame(int open, int selecting)
{
    g_open = open;
    if (g_setFlags)
        g_setFlags(open, selecting);
}

}  // namespace

QWidget* CTPPropertyPage::GetDlgItem(UINT id) const
{
    return m_window ? m_window->findChild<QWidget*>(QString::number(id)) : nullptr;
}

void CamUiInstallWizardFlags(void (*set)(int open, int selecting))
{
    g_setFlags = set;
}

CEngravingPropSheet::CEngravingPropSheet(UINT nIDCaption, CEtchelView* view, UINT iSelectPage)
    : m_caption(LoadString(nIDCaption)), m_view(view), m_firstPage(iSelectPage)
{
    m_selectGeometry = std::make_unique<CWizPgSelectGeometry>();
    m_cutParams = std::make_unique<CWizPgSelectCutParams>();
    m_summary = std::make_unique<CWizPgEngraveJobSummary>();
    m_generate = std::make_unique<CWizPgGenerateNCFile>();
    for (int i = 0; i < 4; ++i)
        GetPage(i)->m_sheet = this;
    m_counter = 1;
    AddToolpath(nullptr);
    TellFrame(1, 0);
}

CEngravingPropSheet::~CEngravingPropSheet()
{
    AfxDropMessagesFor(this);
    if (g_current == this)
        g_current = nullptr;
    if (m_window) {
        QDialog* w = m_window;
        m_window = nullptr;
        delete w;
    }
}

CEngravingPropSheet* CEngravingPropSheet::Current()
{
    return g_current;
}

CTPPropertyPage* CEngravingPropSheet::GetPage(int index) const
{
    switch (index) {
    case PAGE_SELECT_GEOMETRY: return m_selectGeometry.get();
    case PAGE_CUT_PARAMS: return m_cutParams.get();
    case PAGE_SUMMARY: return m_summary.get();
    case PAGE_GENERATE: return m_generate.get();
    default: return nullptr;
    }
}

CEngravingInfo* CEngravingPropSheet::AddToolpath(const CEngravingInfo* source)
{
    auto toolpath = std::make_unique<CEngravingInfo>();
    if (source) {
        toolpath->m_selectionMethod = source->m_selectionMethod;
        toolpath->m_autoFeeds = source->m_autoFeeds;
        toolpath->m_feed = source->m_feed;
        toolpath->m_plungeFeed = source->m_plungeFeed;
        toolpath->m_spindleSpeed = source->m_spindleSpeed;
        toolpath->m_toolId = source->m_toolId;
        toolpath->m_toolDesc = source->m_toolDesc;
        toolpath->m_toolDiameter = source->m_toolDiameter;
        toolpath->m_tool = source->m_tool;
        toolpath->m_depthIncrement = source->m_depthIncrement;
        toolpath->m_finalDepth = source->m_finalDepth;
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s%d", LoadString(IDS_TOOLPATH_NAME).c_str(), m_counter);
    toolpath->m_name = name;
    ++m_counter;
    m_current = toolpath.get();
    m_toolpaths.push_back(std::move(toolpath));
    return m_current;
}

int CEngravingPropSheet::IndexOf(const CEngravingInfo* toolpath) const
{
    for (size_t i = 0; i < m_toolpaths.size(); ++i)
        if (m_toolpaths[i].get() == toolpath)
            return int(i);
    return -1;
}

int CEngravingPropSheet::SetCurrentToolpath(CEngravingInfo* toolpath)
{
    if (IndexOf(toolpath) < 0)
        return 0;
    m_current = toolpath;
    return 1;
}

int CEngravingPropSheet::RemoveToolpath(int index)
{
    if (index < 0 || index >= GetToolpathCount())
        return 0;
    CEngravingInfo* toolpath = m_toolpaths[size_t(index)].get();
    MarkEntitiesUsed(toolpath->GetSelection(), 0);
    UnhighlightEntities(m_view, toolpath->GetSelection(), ENGRAVE_MARK_SELECTED | ENGRAVE_MARK_HIGHLIGHTED);
    m_toolpaths.erase(m_toolpaths.begin() + index);
    // The current toolpath never dangles: Finish saves its values as the defaults.
    if (m_current == toolpath)
        m_current = m_toolpaths.empty() ? nullptr
                                        : m_toolpaths[size_t(std::min(index, GetToolpathCount() - 1))].get();
    return 1;
}

void CEngravingPropSheet::CreatePage(CTPPropertyPage* page)
{
    auto* w = new QWidget;
    w->setObjectName(QString::number(page->GetTemplateId()));
    page->m_window = w;
    auto* layout = new QVBoxLayout(w);
    auto* title = new QLabel(QString::fromLatin1(page->GetCaption()));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    auto* body = new QWidget;
    layout->addWidget(body, 1);
    page->CreateControls(*body);
    m_stack->addWidget(w);
    page->OnInitDialog();
}

int CEngravingPropSheet::Create()
{
    CCamInfo* cam = GetCamInfo();
    if (!cam || !cam->Init())
        return 0;
    m_window = new QDialog(m_view && m_view->GetWidget() ? m_view->GetWidget()->window() : nullptr);
    m_window->setObjectName("EngraveWizard");
    m_window->setWindowTitle(AfxQStringFrom1252(m_caption));
    m_window->setModal(false);
    auto* layout = new QVBoxLayout(m_window);
    m_stack = new QStackedWidget;
    layout->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const struct {
        UINT id;
        const char* text;
        void (CEngravingPropSheet::*press)();
    } kButtons[] = {{ID_WIZBACK, "< &Back", &CEngravingPropSheet::PressBack},
                    {ID_WIZNEXT, "&Next >", &CEngravingPropSheet::PressNext},
                    {ID_WIZFINISH, "Finish", &CEngravingPropSheet::PressFinish},
                    {UINT(IDCANCEL), "Cancel", &CEngravingPropSheet::PressCancel}};
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text));
        button->setObjectName(QString::number(b.id));
        button->setAutoDefault(false);
        auto press = b.press;
        QObject::connect(button, &QPushButton::clicked, m_window, [this, press] { (this->*press)(); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    QObject::connect(m_window, &QDialog::rejected, m_window, [this] { PostClose(); });
    g_current = this;
    for (int i = 0; i < 4; ++i)
        CreatePage(GetPage(i));
    if (m_current)
        m_current->LoadSaveDefaults(1);
    m_window->show();
    SetActivePage(int(m_firstPage));
    return 1;
}

QPushButton* CEngravingPropSheet::GetButton(UINT id) const
{
    return m_window ? m_window->findChild<QPushButton*>(QString::number(id)) : nullptr;
}

void CEngravingPropSheet::SetWizardButtons(int flags)
{
    m_buttons = flags;
    EnableWizardButtons(true);
}

void CEngravingPropSheet::EnableWizardButtons(bool enable)
{
    if (QPushButton* b = GetButton(ID_WIZBACK))
        b->setEnabled(enable && (m_buttons & PSWIZB_BACK));
    // Next, or Finish in its place, is the button that Enter presses.
    const bool finish = (m_buttons & PSWIZB_FINISH) != 0;
    if (QPushButton* b = GetButton(ID_WIZNEXT)) {
        b->setEnabled(enable && (m_buttons & PSWIZB_NEXT));
        b->setVisible(!finish);
        b->setDefault(!finish);
    }
    if (QPushButton* b = GetButton(ID_WIZFINISH)) {
        b->setEnabled(enable && finish);
        b->setVisible(finish);
        b->setDefault(finish);
    }
}

BOOL CEngravingPropSheet::SetActivePage(int index)
{
    CTPPropertyPage* next = GetPage(index);
    if (!next || !m_stack)
        return FALSE;
    if (CTPPropertyPage* shown = GetActivePage())
        if (!shown->OnKillActive())
            return FALSE;
    m_active = index;
    m_stack->setCurrentWidget(next->GetWindow());
    next->OnSetActive();
    return TRUE;
}

void CEngravingPropSheet::PressNext()
{
    CTPPropertyPage* page = GetActivePage();
    if (!page || !(m_buttons & PSWIZB_NEXT) || page->OnWizardNext() < 0)
        return;
    SetActivePage(m_active + 1);
}

void CEngravingPropSheet::PressBack()
{
    CTPPropertyPage* page = GetActivePage();
    if (!page || !(m_buttons & PSWIZB_BACK) || page->OnWizardBack() < 0)
        return;
    SetActivePage(m_active - 1);
}

void CEngravingPropSheet::PressFinish()
{
    CTPPropertyPage* page = GetActivePage();
    if (!page || !(m_buttons & PSWIZB_FINISH) || !page->OnKillActive())
        return;
    page->OnWizardFinish();
}

void CEngravingPropSheet::PressCancel()
{
    PostClose();
}

void CEngravingPropSheet::ShowSheet(bool show)
{
    if (m_window)
        m_window->setVisible(show);
}

void CEngravingPropSheet::SetSelecting(int selecting)
{
    TellFrame(g_open, selecting);
}

void CEngravingPropSheet::PostClose()
{
    if (m_closing || !m_window)
        return;
    m_closing = true;
    m_window->hide();
    ::PostMessage(this, WM_COMMAND, IDCANCEL);
}

void CEngravingPropSheet::CloseNow()
{
    if (m_window)
        m_window->hide();
    PostNcDestroy();
}

BOOL CEngravingPropSheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && m_closing) {
        *pResult = 0;
        PostNcDestroy();
        return TRUE;
    }
    return CCmdTarget::OnWndMsg(message, wParam, lParam, pResult);
}

void CEngravingPropSheet::PostNcDestroy()
{
    for (int i = 0; i < 4; ++i)
        GetPage(i)->OnDestroyWindow();
    for (const auto& toolpath : m_toolpaths)
        MarkEntitiesUsed(toolpath->GetSelection(), 0);
    UnhighlightEntities(m_view, nullptr, ENGRAVE_MARK_SELECTED | ENGRAVE_MARK_HIGHLIGHTED);
    CEtchelView* view = m_view;
    delete this;
    TellFrame(0, 0);
    if (view) {
        view->Invalidate();
        view->UpdateWindow();
    }
}

CEngravingPropSheet* OpenEngraveWizard(CEtchelView* view)
{
    constexpr UINT IDS_ENGRAVE_CAPTION = 32813;
    if (g_current || !view)
        return nullptr;
    auto* sheet = new CEngravingPropSheet(IDS_ENGRAVE_CAPTION, view, 0);
    if (!sheet->Create()) {
        delete sheet;
        TellFrame(0, 0);
        AfxMessageBox("Exception occurred creating Engraving Wizard dialog!");
        return nullptr;
    }
    return sheet;
}
