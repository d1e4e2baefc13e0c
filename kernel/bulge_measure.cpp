/*
 * Derives the measures of a bulge segment, such as centre, radius, length, directions and
 * parameter conversions, from its ends and bulge alone. Most formulas rest on the bulge being the
 * tangent of a quarter of the sweep, which gives sines and cosines without calling trigonometric
 * functions. Nearly straight segments are handled apart wherever a formula divides by the bulge.
 */
#include "kernel/geo_bulge.h"

#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

bool ArcIsStraight(double b)
{
    // For a small bulge the sweep is close to 4b, so the tolerance is an angle and does not depend
    // on the chord's length.
    return std::fabs(4 * b) <= g_geoZeroTol;
}

double ArcChord(const double* seg)
{
    return std::hypot(seg[ARC_X1] - seg[ARC_X0], seg[ARC_Y1] - seg[ARC_Y0]);
}

}  // namespace

// Gives the sine and cosine of half the sweep; s takes the sign of b. Bulge 1 gives s = 1 and w =
// 0.
void ArcHalfSweepSinCos(double b, double* s, double* w)
{
    *s = 2 * b / (1 + b * b);
    *w = 1 - *s * b;
}

GeoPt2* ArcCenter(const double* seg, GeoPt2* out)
{
    const double b = seg[ARC_B];
    if (ArcIsStraight(b))
        return nullptr;
    const double dx = seg[ARC_X1] - seg[ARC_X0];
    const double dy = seg[ARC_Y1] - seg[ARC_Y0];
    // k is the centre's signed distance from the chord's middle, in chord lengths, positive to the
    // left. From (1, 0) to (0, 1) with bulge 0.4142, k is 0.5 and the centre is (0, 0).
    const double k = (1 - b * b) / (4 * b);
    return GeoSetPt((seg[ARC_X0] + seg[ARC_X1]) / 2 - k * dy,
                    (seg[ARC_Y0] + seg[ARC_Y1]) / 2 + k * dx, out);
}

// A straight segment answers -1, so callers have to test the result before using it as a length.
double ArcRadius(const double* seg)
{
    const double b = seg[ARC_B];
    if (ArcIsStraight(b))
        return -1.0;
    return ArcChord(seg) * (1 + b * b) / (4 * std::fabs(b));
}

double ArcLengthFull(const double* seg)
{
    const double b = seg[ARC_B];
    const double c = ArcChord(seg);
    if (ArcIsStraight(b))
        return c;
    // Radius times sweep, with the factors of 4 cancelled: chord 2 and bulge 1 give 2 * 2 * 0.785,
    // which is pi.
    return c * (1 + b * b) * std::atan(b) / b;
}

double ArcSagitta(const double* seg)
{
    return ArcChord(seg) * std::fabs(seg[ARC_B]) / 2;
}

double ArcBulgeToSweep(double b)
{
    return 4 * std::atan(b);
}

double ArcHalfBulge(double b)
{
    return b / (std::sqrt(b * b + 1) + 1);
}

double ArcSubBulge(double b, double t0, double t1)
{
    const double u0 = 2 * t0 - 1;
    const double u1 = 2 * t1 - 1;
    const double b2 = b * b;
    // A point at u lies 2 * atan(b * u) from the middle of the arc, and this is the tangent of
    // half the difference of the two arctangents. The range 0 to 1 gives b back; swapped ends give
    // a negated bulge.
    return b * (u1 - u0) / (std::sqrt((b2 * u1 * u1 + 1) * (b2 * u0 * u0 + 1)) + b2 * u0 * u1 + 1);
}

double ArcSubParamToParam(double b, double u, double t0, double t1)
{
    const double g0 = std::sqrt(b * b * (2 * t0 - 1) * (2 * t0 - 1) + 1);
    const double g1 = std::sqrt(b * b * (2 * t1 - 1) * (2 * t1 - 1) + 1);
    const double alpha = (1 - u) / g0;
    const double beta = u / g1;
    // Parameters of a piece do not map linearly to the whole. For b = 1 on [0.5, 1], u = 0.5 gives
    // 0.707, not 0.75, which halves the angle.
    return (t0 * alpha + t1 * beta) / (alpha + beta);
}

double ArcAngleToParam(double phi, double b)
{
    if (ArcIsStraight(b))
        return 0.0;
    const double sh = std::sin(phi / 2);
    const double ch = std::cos(phi / 2);
    // phi is measured from the start and has the sign of the bulge: b = 1 with phi = pi / 2 gives
    // 0.5.
    return sh * (1 + b * b) / (2 * b * (ch + b * sh));
}

GeoPt2* ArcStartDir(const double* seg, GeoPt2* out)
{
    double s, w;
    ArcHalfSweepSinCos(seg[ARC_B], &s, &w);
    const double dx = seg[ARC_X1] - seg[ARC_X0];
    const double dy = seg[ARC_Y1] - seg[ARC_Y0];
    // The chord is turned by half the sweep, to the right for a positive bulge. It keeps the
    // chord's length, so the result is not a unit vector.
    return GeoSetPt(w * dx + s * dy, w * dy - s * dx, out);
}

GeoPt2* ArcEndDir(const double* seg, GeoPt2* out)
{
    double s, w;
    ArcHalfSweepSinCos(seg[ARC_B], &s, &w);
    const double dx = seg[ARC_X1] - seg[ARC_X0];
    const double dy = seg[ARC_Y1] - seg[ARC_Y0];
    return GeoSetPt(w * dx - s * dy, w * dy + s * dx, out);
}

GeoPt2* ArcBulgeVector(const double* seg, GeoPt2* out)
{
    const double c = ArcChord(seg);
    if (c == 0.0)
        return GeoSetPt(0, 0, out);
    // The result points to the side the arc swells to and has length |b|: from (0, 0) to (2, 0)
    // with bulge 0.5 it is (0, -0.5).
    const double k = -seg[ARC_B] / c;
    return GeoSetPt(k * (seg[ARC_Y0] - seg[ARC_Y1]), k * (seg[ARC_X1] - seg[ARC_X0]), out);
}

void ArcGetEnds(const double* seg, GeoPt2* p0, GeoPt2* p1, double* bulge)
{
    if (p0)
        *p0 = ArcP0(seg);
    if (p1)
        *p1 = ArcP1(seg);
    if (bulge)
        *bulge = seg[ARC_B];
}
