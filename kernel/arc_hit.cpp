// Hit test and projection of arc curves.
#include "kernel/geo_arc.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

// Both ends are widened by the tolerance, so a parameter that rounding puts just outside the range
// still counts.
bool InRange(double t, double a, double b)
{
    const double z = g_geoZeroTol;
    return t >= a - z && t <= b + z;
}

// A degenerate arc is its point, at the middle parameter.
int ArcPointHit(const GeoArc* arc, const GeoPt2* q, double m, double* t, double* dist)
{
    GeoPt2 c;
    ArcCenter(arc->seg, &c);
    // The limit m is on |dx| + |dy|, not on the true distance: an offset of (3, 4) fails m = 6
    // although its distance is 5. The negated comparison also refuses NaN.
    if (!(std::fabs(c.x - q->x) + std::fabs(c.y - q->y) <= m))
        return 0;
    if (t)
        *t = 0.5;
    if (dist)
        *dist = GeoDist(&c, q);
    return 1;
}

}  // namespace

int ArcDistanceWithin(const GeoArc* arc, double a, double b, const GeoPt2* q, double m,
                      double* t, double* dist)
{
    if (arc->degenerate)
        return ArcPointHit(arc, q, m, t, dist);
    double tt, dd;
    // A hit on the stored segment ends the search, so the complement is not asked for a nearer
    // one.
    if (ArcDistanceTo(arc->seg, q, m, &tt, &dd) && InRange(tt, a, b)) {
        if (t)
            *t = tt;
        if (dist)
            *dist = dd;
        return 1;
    }
    double comp[5];
    // The complement is a segment of its own with parameters 0 to 1, so 1 is added to get the
    // arc's parameter: local 0.25 becomes 1.25.
    if (b > 1 + g_geoZeroTol && ArcComplement(arc->seg, comp) &&
        ArcDistanceTo(comp, q, m, &tt, &dd) && InRange(tt + 1, a, b)) {
        if (t)
            *t = tt + 1;
        if (dist)
            *dist = dd;
        return 1;
    }
    return 0;
}

// A foot outside [a, b] is not moved to the nearest end; the result is then 0 and *t is left
// alone.
int ArcProject(const GeoArc* arc, double a, double b, const GeoPt2* q, double* t, GeoPt2* foot)
{
    GeoPt2 centre;
    const bool hasCentre = ArcCenter(arc->seg, &centre) != nullptr;
    if (arc->degenerate) {
        *t = 0.5;
        if (foot)
            *foot = centre;
        return 1;
    }
    const double z = g_geoZeroTol;
    bool have1 = false, have2 = false;
    double t1 = 0, t2 = 0;
    GeoPt2 f1 = {0, 0}, f2 = {0, 0};
    if (b <= 1 || a < 1)
        have1 = ArcParamOfPoint(arc->seg, q, &t1, &f1) && InRange(t1, a, b);
    double comp[5];
    if (b > 1 && ArcComplement(arc->seg, comp)) {
        // Local parameter 1 on the complement is the arc's start point again, the place of
        // parameter 0, so a foot there is not taken from this side.
        have2 = ArcParamOfPoint(comp, q, &t2, &f2) && InRange(t2 + 1, a, b) && t2 <= 1 - z;
    }
    if (have1 && have2) {
        // On a tie the foot on the stored segment stays.
        if (GeoDist2(&f2, q) < GeoDist2(&f1, q))
            have1 = false;
        else
            have2 = false;
    }
    if (have1 || have2) {
        *t = have1 ? t1 : t2 + 1;
        if (foot)
            *foot = have1 ? f1 : f2;
        return 1;
    }
    // q on the centre: every point is nearest; take the middle of the range.
    if (hasCentre && GeoPtEqual(&centre, q)) {
        *t = (a + b) / 2;
        if (foot)
            ArcPointTangent(arc, *t, foot, nullptr);
        return 1;
    }
    return 0;
}
