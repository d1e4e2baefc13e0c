#include "kernel/geo_line.h"

#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

int LineDistanceWithin(const GeoLine* line, double a, double b, const GeoPt2* q, double m,
                       double* t, double* dist)
{
    const GeoPt2 p0 = LineP0(line);
    const GeoPt2 D = {line->x1 - line->x0, line->y1 - line->y0};
    if (GeoIsZero(&D)) {
        // No length: a point, hit when q is within m on both axes.
        if (!(std::fabs(q->x - p0.x) <= m && std::fabs(q->y - p0.y) <= m))
            return 0;
        if (t)
            *t = a;
        if (dist)
            *dist = GeoDist(q, &p0);
        return 1;
    }
    // Measure along the minor axis j at the point of the line level with q on axis k.
    const bool kIsY = std::fabs(D.y) >= std::fabs(D.x);
    const double dk = kIsY ? D.y : D.x, dj = kIsY ? D.x : D.y;
    const double qk = kIsY ? q->y - p0.y : q->x - p0.x;
    const double qj = kIsY ? q->x - p0.x : q->y - p0.y;
    const double tt = qk / dk;
    const double slack = m / std::fabs(dk);
    if (!(tt >= a - slack && tt <= b + slack))
        return 0;
    if (t)
        *t = tt;
    const double f = qj - tt * dj;
    if (!(std::fabs(f) <= m))
        return 0;
    if (dist)
        *dist = std::hypot(f, qk - tt * dk);
    return 1;
}
