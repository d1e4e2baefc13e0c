// The moving images of entities: moved, rotated or scaled with the cursor.
#include "editor/rubber_band_figures.h"
#include "editor/rubber_band_internal.h"

#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_xform.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "shell/settings/number_format.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle of v counter-clockwise from the x axis, in [0, 2 pi).
double BandAngle(const CPt2& from, const CPt2& to)
{
    const double a = std::atan2(to.y - from.y, to.x - from.x);
    return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

void CSelBkProcEntities::DrawImages(CSelState* task, const double xf[6])
{
    CDBView* vp = task->m_pView;
    double saved[8];
    vp->SaveTransform(saved);
    vp->ApplyTransform(xf);
    for (GeoListNode* n = LstHead(m_entities); n; n = LstTail(n))
        static_cast<CDBItem*>(LstData(n))->Draw(vp, VP_DRAW);
    vp->RestoreTransform(saved);
}

void CSelBkProcMove::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView) {
        DrawLine(task);
        const GeoPt2 delta{task->m_drawnFinal.x - m_anchor.x, task->m_drawnFinal.y - m_anchor.y};
        GeoXform xf;
        DrawImages(task, XfTranslate(&delta, &xf)->m);
    }
    DrawNext(task, erase);
}

void CSelBkProcRotate::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView) {
        DrawLine(task);
        GeoXform xf;
        DrawImages(task, XfRotate(&m_anchor, BandAngle(m_anchor, task->m_drawnFinal), &xf)->m);
    }
    if (task->m_finalChanged && !erase) {
        char text[64];
        FormatPrecision(text, sizeof text, "%.1lf deg", BandAngle(m_anchor, task->m_final) * 180 / kPi);
        BandStatusText(task, text);
    }
    DrawNext(task, erase);
}

void CSelBkProcMirror::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView) {
        DrawLine(task);
        GeoXform xf;
        DrawImages(task, XfMirrorLine(&m_anchor, &task->m_drawnFinal, &xf)->m);
    }
    DrawNext(task, erase);
}

void CSelBkProcScale::Draw(CSelState* task, BOOL erase)
{
    // A reference length of zero would scale by infinity.
    const bool scales = m_reference > 0 && std::isfinite(m_reference);
    if (task->m_finalDevChanged && task->m_pView) {
        DrawLine(task);
        if (scales) {
            const double f = GeoDist(&m_anchor, &task->m_drawnFinal) / m_reference;
            GeoXform xf;
            DrawImages(task, XfScaleXY(&m_anchor, f, f, &xf)->m);
        }
    }
    if (task->m_finalChanged && !erase && scales) {
        char text[96];
        FormatPrecision(text, sizeof text, "Scale Factor: %.^lf", GeoDist(&m_anchor, &task->m_final) / m_reference);
        BandStatusText(task, text);
    }
    DrawNext(task, erase);
}
