#include "cam/ui/engrave_entities.h"

#include "cam/engraving_info.h"
#include "cam/ui/wiz_select_geometry.h"
#include "editor/entity_filters.h"
#include "editor/pick_size.h"
#include "editor/sel_entities.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/pick_region.h"
#include "platform/messages.h"
#include "platform/string_table.h"
#include "platform/wnd.h"
#include "platform/wnd_input.h"

namespace {

constexpr UINT IDS_ENGRAVE_SELECT_PROMPT = 32812;

}  // namespace

CEngraveEntities::CEngraveEntities(const GeoList* initial, CWizPgSelectGeometry* page, int mode)
    : CSelPointTask(2, TASK_KEEP_BASE | TASK_NO_ORTHO | TASK_NO_END_PROMPT), m_initial(initial), m_mode(mode),
      m_page(page)
{
}

CEngraveEntities::~CEngraveEntities()
{
    if (m_kept)
        LstDestroy(m_kept);
}

DbItemFilter CEngraveEntities::Filter() const
{
    return m_mode == SELECT_ALL ? nullptr : FilterNotUsedByToolpath;
}

void CEngraveEntities::Start(CTaskView& host)
{
    CSelPointTask::Start(host);
    if (m_mode != SELECT_WITH_MOUSE) {
        OnNotify(TASK_NOTIFY_SELECT_ALL, nullptr);
        return;
    }
    if (m_initial)
        for (GeoListNode* n = LstHead(m_initial); n; n = LstTail(n))
            static_cast<CDBItem*>(LstData(n))->SetSelected(1);
    InvalidateAll();
}

BOOL CEngraveEntities::OnNotify(int code, GeoList*)
{
    if (code != TASK_NOTIFY_SELECT_ALL || !m_pDb)
        return FALSE;
    m_pDb->SetSelectionAll(m_pView, Filter(), 1);
    return TRUE;
}

BOOL CEngraveEntities::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ch != VK_RETURN)
        return CSelPointTask::OnChar(ch, repeat, flags);
    GeoList* selected = LstCreate();
    if (selected && m_pDb)
        m_pDb->GetSelection(selected);
    ProcessSelection(selected);
    if (selected)
        LstDestroy(selected);
    return TRUE;
}

void CEngraveEntities::OnLButtonUp(UINT flags, int x, int y)
{
    if (m_step == 2)
        CSelTask::OnLButtonDownDevice(flags, x, y);
}

void CEngraveEntities::ProcessSelection(GeoList* list)
{
    if (m_kept)
        LstDestroy(m_kept);
    m_kept = list && list->count ? LstDuplicate(list) : nullptr;
    if (m_page)
        m_page->OnDoSelection();
}

void CEngraveEntities::Stop(int code)
{
    CSelPointTask::Stop(code);
    if (m_page && code != TASK_FINISHED) {
        CWizPgSelectGeometry* page = m_page;
        m_page = nullptr;
        page->m_cancelled = 1;
        page->OnDoSelection();
    }
}

void CEngraveEntities::GetPrompt(std::string& out)
{
    out = LoadString(IDS_ENGRAVE_SELECT_PROMPT);
}

void CEngraveEntities::BeginStep1()
{
    RemoveBkProc(&m_box);
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    Resume();
}

void CEngraveEntities::BeginStep2()
{
    const CPt2 p = PointAt(1);
    if (!m_pDb)
        return;
    if (!(m_fromClick && (m_clickFlags & MK_SHIFT)))
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED);
    CPickRegion region(m_pView, p, SelectionBoxHalfSize());
    region.redraw = 1;
    const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    int hit = capsLock ? m_pDb->CyclePick(&region, Filter()) : m_pDb->SelectInRegion(&region, Filter(), nullptr);
    if (!hit) {
        // An entity the filter refused still counts as a hit: no window starts on it.
        region.select = 0;
        GeoList* found = LstCreate();
        hit = found && m_pDb->SelectInRegion(&region, nullptr, found) && found->count;
        if (found)
            LstDestroy(found);
    }
    if (hit) {
        m_step = 1;
        BeginStep1();
        return;
    }
    m_box.SetAnchor(p);
    m_head.SetPickBoxMode(PICKBOX_NONE);
    AddBkProc(&m_box);
    Resume();
}

BOOL CEngraveEntities::Execute()
{
    SelEntitiesWindow(m_pDb, m_pView, Filter(), PointAt(1), PointAt(2), m_fromClick, m_clickFlags);
    return TRUE;
}

GeoList* CEngraveEntities::GetSelection()
{
    if (!m_kept && m_pDb) {
        GeoList* selected = LstCreate();
        if (selected && m_pDb->GetSelection(selected) && selected->count)
            m_kept = selected;
        else if (selected)
            LstDestroy(selected);
    }
    return m_kept;
}

void CEngraveEntities::EndTask()
{
    m_page = nullptr;
    if (CWnd* view = ViewWindow())
        PostMessage(view, WM_END_TASK, 0, 0);
}
