// The used range of a curve: spans, setters, the box and reversal.
#include "kernel/geo_curve.h"

#include "kernel/curve_internal.h"
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>

namespace {

// Integer part of x for x within [lo, hi]; outside (or NaN) the nearer bound.
int ClampedInt(double x, int lo, int hi)
{
    if (!(x > lo))
        return lo;
    if (!(x < hi))
        return hi;
    return static_cast<int>(x);
}

int PlineLastSeg(const GeoCurve* curve)
{
    return std::max(PlineLastSegmentIndex(CrvPline(curve)), 0);
}

int ArcSpan(double t)
{
    return t > 1 + g_geoZeroTol ? 1 : 0;
}

}  // namespace

GeoParam* CrvFixSpan(const GeoCurve* curve, GeoParam* param)
{
    if (!curve)
        return nullptr;
    switch (curve->type) {
    case CRV_LINE: param->span = 1; break;
    case CRV_ARC: param->span = ArcSpan(param->t); break;
    case CRV_PLINE:
        // The segment that begins at (or holds) t.
        param->span = ClampedInt(std::floor(param->t + g_geoZeroTol), 0, PlineLastSeg(curve));
        break;
    default: break;
    }
    return param;
}

GeoParam* CrvFixEndSpan(const GeoCurve* curve, GeoParam* param)
{
    if (!curve)
        return nullptr;
    switch (curve->type) {
    case CRV_LINE: param->span = 1; break;
    case CRV_ARC: param->span = ArcSpan(param->t); break;
    case CRV_PLINE:
        // The segment that ends at (or holds) t: an end at vertex k belongs to segment k - 1.
        param->span = ClampedInt(std::ceil(param->t - g_geoZeroTol) - 1, -1, PlineLastSeg(curve));
        break;
    default: break;
    }
    return param;
}

GeoParam* CrvParamSetSpan(GeoParam* param)
{
    param->span = ClampedInt(std::trunc(param->t), -2147483647, 2147483647);
    return param;
}

GeoCurve* CrvUpdateBox(GeoCurve* curve)
{
    if (!curve)
        return nullptr;
    const double a = curve->start.t, b = curve->end.t;
    switch (curve->type) {
    case CRV_LINE: LineBox(CrvLine(curve), a, b, &curve->box); break;
    case CRV_ARC: ArcBox(CrvArc(curve), a, b, &curve->box); break;
    case CRV_PLINE: PlineBox(CrvPline(curve), a, b, &curve->box); break;
    default: break;
    }
    return curve;
}

GeoCurve* CrvPutRange(GeoCurve* curve, double t0, double t1)
{
    curve->start.t = t0;
    curve->end.t = t1;
    CrvFixSpan(curve, &curve->start);
    CrvFixEndSpan(curve, &curve->end);
    return CrvUpdateBox(curve);
}

GeoCurve* CrvSetStart(GeoCurve* curve, const GeoParam* param)
{
    if (!curve || !CrvFinite(param->t))
        return nullptr;
    curve->start = *param;
    return CrvUpdateBox(curve);
}

GeoCurve* CrvSetEnd(GeoCurve* curve, const GeoParam* param)
{
    if (!curve || !CrvFinite(param->t))
        return nullptr;
    curve->end = *param;
    return CrvUpdateBox(curve);
}

GeoCurve* CrvSetStartT(GeoCurve* curve, double t)
{
    if (!curve || !CrvFinite(t))
        return nullptr;
    return CrvPutRange(curve, t, curve->end.t);
}

GeoCurve* CrvSetEndT(GeoCurve* curve, double t)
{
    if (!curve || !CrvFinite(t))
        return nullptr;
    return CrvPutRange(curve, curve->start.t, t);
}

GeoCurve* CrvSetRange(GeoCurve* curve, double t0, double t1)
{
    if (!curve || !CrvFinite(t0) || !CrvFinite(t1) || t0 > t1)
        return nullptr;
    return CrvPutRange(curve, t0, t1);
}

GeoCurve* CrvReverse(GeoCurve* curve)
{
    if (!curve)
        return nullptr;
    const double s = curve->start.t, e = curve->end.t;
    switch (curve->type) {
    case CRV_LINE: {
        LineReverse(CrvLine(curve), CrvLine(curve));
        curve->start.t = 1 - e;
        curve->end.t = 1 - s;
        return CrvUpdateBox(curve);
    }
    case CRV_ARC: {
        GeoArc* arc = CrvArc(curve);
        double* seg = arc->seg;
        if (e > 1 + g_geoZeroTol && std::fabs(4 * seg[ARC_B]) > g_geoZeroTol) {
            // P(t) of P0 -> P1 with bulge -1/b equals the old P(2 - t) over all of [0, 2]:
            // its stored part is the old complement reversed, and its complement the old
            // stored part reversed. So the range stays on the circle.
            seg[ARC_B] = -1 / seg[ARC_B];
            return CrvPutRange(curve, 2 - e, 2 - s);
        }
        ArcReverse(seg, seg);
        return CrvPutRange(curve, 1 - std::min(e, 1.0), 1 - s);
    }
    case CRV_PLINE: {
        GeoPline* pl = CrvPline(curve);
        const double last = PlineVertexTotal(pl) - 1;
        PlineReverse(pl);
        return CrvPutRange(curve, last - e, last - s);
    }
    case CRV_CORNER: return curve;
    default: return nullptr;
    }
}
