// The round figures: the circle about a centre, the three-point arc and the radius arc.
#include "editor/rubber_band_figures.h"
#include "editor/rubber_band_internal.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_pt.h"
#include "model/db_view.h"

#include <cmath>

void CSelBkProcCircle::Draw(CSelState* task, BOOL erase)
{
    CDBView* vp = task->m_pView;
    if (vp && task->m_finalDevChanged)
        BandDrawAndFree(vp, CrvNewCircleThrough(&m_anchor, &task->m_drawnFinal));
    if (vp && task->m_finalChanged)
        BandNumberLabel(vp, BandMidpoint(m_anchor, task->m_final), 0, GeoDist(&m_anchor, &task->m_final));
    DrawNext(task, erase);
}

void CSelBkProcArc3::Draw(CSelState* task, BOOL erase)
{
    CDBView* vp = task->m_pView;
    if (vp && task->m_finalDevChanged) {
        const CPt2& f = task->m_drawnFinal;
        if (GeoPtEqual(&f, &m_first)) {
            const CPt2 centre = BandMidpoint(m_first, m_second);
            BandDrawAndFree(vp, CrvNewCircleThrough(&centre, &m_first));
        } else {
            BandDrawAndFree(vp, CrvNewArc3Pt(&m_first, &m_second, &f));
        }
    }
    DrawNext(task, erase);
}

int CSelBkProcArcRad::SetRadius(const CPt2& p1, const CPt2& p2, double r)
{
    if (!std::isfinite(r) || r < 0)
        return 0;
    const CPt2 m = BandMidpoint(p1, p2);
    const GeoPt2 h{m.x - p1.x, m.y - p1.y};
    const GeoPt2 turned{h.y, -h.x};
    GeoPt2 n{0, 0};
    GeoUnit(&turned, &n);
    const double half = GeoLen(&h);
    if (r < half)
        r = half;
    const double d = std::sqrt(r * r - half * half);
    const CPt2 c1(m.x + d * n.x, m.y + d * n.y), c2(m.x - d * n.x, m.y - d * n.y);
    m_candidates[0] = CPt2(c1.x + r * n.x, c1.y + r * n.y);
    m_candidates[1] = CPt2(c1.x - r * n.x, c1.y - r * n.y);
    m_candidates[2] = CPt2(c2.x + r * n.x, c2.y + r * n.y);
    m_candidates[3] = CPt2(c2.x - r * n.x, c2.y - r * n.y);
    m_radiusSet = 1;
    return 1;
}

int CSelBkProcArcRad::PickCandidate(const CPt2& cursor, CPt2* out) const
{
    if (!m_radiusSet || !out)
        return 0;
    CPt2 best = m_candidates[0];
    for (int i = 1; i < 4; ++i)
        best = cursor.Nearer(best, m_candidates[i]);
    *out = best;
    return 1;
}

void CSelBkProcArcRad::Draw(CSelState* task, BOOL erase)
{
    CDBView* vp = task->m_pView;
    if (vp && (task->m_finalDevChanged || task->m_finalChanged)) {
        const CPt2& f = task->m_drawnFinal;
        GeoCurve* curve = nullptr;
        if (GeoPtEqual(&m_first, &m_second)) {
            const CPt2 centre = BandMidpoint(m_first, f);
            curve = CrvNewCircleThrough(&centre, &m_first);
        } else {
            CPt2 middle = f;
            PickCandidate(f, &middle);
            curve = CrvNewArc3Pt(&m_first, &middle, &m_second);
        }
        if (curve) {
            GeoPt2 centre;
            if (!CrvArcCenter(curve, &centre))
                centre = BandMidpoint(m_first, f);
            if (task->m_finalDevChanged) {
                vp->DrawCurve(curve);
                vp->DrawLine(centre, m_first);
            }
            double radius = 0;
            if (task->m_finalChanged && CrvArcRadius(curve, &radius))
                BandNumberLabel(vp, BandMidpoint(centre, m_first), 0, radius);
            CrvFree(curve);
        }
    }
    DrawNext(task, erase);
}
