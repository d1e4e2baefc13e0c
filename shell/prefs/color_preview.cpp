#include "shell/prefs/color_preview.h"

#include "model/ent_grid.h"
#include "model/screen_label.h"
#include "platform/string_table.h"
#include "shell/settings/cad_settings.h"
#include "shell/widgets/color_list_xor.h"
#include "platform/owner_draw_item.h"

#include <QPainter>

namespace {

constexpr UINT IDS_SAMPLE_STATUS_TEXT = 3027;
constexpr GeoBox kPreviewWorld = {0, 0, 4, 3};

// The list's selection, or value when it has none.
int SelectionOr(const CColorList* list, int value)
{
    return list && list->GetCurSel() >= 0 ? list->GetCurSel() : value;
}

}  // namespace

void CTextTrackProc::Draw(CSelState* task, BOOL erase)
{
    if (task->m_pView)
        LabelDraw(LoadString(IDS_SAMPLE_STATUS_TEXT).c_str(), task->m_final, task->m_pView, LABEL_CENTER_H, 0);
    DrawNext(task, erase);
}

CColorPreview::CColorPreview(const PreviewSources& sources, QWidget* parent) : QWidget(parent), m_sources(sources)
{
    m_view.Create(nullptr, kPreviewWorld, 0);
    CSelBkProc::Append(&m_crosshair, &m_sample);
}

void CColorPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintOwnerDrawn(
        painter, rect(), [this](CDC* pDC, const RECT& rc, int, UINT, UINT) { DrawItem(pDC, rc); }, 0, ODA_DRAWENTIRE,
        0);
}

void CColorPreview::DrawItem(CDC* pDC, const RECT& rcItem)
{
    CCadSettings& settings = GetCadSettings();
    m_view.SetBackgroundColor(SelectionOr(m_sources.background, m_view.GetBackgroundColor()));
    g_xorPenColor = SelectionOr(m_sources.crosshair, g_xorPenColor);
    if (m_sources.crosshairStyle)
        g_crosshairStyle = *m_sources.crosshairStyle;
    settings.statusTextColor = SelectionOr(m_sources.statusText, settings.statusTextColor);

    const int w = rcItem.right - rcItem.left;
    const int h = rcItem.bottom - rcItem.top;
    const RECT client = {0, 0, w, h};
    m_view.Resize(&client);
    m_view.SetWindow(kPreviewWorld);
    if (!m_view.BeginDrawDC(pDC))
        return;
    m_view.FillRect(&client, m_view.GetBackgroundColor());
    DrawGrid(&m_view, kPreviewWorld, (kPreviewWorld.xmax - kPreviewWorld.xmin) / 20, settings.slowGridDraw,
             SelectionOr(m_sources.grid, settings.gridColor), VP_DRAW);

    // The cursor at the centre, the sample text standing on the bottom centre.
    m_state.m_pView = &m_view;
    m_state.m_cursorDev = m_state.m_gridDev = m_state.m_finalDev = POINT{w / 2, h / 2};
    CPt2 bottom;
    m_view.DeviceToWorld(w / 2, h, bottom);
    m_state.m_raw = m_state.m_grid = m_state.m_final = bottom;
    m_state.SetChangeFlags(1);
    m_state.m_finalChanged = 0;  // the frame's coordinate read-out is not the preview's
    m_crosshair.Draw(&m_state, FALSE);
    m_view.EndDrawDC();
}
