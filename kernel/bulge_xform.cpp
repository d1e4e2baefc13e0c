/*
 * Transforms segments by mapping their two end points and passing on the bulge. The bulge depends
 * only on the sweep, so moving, turning and scaling leave it unchanged. Both ends are mapped as
 * local copies before ArcSet writes, so src and dst may be the same array.
 */
#include "kernel/geo_bulge.h"

#include "kernel/geo_pt.h"

namespace {

// Maps both end points with op and writes the segment with the given bulge.
template <class Op>
double* ArcSegMapEnds(const double* src, double bulge, double* dst, Op op)
{
    GeoPt2 p0 = ArcP0(src), p1 = ArcP1(src);
    op(&p0);
    op(&p1);
    return ArcSet(&p0, &p1, bulge, dst);
}

}  // namespace

double* ArcSegTranslate(const double* src, const GeoPt2* v, double* dst)
{
    const GeoPt2 d = *v;
    return ArcSegMapEnds(src, src[ARC_B], dst, [&](GeoPt2* p) { GeoAdd(p, &d, p); });
}

double* ArcSegRotateCS(const double* src, const GeoPt2* centre, double c, double s, double* dst)
{
    const GeoPt2 o = *centre;
    return ArcSegMapEnds(src, src[ARC_B], dst, [&](GeoPt2* p) { GeoRotatePtCS(p, &o, c, s, p); });
}

double* ArcSegMirror(const double* src, const GeoPt2* point, const GeoPt2* normal, double* dst)
{
    const GeoPt2 q = *point, n = *normal;
    // A mirror turns counterclockwise into clockwise, so the bulge changes sign.
    return ArcSegMapEnds(src, -src[ARC_B], dst, [&](GeoPt2* p) { GeoMirrorPt(p, &q, &n, p); });
}

double* ArcSegScale(const double* src, const GeoPt2* o, double f, double* dst)
{
    const GeoPt2 off = *o;
    // Points are scaled about the origin and then shifted by o, which is not a fixed centre: (2,
    // 3) with f = 2 and o = (10, 0) goes to (14, 6).
    return ArcSegMapEnds(src, src[ARC_B], dst, [&](GeoPt2* p) {
        GeoScale(p, f, p);
        GeoAdd(p, &off, p);
    });
}
