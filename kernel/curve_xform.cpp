// Transforms through the curve record, in place.
#include "kernel/geo_curve.h"

#include "kernel/curve_internal.h"
#include "kernel/geo_pt.h"

#include <cmath>

namespace {

// Applies the per-type transform and refreshes the box; corners stay as they are.
template <class L, class A, class P>
GeoCurve* CrvApply(GeoCurve* curve, L line, A arc, P pline)
{
    if (!curve)
        return nullptr;
    switch (curve->type) {
    case CRV_LINE: line(CrvLine(curve)); break;
    case CRV_ARC: arc(CrvArc(curve)); break;
    case CRV_PLINE: pline(CrvPline(curve)); break;
    case CRV_CORNER: return curve;
    default: return nullptr;
    }
    return CrvUpdateBox(curve);
}

}  // namespace

GeoCurve* CrvTranslate(GeoCurve* curve, const GeoPt2* v)
{
    if (!CrvFinitePt(v))
        return nullptr;
    return CrvApply(
        curve, [&](GeoLine* l) { LineTranslate(l, v, l); }, [&](GeoArc* a) { ArcTranslate(a, v, a); },
        [&](GeoPline* p) { PlineTranslate(p, v); });
}

GeoCurve* CrvRotateCS(GeoCurve* curve, const GeoPt2* centre, double c, double s)
{
    if (!CrvFinitePt(centre) || !CrvFinite(c) || !CrvFinite(s))
        return nullptr;
    return CrvApply(
        curve, [&](GeoLine* l) { LineRotateCS(l, centre, c, s, l); },
        [&](GeoArc* a) { ArcRotateCS(a, centre, c, s, a); },
        [&](GeoPline* p) { PlineRotateCS(p, centre, c, s); });
}

GeoCurve* CrvRotate(GeoCurve* curve, const GeoPt2* centre, double angle)
{
    return CrvRotateCS(curve, centre, std::cos(angle), std::sin(angle));
}

GeoCurve* CrvScale(GeoCurve* curve, const GeoPt2* centre, double factor)
{
    if (!CrvFinitePt(centre) || !CrvFinite(factor))
        return nullptr;
    const GeoPt2 o = {(1 - factor) * centre->x, (1 - factor) * centre->y};
    return CrvApply(
        curve, [&](GeoLine* l) { LineScale(l, &o, factor, l); },
        [&](GeoArc* a) { ArcScale(a, &o, factor, a); },
        [&](GeoPline* p) { PlineScale(p, centre, factor); });
}

GeoCurve* CrvMirrorNormal(GeoCurve* curve, const GeoPt2* point, const GeoPt2* normal)
{
    if (!CrvFinitePt(point) || !CrvFinitePt(normal))
        return nullptr;
    return CrvApply(
        curve, [&](GeoLine* l) { LineMirror(l, point, normal, l); },
        [&](GeoArc* a) { ArcMirror(a, point, normal, a); },
        [&](GeoPline* p) { PlineMirror(p, point, normal); });
}

GeoCurve* CrvMirrorLine(GeoCurve* curve, const GeoPt2* p0, const GeoPt2* p1)
{
    const GeoPt2 raw = {p1->y - p0->y, p0->x - p1->x};
    GeoPt2 n;
    // No line to mirror in: leave the curve alone rather than flip its bulges.
    if (!GeoUnit(&raw, &n))
        return curve;
    return CrvMirrorNormal(curve, p0, &n);
}
