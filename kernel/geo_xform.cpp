/*
 * Builds, combines and applies 2D affine maps held as six doubles in row order. The builders work
 * out their coefficients and pass them to one setter, which fills the caller's record and returns
 * it, so calls can be nested. Composition multiplies in "first a, then b" order; the in-place
 * forms go through a local result.
 */
#include "kernel/geo_xform.h"

#include "kernel/geo_pt.h"

#include <cmath>

namespace {

GeoXform* XfSet(double m0, double m1, double m2, double m3, double m4, double m5,
                GeoXform* out)
{
    out->m[0] = m0;
    out->m[1] = m1;
    out->m[2] = m2;
    out->m[3] = m3;
    out->m[4] = m4;
    out->m[5] = m5;
    return out;
}

}  // namespace

GeoXform* XfTranslate(const GeoPt2* v, GeoXform* out)
{
    return XfSet(1, 0, v->x, 0, 1, v->y, out);
}

GeoXform* XfRotateCS(const GeoPt2* centre, double c, double s, GeoXform* out)
{
    const double cx = centre->x;
    const double cy = centre->y;
    // The last column is centre minus the rotated centre, which keeps the centre fixed. c and s
    // are used as given, so they must be a true cosine and sine or the map also scales.
    return XfSet(c, -s, cx - c * cx + s * cy, s, c, cy - s * cx - c * cy, out);
}

GeoXform* XfRotate(const GeoPt2* centre, double angle, GeoXform* out)
{
    return XfRotateCS(centre, std::cos(angle), std::sin(angle), out);
}

GeoXform* XfScaleXY(const GeoPt2* centre, double sx, double sy, GeoXform* out)
{
    // The offset pins the centre: sx = 2 about x = 3 gives -3, so 3 stays 3 and 5 becomes 7.
    return XfSet(sx, 0, (1 - sx) * centre->x, 0, sy, (1 - sy) * centre->y, out);
}

GeoXform* XfMirror(const GeoPt2* p, const GeoPt2* n, GeoXform* out)
{
    const double nx = n->x;
    const double ny = n->y;
    const double d = 2 * (p->x * nx + p->y * ny);
    return XfSet(1 - 2 * nx * nx, -2 * nx * ny, d * nx, -2 * nx * ny, 1 - 2 * ny * ny, d * ny,
                 out);
}

GeoXform* XfMirrorLine(const GeoPt2* p0, const GeoPt2* p1, GeoXform* out)
{
    const GeoPt2 raw = {p1->y - p0->y, p0->x - p1->x};
    GeoPt2 n = {0.0, 0.0};
    // n starts at zero because a zero normal turns XfMirror into the identity.
    GeoUnit(&raw, &n);
    const GeoPt2 p = *p0;
    return XfMirror(&p, &n, out);
}

GeoXform* XfMul(GeoXform* out, const GeoXform* a, const GeoXform* b)
{
    const double* A = a->m;
    const double* B = b->m;
    return XfSet(B[0] * A[0] + B[1] * A[3], B[0] * A[1] + B[1] * A[4],
                 B[0] * A[2] + B[1] * A[5] + B[2], B[3] * A[0] + B[4] * A[3],
                 B[3] * A[1] + B[4] * A[4], B[3] * A[2] + B[4] * A[5] + B[5], out);
}

GeoXform* XfCompose(const GeoXform* a, const GeoXform* b, GeoXform* out)
{
    GeoXform t;
    // The local result meets XfMul's no-alias rule even when out is a or b.
    XfMul(&t, a, b);
    return XfCopy(&t, out);
}

GeoXform* XfThenInto1(GeoXform* a, const GeoXform* b)
{
    return XfCompose(a, b, a);
}

GeoXform* XfThenInto2(const GeoXform* a, GeoXform* b)
{
    return XfCompose(a, b, b);
}

GeoPt2* XfApplyVec(const GeoPt2* v, const GeoXform* m, GeoPt2* out)
{
    const double* M = m->m;
    return GeoSetPt(M[0] * v->x + M[1] * v->y, M[3] * v->x + M[4] * v->y, out);
}

GeoPt2* XfApplyPt(const GeoPt2* p, const GeoXform* m, GeoPt2* out)
{
    const double* M = m->m;
    // Both coordinates are computed before the call, so out may be p itself.
    return GeoSetPt(M[0] * p->x + M[1] * p->y + M[2], M[3] * p->x + M[4] * p->y + M[5], out);
}

GeoXform* XfCopy(const GeoXform* src, GeoXform* dst)
{
    *dst = *src;
    return dst;
}

GeoXform* XfIdentity(GeoXform* out)
{
    return XfSet(1, 0, 0, 0, 1, 0, out);
}
