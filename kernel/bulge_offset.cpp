/*
 * Changes an arc's radius by moving both ends along their radii, which keeps the centre, the sweep
 * and so the bulge. ArcOffsetGeom moves by a signed distance and also shifts straight segments
 * sideways; ArcResize sets a given radius and leaves straight ones as they are.
 */
#include "kernel/geo_bulge.h"

#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

int ArcOffsetGeom(const double* seg, double d, double* out)
{
    const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
    GeoPt2 D;
    GeoSub(&p1, &p0, &D);
    if (GeoIsZero(&D))
        return 0;
    const double b = seg[ARC_B];
    double s, w;
    ArcHalfSweepSinCos(b, &s, &w);
    const double k = d / GeoLen(&D);
    const GeoPt2 q0 = {p0.x + k * (w * D.y - s * D.x), p0.y + k * (-w * D.x - s * D.y)};
    const GeoPt2 q1 = {p1.x + k * (w * D.y + s * D.x), p1.y + k * (-w * D.x + s * D.y)};
    ArcSet(&q0, &q1, b, out);
    // For a positive bulge k * s is d / (2 * radius), so -0.5 means shrunk to the centre, as with
    // radius 5 and d = -5. out has been written either way.
    return k * s > g_geoZeroTol - 0.5 ? 1 : 0;
}

void ArcResize(double* seg, double r)
{
    GeoPt2 c;
    if (!ArcCenter(seg, &c))
        return;
    GeoPt2 ends[2] = {ArcP0(seg), ArcP1(seg)};
    for (GeoPt2& p : ends) {
        GeoPt2 radial;
        GeoSub(&p, &c, &radial);
        GeoPt2 u;
        if (GeoUnit(&radial, &u))
            GeoAddScaled(&c, &u, r, &p);
    }
    ArcSet(&ends[0], &ends[1], seg[ARC_B], seg);
}
