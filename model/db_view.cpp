#include "model/db_view.h"

#include "kernel/geo_box.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/vw_mapping.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"

IMPLEMENT_DYNAMIC(CDBView, CViewport)

namespace {
constexpr UINT IDS_MAX_ZOOM = 2403;
constexpr int kTypeNine = 9;
}  // namespace

int CDBView::Attach(CWnd* window, const GeoBox& world, int background)
{
    if (!Create(window, world, background))
        return 0;
    GetWindow(m_current);
    m_previous = m_current;
    return 1;
}

void CDBView::OnSize(const RECT* client)
{
    Resize(client);
}

void CDBView::SetItemFlags(int bit, int on)
{
    m_displayFlags = on ? (m_displayFlags | bit) : (m_displayFlags & ~bit);
}

void CDBView::SetShowEndPoints(int show)
{
    SetItemFlags(VIEW_SHOW_END_POINTS, show);
}

void CDBView::SetShowText(int show)
{
    SetItemFlags(VIEW_SHOW_TEXT, show);
}

int CDBView::DefaultFilter(CDBView* view, CDBItem* item)
{
    const int flags = view ? view->m_displayFlags : 0;
    if (item->GetType() == DB_ITEM_TEXT)
        return (flags & VIEW_SHOW_TEXT) ? 1 : 0;
    if (item->GetType() == kTypeNine)
        return (flags & VIEW_SHOW_TYPE9) ? 1 : 0;
    return 1;
}

void CDBView::InvalidateAll()
{
    if (GetWnd())
        GetWnd()->Invalidate(FALSE);
}

int CDBView::DrawDatabase(CDatabase* db, const RECT* update)
{
    if (!db)
        return 0;
    if (update) {
        const RECT grown{update->left - 1, update->top - 1, update->right + 1, update->bottom + 1};
        DeviceRectToWorld(grown, m_clip);
    } else {
        m_clip = m_current;
    }
    m_clipBox = &m_clip;
    for (GeoListNode* n = LstHead(db->GetItems()); n; n = n->next) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        const int type = item->GetType();
        if (!item->IsVisible() || item->IsDeleted() || type == DB_ITEM_GROUP || type == DB_ITEM_PLINE)
            continue;
        if (m_filter(this, item)) {
            const GeoBox* box = item->GetExtentsBox();
            if (!box || GeoBoxOverlap(box, &m_clip))
                item->Draw(this, VP_DRAW);
        } else if (type == DB_ITEM_TEXT && !(m_displayFlags & VIEW_SHOW_TEXT)) {
            item->SetHiddenFlag(1);
        }
    }
    m_clipBox = nullptr;
    return 1;
}

int CDBView::Zoom(double factor)
{
    if (!(factor > 0))
        return 1;
    double w = 0, h = 0;
    GetWindowSize(&w, &h);
    // The upper limit stops zooming out only: a window already wider than it can still zoom in.
    if ((factor < 1 && factor * w <= VIEW_MIN_ZOOM_WIDTH) || (factor > 1 && factor * w > VIEW_MAX_ZOOM_WIDTH)) {
        AfxMessageBox(IDS_MAX_ZOOM);
        return 0;
    }
    m_previous = m_current;
    SetWindowSize(factor * w, factor * h);
    GetWindow(m_current);
    InvalidateAll();
    return 1;
}

int CDBView::ZoomWindow(const GeoBox& box, double factor)
{
    VwMapping* m = GetMapping();
    if (!m)
        return 0;
    const VwMapping saved = *m;
    SetWindow(box);
    double w = 0, h = 0;
    GetWindowSize(&w, &h);
    if (!(w * factor > VIEW_MIN_ZOOM_WIDTH)) {
        *m = saved;
        AfxMessageBox(IDS_MAX_ZOOM);
        return 0;
    }
    SetWindowSize(w * factor, h * factor);
    m_previous = m_current;
    GetWindow(m_current);
    InvalidateAll();
    return 1;
}

void CDBView::ZoomPrevious()
{
    const GeoBox shown = m_previous;
    m_previous = m_current;
    SetWindow(shown);
    GetWindow(m_current);
    InvalidateAll();
}

void CDBView::Pan(const CPt2& delta)
{
    const GeoBox moved{m_current.xmin + delta.x, m_current.ymin + delta.y, m_current.xmax + delta.x,
                       m_current.ymax + delta.y};
    m_previous = m_current;
    SetWindow(moved);
    GetWindow(m_current);
    InvalidateAll();
}

void CDBView::SetWindows(const GeoBox& previous, const GeoBox& current)
{
    m_previous = previous;
    m_current = current;
    SetWindow(current);
}
