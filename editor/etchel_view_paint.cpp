// The view's painting, its first initialisation, zoom and pan with their undo records,
// the display switches, the stock outline that follows the engraving set-up, and the view
// settings.
#include "editor/etchel_view.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "editor/entity_filters.h"
#include "editor/etchel_doc.h"
#include "editor/view_hooks.h"
#include "editor/view_strings.h"
#include "model/ent_grid.h"
#include "model/ent_stock.h"
#include "model/layer.h"
#include "model/undo_view.h"
#include "platform/cmdui.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/resource_ids.h"
#include "platform/winapp.h"
#include "shell/settings/cad_settings.h"

#include <cstdio>

namespace {

const char kSection[] = "CAD SETTINGS";

}  // namespace

void CEtchelView::OnInitialUpdate()
{
    if (!m_viewReady) {
        m_viewRecord.Attach(this, GeoBox{0, 0, 4, 3}, 15);
        m_overlay.AddLayer(new CLayer("", 15, 1));
        const GeoBox gridExtents{-1000, -1000, 1000, 1000};
        m_grid = new CDBGrid(ViewAppFilter().GetGridSpacing(), &gridExtents);
        m_overlay.AddEntity(m_grid, 0, nullptr);
        if (const CCamInfo* cam = GetCamInfo()) {
            m_stock = new CDBStock(cam->m_stockOrigin[0], cam->m_stockOrigin[1], cam->m_stockSize[0], cam->m_stockSize[1]);
            m_overlay.AddEntity(m_stock, 0, nullptr);
        }
        SetTask(m_idle.get());
        m_idle->Deactivate();
        m_viewRecord.OnSize(nullptr);
        m_viewReady = 1;
    }
    CView::OnInitialUpdate();
    SendMessage(WM_ZOOM_EXTENTS, 0);
}

void CEtchelView::OnUpdate(CView*, LPARAM, CObject* pHint)
{
    if (auto* item = dynamic_cast<CDBItem*>(pHint))
        item->Draw(&m_viewRecord, 1);
    else
        Invalidate(FALSE);
}

void CEtchelView::DrawAll(const RECT* clip, BOOL printing)
{
    if (!printing)
        m_viewRecord.DrawDatabase(&m_overlay, clip);
    if (m_stock && m_stock->GetVisibleFlag())
        m_stock->Draw(&m_viewRecord, 1);
    if (EtchelDoc* doc = GetDocument())
        m_viewRecord.DrawDatabase(doc, clip);
}

void CEtchelView::OnDraw(CDC* pDC)
{
    if (!m_viewReady || m_viewRecord.IsPrinting())
        return;
    RECT client;
    GetClientRect(&client);
    if (client.right < 2 || client.bottom < 2)
        return;
    RECT clipBox;
    const RECT* clip = pDC->GetClipBox(&clipBox) > NULLREGION ? &clipBox : nullptr;
    if (!m_viewRecord.BeginDrawDC(pDC))
        return;
    m_viewRecord.FillRect(nullptr, m_viewRecord.GetBackgroundColor());
    DrawAll(clip, FALSE);
    if (CSelTask* task = GetCurrentTask())
        task->Redraw();
    m_viewRecord.EndDrawDC();
}

LRESULT CEtchelView::OnSizeMsg(WPARAM wParam, LPARAM lParam)
{
    DefWindowProc(WM_SIZE, wParam, lParam);
    if (m_viewReady) {
        m_viewRecord.OnSize(nullptr);
        if (wParam == SIZE_RESTORED) {
            GeoBox shown;
            m_viewRecord.GetWindow(shown);
            m_viewRecord.SetWindow(shown);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Zoom and pan

template <class Change>
void CEtchelView::ViewChange(UINT descriptionId, Change change)
{
    std::unique_ptr<CUndoView> record;
    if (GetCadSettings().undoViewActions)
        record.reset(new CUndoView(descriptionId, &m_viewRecord));
    if (!change())
        return;
    if (record) {
        record->SetAfterState();
        AddUndo(record.release());
    }
}

int CEtchelView::ZoomToExtents()
{
    GeoBox box;
    EtchelDoc* doc = GetDocument();
    const bool hasEntities = doc && doc->GetExtents(box, nullptr);
    if (m_stock) {
        if (hasEntities)
            m_stock->AddExtents(box);
        else
            box = *m_stock->GetExtentsBox();
    } else if (!hasEntities) {
        Invalidate(FALSE);
        return 1;
    }
    return m_viewRecord.ZoomWindow(box, 1.1);
}

LRESULT CEtchelView::OnZoomExtents(WPARAM wParam, LPARAM)
{
    if (!m_viewReady)
        return 0;
    if (wParam == 1)
        m_viewRecord.ZoomPrevious();
    else
        ZoomToExtents();
    return 0;
}

LRESULT CEtchelView::OnZoomRect(WPARAM, LPARAM lParam)
{
    const GeoBox* box = reinterpret_cast<const GeoBox*>(lParam);
    if (box && m_viewReady)
        ViewChange(IDS_UNDO_ZOOM_BOX, [&] { return m_viewRecord.ZoomWindow(*box, 1.0); });
    return 0;
}

LRESULT CEtchelView::OnPanView(WPARAM, LPARAM lParam)
{
    const CPt2* delta = reinterpret_cast<const CPt2*>(lParam);
    if (delta && m_viewReady)
        ViewChange(IDS_UNDO_PAN, [&] {
            m_viewRecord.Pan(*delta);
            return 1;
        });
    return 0;
}

void CEtchelView::OnZoomIn()
{
    ViewChange(IDS_UNDO_ZOOM_IN, [&] { return m_viewRecord.Zoom(1.0 / (1.0 + m_viewRecord.GetZoomStep() / 100.0)); });
}

void CEtchelView::OnZoomOut()
{
    ViewChange(IDS_UNDO_ZOOM_OUT, [&] { return m_viewRecord.Zoom(1.0 + m_viewRecord.GetZoomStep() / 100.0); });
}

void CEtchelView::OnZoomAll()
{
    ViewChange(IDS_UNDO_ZOOM_ALL, [&] { return ZoomToExtents(); });
}

void CEtchelView::OnZoomPrevious()
{
    ViewChange(IDS_UNDO_ZOOM_PREVIOUS, [&] {
        m_viewRecord.ZoomPrevious();
        return 1;
    });
}

void CEtchelView::OnArrowPan(UINT nID)
{
    double w = 0, h = 0;
    m_viewRecord.GetWindowSize(&w, &h);
    CPt2 delta(0, 0);
    switch (nID) {
    case ID_PAN_DOWN:
        delta.y = h / 10;
        break;
    case ID_PAN_UP:
        delta.y = -h / 10;
        break;
    case ID_PAN_LEFT:
        delta.x = w / 10;
        break;
    default:
        delta.x = -w / 10;
        break;
    }
    m_viewRecord.Pan(delta);
}

void CEtchelView::OnRedraw()
{
    Invalidate(FALSE);
}

LRESULT CEtchelView::OnRedrawView(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Display switches and the overlay items

void CEtchelView::OnShowEndPoints()
{
    m_viewRecord.SetShowEndPoints((m_viewRecord.GetDisplayFlags() & VIEW_SHOW_END_POINTS) ? 0 : 1);
    Invalidate(FALSE);
}

void CEtchelView::OnShowText()
{
    const int show = (m_viewRecord.GetDisplayFlags() & VIEW_SHOW_TEXT) ? 0 : 1;
    m_viewRecord.SetShowText(show);
    if (EtchelDoc* doc = GetDocument())
        doc->ShowAll(&m_viewRecord, show, FilterIsText);
}

void CEtchelView::ToggleOverlayItem(CDBItem* item)
{
    if (!item)
        return;
    if (!item->GetVisibleFlag()) {
        item->Show(&m_viewRecord, 1);
    } else {
        item->SetVisibleFlag(0);
        Invalidate(FALSE);
    }
}

void CEtchelView::OnShowGrid()
{
    ToggleOverlayItem(m_grid);
}

void CEtchelView::OnShowStock()
{
    ToggleOverlayItem(m_stock);
}

void CEtchelView::OnUpdateShowEndPoints(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck((m_viewRecord.GetDisplayFlags() & VIEW_SHOW_END_POINTS) ? 1 : 0);
}

void CEtchelView::OnUpdateShowText(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck((m_viewRecord.GetDisplayFlags() & VIEW_SHOW_TEXT) ? 1 : 0);
}

void CEtchelView::OnUpdateShowGrid(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_grid && m_grid->GetVisibleFlag() ? 1 : 0);
}

void CEtchelView::OnUpdateShowStock(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_stock && m_stock->GetVisibleFlag() ? 1 : 0);
}

LRESULT CEtchelView::OnGridChanged(WPARAM, LPARAM)
{
    if (m_grid)
        m_grid->SetSpacing(ViewAppFilter().GetGridSpacing());
    return 0;
}

LRESULT CEtchelView::OnStockChanged(WPARAM, LPARAM lParam)
{
    const CCamInfo* cam = reinterpret_cast<const CCamInfo*>(lParam);
    if (!cam || !m_stock)
        return 0;
    m_stock->Draw(&m_viewRecord, 0);
    m_stock->SetRect(cam->m_stockOrigin[0], cam->m_stockOrigin[1], cam->m_stockSize[0], cam->m_stockSize[1]);
    m_stock->InvalidateExtents(&m_viewRecord);
    return 0;
}

// ---------------------------------------------------------------------------------------
// View settings

LRESULT CEtchelView::OnViewSettings(WPARAM wParam, LPARAM)
{
    if (wParam == 1)
        SaveViewSettings();
    else
        LoadViewSettings();
    return 0;
}

void CEtchelView::SaveViewSettings()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const int flags = m_viewRecord.GetDisplayFlags();
    char text[128];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d", (flags & VIEW_SHOW_END_POINTS) ? 1 : 0,
                  (flags & VIEW_SHOW_TEXT) ? 1 : 0, (flags & VIEW_SHOW_TYPE9) ? 1 : 0,
                  m_grid && m_grid->GetVisibleFlag() ? 1 : 0, m_viewRecord.GetBackgroundColor(), g_xorPenColor,
                  m_viewRecord.GetZoomStep(), g_crosshairStyle);
    app->WriteProfileString(kSection, "VIEW", text);
    app->WriteProfileInt(kSection, "StockVisible", m_stock && m_stock->GetVisibleFlag() ? 1 : 0);
}

void CEtchelView::LoadViewSettings()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const std::string text = app->GetProfileString(kSection, "VIEW", "");
    int v[8];
    char extra;
    const bool whole = !text.empty() && std::sscanf(text.c_str(), "%d %d %d %d %d %d %d %d %c", &v[0], &v[1], &v[2],
                                                    &v[3], &v[4], &v[5], &v[6], &v[7], &extra) == 8;
    // Colours index the 16-colour palette; a zoom step outside 1..1000 % would freeze or flip zooming.
    const auto colour = [](int c) { return c >= 0 && c <= 15; };
    if (whole && colour(v[4]) && colour(v[5]) && v[6] >= 1 && v[6] <= 1000) {
        m_viewRecord.SetShowEndPoints(v[0] ? 1 : 0);
        m_viewRecord.SetShowText(v[1] ? 1 : 0);
        if (m_grid)
            m_grid->SetVisibleFlag(v[3] ? 1 : 0);
        m_viewRecord.SetBackgroundColor(v[4]);
        g_xorPenColor = v[5];
        m_viewRecord.SetZoomStep(v[6]);
        g_crosshairStyle = v[7];
    }
    if (m_stock)
        m_stock->SetVisibleFlag(app->GetProfileInt(kSection, "StockVisible", 1) != 0 ? 1 : 0);
}
