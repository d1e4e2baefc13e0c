// Arc queries and the one-segment form of a curve's used range.
#include "kernel/geo_curve.h"

#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>

int CrvArcRadius(const GeoCurve* curve, double* out)
{
    const GeoArc* arc = CrvArc(curve);
    if (!arc)
        return 0;
    if (arc->degenerate)
        *out = 0.0;
    else if (std::fabs(arc->seg[2]) <= g_geoZeroTol / 4)
        *out = -1.0;
    else
        *out = ArcRadiusOf(arc);
    return 1;
}

int CrvArcCenter(const GeoCurve* curve, GeoPt2* out)
{
    const GeoArc* arc = CrvArc(curve);
    return arc && ArcCenterOf(arc, out) ? 1 : 0;
}

int CrvArcDirection(const GeoCurve* curve, int* out)
{
    const GeoArc* arc = CrvArc(curve);
    if (!arc)
        return 0;
    *out = ArcDirectionOf(arc);
    return 1;
}

int CrvArcStartAngle(const GeoCurve* curve, double* out)
{
    const GeoArc* arc = CrvArc(curve);
    GeoPt2 c, p;
    if (!arc || !ArcCenterOf(arc, &c))
        return 0;
    // Clamped here, not in the record: a query leaves the curve as it is.
    ArcPointTangent(arc, std::min(curve->start.t, 2.0), &p, nullptr);
    *out = GeoAngle(p.y - c.y, p.x - c.x);
    return 1;
}

int CrvArcSweep(const GeoCurve* curve, double* out)
{
    const GeoArc* arc = CrvArc(curve);
    if (!arc)
        return 0;
    *out = ArcSweepOf(arc, curve->start.t, curve->end.t);
    return 1;
}

int CrvArcData(const GeoCurve* curve, GeoPt2* centre, double* radius, double* startAngle,
               double* sweep, int* dir)
{
    if (!CrvArc(curve))
        return 0;
    if (centre && !CrvArcCenter(curve, centre))
        return 0;
    if (radius && !CrvArcRadius(curve, radius))
        return 0;
    if (dir && !CrvArcDirection(curve, dir))
        return 0;
    if (startAngle && !CrvArcStartAngle(curve, startAngle))
        return 0;
    if (sweep && !CrvArcSweep(curve, sweep))
        return 0;
    return 1;
}

int CrvGetSegment(const GeoCurve* curve, GeoPt2* p0, GeoPt2* p1, double* bulge)
{
    if (!curve)
        return 0;
    const double a = curve->start.t, b = curve->end.t;
    switch (curve->type) {
    case CRV_LINE: return LineGetSegment(CrvLine(curve), a, b, p0, p1, bulge);
    case CRV_ARC: return ArcGetSegment(CrvArc(curve), a, b, p0, p1, bulge);
    default: return 0;
    }
}
