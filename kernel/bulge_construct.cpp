/*
 * Builds bulge segments from centres, angles, points or tangents. A segment is two end points and
 * a bulge, the tangent of a quarter of the sweep, positive for counterclockwise. The builders
 * write through ArcSet, and ArcFromCSE gets there by finding a middle point for ArcThrough3.
 * GeoCircleCenterTangent stands apart and yields only a centre.
 */
#include "kernel/geo_bulge.h"

#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

double* ArcSet(const GeoPt2* p0, const GeoPt2* p1, double b, double* out)
{
    const GeoPt2 a = *p0, e = *p1;  // p0 or p1 may point into out
    out[ARC_X0] = a.x;
    out[ARC_Y0] = a.y;
    out[ARC_B] = b;
    out[ARC_X1] = e.x;
    out[ARC_Y1] = e.y;
    return out;
}

double* ArcCopyGeom(const double* src, double* dst)
{
    if (!src || !dst)
        return nullptr;
    for (int i = 0; i < ARC_SEG_DOUBLES; ++i)
        dst[i] = src[i];
    return dst;
}

double* ArcCircleAt(const GeoPt2* centre, double r, double* out)
{
    const GeoPt2 p0 = {centre->x + r, centre->y};
    const GeoPt2 p1 = {centre->x - r, centre->y};
    // Half a circle is stored. The complement of bulge 1 has bulge 1 too and is the other half.
    return ArcSet(&p0, &p1, 1.0, out);
}

double* ArcCircleThrough(const GeoPt2* centre, const GeoPt2* p, double* out)
{
    const GeoPt2 p1 = {2 * centre->x - p->x, 2 * centre->y - p->y};
    return ArcSet(p, &p1, 1.0, out);
}

double* ArcFromCenterAngles(const GeoPt2* centre, double r, double a0, double sweep, int dir,
                            double* out)
{
    const double a1 = dir == 1 ? a0 + sweep : a0 - sweep;
    // A quarter turn gives tan(pi / 8), about 0.414. The tangent grows without bound as the sweep
    // nears a whole turn, so one segment cannot hold a full circle.
    const double b = dir == 1 ? std::tan(sweep / 4) : -std::tan(sweep / 4);
    const GeoPt2 p0 = {centre->x + r * std::cos(a0), centre->y + r * std::sin(a0)};
    const GeoPt2 p1 = {centre->x + r * std::cos(a1), centre->y + r * std::sin(a1)};
    return ArcSet(&p0, &p1, b, out);
}

double* ArcThrough3(const GeoPt2* start, const GeoPt2* mid, const GeoPt2* end, double* out)
{
    double u = 0, v = 0, b = 0;
    if (GeoSegmentCoords(start, end, mid, &u, &v) && std::fabs(v) > g_geoZeroTol) {
        // u and v place the middle point along and across the chord, in chord lengths. With u =
        // 0.5 and v = -0.5, k is 0, root is 0.5 and the bulge is 1, a half circle.
        const double k = u * (1 - u) - v * v;
        const double root = std::sqrt(v * v + k * k);
        // Same value as -v / (root + k), without the cancellation when k < 0.
        b = k >= 0 ? -v / (root + k) : -(root - k) / v;
    }
    return ArcSet(start, end, b, out);
}

double* ArcTangentTo(const GeoPt2* start, const GeoPt2* tangent, const GeoPt2* end, double* out)
{
    GeoPt2 d;
    GeoSub(end, start, &d);
    const GeoPt2 T = *tangent;
    // The plain chord is written first, so out holds a straight segment even when the result is
    // null.
    ArcSet(start, end, 0.0, out);
    if (GeoIsZero(&d) || GeoIsZero(&T))
        return nullptr;
    const double c = GeoLen(&d);
    const double lt = GeoLen(&T);
    const double den = c * lt + GeoDot(&d, &T);
    // A tangent pointing back along the chord would need a whole turn.
    if (den <= g_geoZeroTol * c * lt)
        return nullptr;
    // The angle between tangent and chord is half the sweep, so the tangent of half that angle is
    // the bulge: d = (2, 0) and T = (0, -1) give 2 / 2 = 1.
    out[ARC_B] = -GeoCross(&d, &T) / den;
    return out;
}

double* ArcFromCSE(const GeoPt2* start, const GeoPt2* end, const GeoPt2* centre, int dir,
                   double* out)
{
    GeoPt2 a, e;
    GeoSub(start, centre, &a);
    GeoSub(end, centre, &e);
    // Compared as lengths, not squared lengths, so large radii are not refused by rounding.
    if (std::fabs(GeoLen(&a) - GeoLen(&e)) > g_geoPointTol)
        return nullptr;
    const double la2 = GeoLen2(&a);
    const double k = la2 + GeoDot(&a, &e);
    GeoPt2 mid;
    // Ends opposite each other make a + e vanish, so the middle point comes from a turned by a
    // quarter turn instead.
    if (la2 * g_geoZeroTol >= std::fabs(k)) {
        if (dir == 1)
            GeoSetPt(centre->x - a.y, centre->y + a.x, &mid);
        else
            GeoSetPt(centre->x + a.y, centre->y - a.x, &mid);
    } else {
        // The squared length of a + e is 2k, so f stretches the sum to the radius.
        double f = std::sqrt(la2 / (2 * k));
        // The sign flips when dir asks for the longer way round. About (0, 0) from (1, 0) to (0,
        // 1), dir 1 gives a middle point near (0.71, 0.71), the other direction its opposite.
        if ((dir == 1) != (GeoCross(&a, &e) > 0))
            f = -f;
        GeoSetPt(centre->x + f * (a.x + e.x), centre->y + f * (a.y + e.y), &mid);
    }
    return ArcThrough3(start, &mid, end, out);
}

double* ArcCornerJoin(const GeoPt2* p, double d, const GeoPt2* dir1, const GeoPt2* dir2,
                      double* out)
{
    GeoPt2 u1, u2;
    if (!GeoUnit(dir1, &u1) || !GeoUnit(dir2, &u2))
        return nullptr;
    const GeoPt2 p0 = {p->x + d * u1.y, p->y - d * u1.x};
    const GeoPt2 p1 = {p->x + d * u2.y, p->y - d * u2.x};
    const double X = GeoCross(&u1, &u2);
    const double Y = GeoDot(&u1, &u2);
    double b;
    // Both forms give the tangent of a quarter of the angle from u1 to u2. The first would end in
    // 0 / 0 at a full reversal, where the second gives 1 or -1, a half circle.
    if (Y >= 0)
        b = X / (std::sqrt(2 * (1 + Y)) + 1 + Y);
    else
        b = std::copysign(1.0, X) * (std::sqrt(2 * (1 - Y)) - std::fabs(X)) / (1 - Y);
    return ArcSet(&p0, &p1, b, out);
}

int GeoCircleCenterTangent(const GeoPt2* p, const GeoPt2* T, const GeoPt2* q, GeoPt2* out)
{
    GeoPt2 e;
    GeoSub(q, p, &e);
    if (GeoIsZero(&e) || GeoIsZero(T))
        return 0;
    const double le2 = GeoLen2(&e);
    const double E = le2 * GeoLen2(T);
    const double k = GeoDot(&e, T);
    const double g = 2 * (E - k * k);
    // g is zero when q lies on the tangent line, where no finite centre exists. For p = (0, 0), T
    // = (1, 0), q = (0, 2): E = 4, k = 0, g = 8 and the centre is (0, 1).
    if (std::fabs(g) <= g_geoZeroTol)
        return 0;
    GeoSetPt(p->x + e.x * (E / g) - T->x * (le2 * k / g),
             p->y + e.y * (E / g) - T->y * (le2 * k / g), out);
    return 1;
}
