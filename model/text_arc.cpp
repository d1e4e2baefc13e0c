/*
 * Finds the circle through three points and uses it to measure and bound arcs. The sense of an arc
 * is not stored anywhere: it follows from whether the mid point or the end point comes first when
 * turning counter-clockwise from the start.
 */
#include "model/text_arc.h"

#include "kernel/geo_box.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

double Direction(const GeoPt2& centre, const GeoPt2& p)
{
    double a = std::atan2(p.y - centre.y, p.x - centre.x);
    return a < 0 ? a + kTwoPi : a;
}

}  // namespace

int CircleFrom3Points(const GeoPt2& a, const GeoPt2& b, const GeoPt2& c, GeoPt2& centre)
{
    const double bx = b.x - a.x, by = b.y - a.y;
    const double cx = c.x - a.x, cy = c.y - a.y;
    const double cross = bx * cy - by * cx;
    // Written as a negation so that a NaN cross product is refused too.
    if (!(std::fabs(cross) > g_geoZeroTol))
        return 0;
    // Both bisectors: p . (b - a) = |b - a|^2 / 2 and p . (c - a) = |c - a|^2 / 2, p from a.
    const double b2 = (bx * bx + by * by) / 2, c2 = (cx * cx + cy * cy) / 2;
    // Solves the two bisector equations by Cramer's rule. For (0, 0), (2, 0) and (0, 2), cross is
    // 4 and b2 and c2 are 2, giving the centre (1, 1).
    centre.x = a.x + (b2 * cy - c2 * by) / cross;
    centre.y = a.y + (c2 * bx - b2 * cx) / cross;
    return 1;
}

double CcwAngle(const GeoPt2& centre, const GeoPt2& a, const GeoPt2& b)
{
    double d = Direction(centre, b) - Direction(centre, a);
    return d < 0 ? d + kTwoPi : d;
}

void AddArcExtremePoints(const GeoPt2& start, const GeoPt2& mid, const GeoPt2& end, GeoBox& box)
{
    GeoPt2 c;
    if (!CircleFrom3Points(start, mid, end, c))
        return;
    const double r = std::hypot(mid.x - c.x, mid.y - c.y);
    const bool ccw = CcwAngle(c, start, end) > CcwAngle(c, start, mid);
    // A clockwise arc is walked backwards, so e to d is counter-clockwise in both cases.
    double e = Direction(c, ccw ? start : end);
    double d = Direction(c, ccw ? end : start);
    // An arc from 350 to 10 degrees gets d = 370, so k = 4 (360 degrees) lies inside and picks
    // axis 0.
    if (e >= d)
        d += kTwoPi;
    static const double axis[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k * kHalfPi <= d; ++k) {
        if (!(e + g_geoZeroTol < k * kHalfPi))
            continue;
        const GeoPt2 p = {c.x + r * axis[k % 4][0], c.y + r * axis[k % 4][1]};
        GeoBoxAddPt(&box, &p);
    }
}

GeoPt2 QuadMidPoint(const GeoPt2& start, const GeoPt2& control, const GeoPt2& end)
{
    return GeoPt2{0.25 * start.x + 0.5 * control.x + 0.25 * end.x, 0.25 * start.y + 0.5 * control.y + 0.25 * end.y};
}
