// The tessellation loop: one batch per generator call, one callback per batch.
#include "kernel/geo_tess.h"

#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel/tess_internal.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamps a parameter to the curve's domain (lines run on along their carrier).
double TesClamp(const GeoCurve* curve, double t)
{
    // An arc runs to 2 because its complement takes the parameters from 1 to 2; a polyline of five
    // vertices covers 0 to 4. NaN passes through and is caught by the caller.
    switch (curve->type) {
    case CRV_ARC: return std::min(std::max(t, 0.0), 2.0);
    case CRV_PLINE:
        return std::min(std::max(t, 0.0), static_cast<double>(PlineVertexTotal(CrvPline(curve)) - 1));
    default: return t;
    }
}

// Nonzero means the curve is finished up to t1; zero means the batch ended early and the cursor
// tells where to resume.
int TesCurveChunk(TesState* st, const GeoCurve* curve, double t1)
{
    switch (curve->type) {
    case CRV_LINE:
        return st->clipped ? TesLineClipped(st, CrvLine(curve), t1) : TesLine(st, CrvLine(curve), t1);
    case CRV_ARC: return TesArc(st, CrvArc(curve), t1);
    case CRV_PLINE: return TesPline(st, CrvPline(curve), t1);
    default: return 1;  // a corner (or anything else) has nothing to draw
    }
}

}  // namespace

// False means only that the batch is full. A non-finite point is dropped but still reported as
// true, so the generator carries on.
bool TesPut(TesState* st, const GeoPt2* p)
{
    if (TesFull(st))
        return false;
    if (GeoPtFinite(p))
        st->pts[st->count++] = *p;
    return true;
}

// Replaces the last point by the segment's own point at u, so that a batch resuming there starts
// on the same coordinates.
void TesPinLast(TesState* st, const double* seg, double u)
{
    GeoPt2 p;
    ArcEval(seg, u, &p, nullptr);
    if (st->count > 0 && GeoPtFinite(&p))
        st->pts[st->count - 1] = p;
}

// Near 0 and 1 the stored end points are returned exactly, free of rounding. Other values may
// extrapolate: t = 2 on x from 0 to 3 gives 6.
GeoPt2 TesLinePoint(const GeoLine* line, double t)
{
    const double z = g_geoZeroTol;
    if (std::fabs(t) <= z)
        return LineP0(line);
    if (std::fabs(t - 1) <= z)
        return LineP1(line);
    return GeoPt2{t * line->x1 + (1 - t) * line->x0, t * line->y1 + (1 - t) * line->y0};
}

// Returns the result of the last callback; a callback's result does not stop the loop.
int CrvTessellate(const GeoCurve* curve, const GeoParam* start, const GeoParam* end,
                  double chordTol, const GeoPt2* windowCentre, double windowSize,
                  CrvTessCallback callback, void* user)
{
    if (!curve || !callback)
        return 0;
    TesState st;
    st.count = 0;
    st.tol = chordTol > 0 ? chordTol : g_geoPointTol;  // also replaces NaN
    // Clipping pays off only when the curve is much larger than the window: size 100 against
    // window 10 gives 20 > 10 and clips, window 25 does not.
    st.clipped = windowCentre && 0.2 * GeoBoxSize(&curve->box) > windowSize;
    if (st.clipped) {
        GeoBoxFromCenter(&st.lineBox, windowCentre, windowSize, windowSize);
        GeoBoxFromCenter(&st.segBox, windowCentre, 2 * windowSize, 2 * windowSize);
        st.limit = 10 * windowSize;
    }
    st.cursor = start ? *start : curve->start;
    st.cursor.t = TesClamp(curve, st.cursor.t);
    // An end before the start collapses to an empty range instead of walking backwards.
    const double t1 = std::max(TesClamp(curve, end ? end->t : curve->end.t), st.cursor.t);
    if (!std::isfinite(st.cursor.t) || !std::isfinite(t1))
        return callback(st.pts, 0, user);  // no range to walk
    int result = 0;
    for (;;) {
        st.count = 0;
        const double before = st.cursor.t;
        const int whole = TesCurveChunk(&st, curve, t1);
        // The generators may move only the parameter, so the span is brought into line before the
        // next batch reads the cursor.
        if (curve->type == CRV_ARC || curve->type == CRV_PLINE)
            CrvParamSetSpan(&st.cursor);
        // Called even for an empty batch, which clipped mode can produce when it drops a piece.
        result = callback(st.pts, st.count, user);
        if (whole || st.cursor.t >= t1 - g_geoZeroTol)
            break;
        // A batch that made no progress would repeat for ever (non-finite input).
        if (!(st.cursor.t > before))
            break;
    }
    return result;
}
