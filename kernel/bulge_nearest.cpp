/*
 * Finds the foot of a point on a bulge segment and tests its distance. ArcDistanceTo relies on
 * ArcParamOfPoint, so a point whose foot lies beyond the ends is refused, not measured to the
 * nearer end.
 */
#include "kernel/geo_bulge.h"

#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

// After a result of 0, foot is unwritten but *t may have changed.
int ArcParamOfPoint(const double* seg, const GeoPt2* q, double* t, GeoPt2* foot)
{
    const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
    double u, v;
    if (!GeoSegmentCoords(&p0, &p1, q, &u, &v)) {
        *t = 0.0;
        return 0;
    }
    double s, w;
    ArcHalfSweepSinCos(seg[ARC_B], &s, &w);
    const double z = g_geoZeroTol;
    // With bulge 0, C is u and d is u - 0.5, so r = 0.5, f = 1 and t = u, the plain projection on
    // the chord.
    const double C = w * u - s * v;
    const double d = u - 0.5;
    const double delta = C * C - 2 * w * C * d + d * d;
    if (delta < -z)
        return 0;
    const double r = delta > z ? std::sqrt(delta) : 0.0;
    const double f = r + C - d;
    // f vanishes at the centre, which has no single foot, and straight across from the arc's
    // middle, whose foot is on the complement; both are refused. When C vanishes as well, C / f
    // tends to 1 / (1 - w).
    if (std::fabs(f) <= z) {
        GeoPt2 centre;
        const bool atCentre = ArcCenter(seg, &centre) && GeoPtEqual(&centre, q);
        if (std::fabs(C) > z || atCentre) {
            *t = 0.5;
            return 0;
        }
        *t = 1 / (1 - w);
    } else {
        *t = C / f;
    }
    if (!(*t >= -z && *t <= 1 + z))  // also refuses NaN
        return 0;
    if (foot)
        ArcEval(seg, *t, foot, nullptr);
    return 1;
}

int ArcDistanceTo(const double* seg, const GeoPt2* q, double m, double* t, double* dist)
{
    const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
    GeoPt2 foot;
    double tt = 0.0;
    if (GeoPtEqual(&p0, &p1)) {
        // No chord: the segment is its point.
        foot = p0;
    } else if (!ArcParamOfPoint(seg, q, &tt, &foot)) {
        return 0;
    }
    if (!(std::fabs(foot.x - q->x) + std::fabs(foot.y - q->y) <= m))
        return 0;
    if (t)
        *t = tt;
    if (dist)
        *dist = GeoDist(&foot, q);
    return 1;
}
