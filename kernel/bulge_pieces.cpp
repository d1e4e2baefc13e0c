/*
 * Cuts, reverses and completes segments by computing new ends and a new bulge, without needing a
 * centre or radius.
 */
#include "kernel/geo_bulge.h"

#include "kernel/geo_tol.h"

#include <cmath>

double* ArcSub(const double* seg, double a, double b, double* out)
{
    GeoPt2 p0, p1;
    double bulge;
    ArcSubEnds(seg, a, b, &p0, &p1, &bulge);
    return ArcSet(&p0, &p1, bulge, out);
}

// For bulge 1, the range [0, 0.5] gives the first quarter circle with bulge 0.414. With a > b the
// piece runs backwards and its bulge changes sign.
int ArcSubEnds(const double* seg, double a, double b, GeoPt2* p0, GeoPt2* p1, double* bulge)
{
    const double sub = ArcSubBulge(seg[ARC_B], a, b);
    ArcEval(seg, a, p0, nullptr);
    ArcEval(seg, b, p1, nullptr);
    *bulge = sub;
    return 1;
}

void ArcSplitHalf(const double* seg, double* first, double* second)
{
    const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
    const double half = ArcHalfBulge(seg[ARC_B]);
    GeoPt2 mid;
    ArcEval(seg, 0.5, &mid, nullptr);
    // Everything is computed before the first write, so seg may be the same array as first or
    // second.
    ArcSet(&mid, &p1, half, second);
    ArcSet(&p0, &mid, half, first);
}

double* ArcReverse(const double* src, double* dst)
{
    const GeoPt2 p0 = ArcP0(src), p1 = ArcP1(src);
    return ArcSet(&p1, &p0, -src[ARC_B], dst);
}

double* ArcComplement(const double* src, double* dst)
{
    const double b = src[ARC_B];
    if (std::fabs(4 * b) <= g_geoZeroTol)
        return nullptr;
    const GeoPt2 p0 = ArcP0(src), p1 = ArcP1(src);
    // The rest of the circle goes on in the same direction from end to start, so the sign stays.
    // Bulge 0.5 sweeps about 106 degrees and its complement, bulge 2, about 254.
    return ArcSet(&p1, &p0, 1 / b, dst);
}
