// The straight figures: lines, the box and their size labels, and the shared helpers.
#include "editor/rubber_band_figures.h"
#include "editor/rubber_band_internal.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_pt.h"
#include "model/db_view.h"
#include "model/screen_label.h"
#include "platform/wnd.h"
#include "shell/settings/number_format.h"

#include <cmath>

void BandNumberLabel(CViewport* vp, const CPt2& at, int flags, double value)
{
    char text[80];
    FormatPrecision(text, sizeof text, "%.^lf", value);
    LabelDraw(text, at, vp, flags, 0);
}

void BandStatusText(CSelState* task, const char* text)
{
    if (task->m_pView)
        SendMessage(task->m_pView->GetWnd(), WM_STATUS_TEXT, 0, LPARAM(text));
}

void BandDrawAndFree(CViewport* vp, GeoCurve* curve)
{
    if (!curve)
        return;
    vp->DrawCurve(curve);
    CrvFree(curve);
}

void CSelBkProcAnchored::DrawLine(CSelState* task)
{
    task->m_pView->MoveTo(m_anchor);
    task->m_pView->LineToDevicePoint(task->m_finalDev);
}

void CSelBkProcLine::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView)
        DrawLine(task);
    DrawNext(task, erase);
}

void CSelBkProcLineLen::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView) {
        DrawLine(task);
        BandNumberLabel(task->m_pView, BandMidpoint(m_anchor, task->m_drawnFinal), 0,
                        GeoDist(&m_anchor, &task->m_drawnFinal));
    }
    DrawNext(task, erase);
}

void CSelBkProcRect::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView)
        task->m_pView->DrawRect(m_anchor, task->m_drawnFinal);
    DrawNext(task, erase);
}

void CSelRectTrackProc::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView) {
        const CPt2& f = task->m_drawnFinal;
        char text[160];
        FormatPrecision(text, sizeof text, "%.^lf x %.^lf", std::fabs(f.x - m_anchor.x), std::fabs(f.y - m_anchor.y));
        LabelDraw(text, BandMidpoint(m_anchor, f), task->m_pView, LABEL_CENTER_V | LABEL_CENTER_H, 0);
    }
    DrawNext(task, erase);
}
