/*
 * Bounds arc segments by the ends of a parameter range and the points between them where x or y
 * turns back. ArcBoxRange starts the box with the point at a and leaves the rest to ArcBoxExtend,
 * which asks ArcExtremeParams for the turning points of each axis.
 */
#include "kernel/geo_bulge.h"

#include "kernel/geo_box.h"
#include "kernel/geo_solve.h"
#include "kernel/geo_tol.h"

int ArcExtremeParams(const double* seg, int k, double out[2])
{
    double s, w;
    ArcHalfSweepSinCos(seg[ARC_B], &s, &w);
    const double d[2] = {seg[ARC_X1] - seg[ARC_X0], seg[ARC_Y1] - seg[ARC_Y0]};
    const double m[2] = {-d[1], d[0]};
    double roots[2];
    int mults[2];
    // Up to a positive factor the tangent is a quadratic whose coefficients are the start
    // direction, the chord and the end direction. From (1, 0) to (-1, 0) with bulge 1 the y
    // coefficients are 2, 0, -2, so the root is 0.5, the top of the half circle.
    const int n = GeoSolveBernstein2(w * d[k] - s * m[k], d[k], w * d[k] + s * m[k], roots, mults);
    const double z = g_geoZeroTol;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (roots[i] >= -z && roots[i] <= 1 + z)
            out[kept++] = roots[i];
    }
    return kept;
}

GeoBox* ArcBoxRange(const double* seg, double a, double b, GeoBox* box)
{
    GeoPt2 p;
    ArcEval(seg, a, &p, nullptr);
    GeoBoxFromPt(box, &p);
    return ArcBoxExtend(seg, a, b, box);
}

// The point at a is not added, so the box must already hold it.
GeoBox* ArcBoxExtend(const double* seg, double a, double b, GeoBox* box)
{
    GeoPt2 p;
    ArcEval(seg, b, &p, nullptr);
    GeoBoxAddPt(box, &p);
    const double z = g_geoZeroTol;
    for (int k = 0; k < 2; ++k) {
        double e[2];
        const int n = ArcExtremeParams(seg, k, e);
        for (int i = 0; i < n; ++i) {
            if (e[i] >= a - z && e[i] <= b + z) {
                ArcEval(seg, e[i], &p, nullptr);
                GeoBoxAddPt(box, &p);
            }
        }
    }
    return box;
}
