// Offsets and transforms of arc curves.
#include "kernel/geo_arc.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_tol.h"

int ArcOffset(const GeoArc* src, double d, GeoArc* dst)
{
    if (src->degenerate) {
        dst->degenerate = 0;
        return ArcOffsetDegenerate(src, d, dst);
    }
    // With radius 5 and a positive bulge, d = -3 leaves radius 2, while d = -5 fails the first
    // test and falls through to the centre point.
    if (ArcOffsetGeom(src->seg, d, dst->seg) && ArcRadius(dst->seg) > g_geoPointTol) {
        dst->degenerate = 0;
        return 1;
    }
    // Collapsed through the centre: what is left is the centre point.
    ArcCopyInto(src, dst);
    // The source segment is kept behind the flag, so its centre can still be read, as ArcPointHit
    // does.
    dst->degenerate = 1;
    return 1;
}

int ArcOffsetDegenerate(const GeoArc* src, double d, GeoArc* dst)
{
    // A positive d moves to the right of travel, which is away from the centre for a positive
    // bulge and towards it for a negative one, so only one sign of d gives a radius above zero.
    const double r = src->seg[ARC_B] > 0 ? d : -d;
    ArcResize(dst->seg, r);
    return r > 0 ? 1 : 0;
}

GeoArc* ArcTranslate(const GeoArc* src, const GeoPt2* v, GeoArc* dst)
{
    ArcSegTranslate(src->seg, v, dst->seg);
    // The flag travels with the segment, whose moved centre is still the point that a degenerate
    // arc stands for.
    dst->degenerate = src->degenerate;
    return dst;
}

GeoArc* ArcScale(const GeoArc* src, const GeoPt2* o, double f, GeoArc* dst)
{
    ArcSegScale(src->seg, o, f, dst->seg);
    dst->degenerate = src->degenerate;
    return dst;
}

GeoArc* ArcRotateCS(const GeoArc* src, const GeoPt2* centre, double c, double s, GeoArc* dst)
{
    ArcSegRotateCS(src->seg, centre, c, s, dst->seg);
    dst->degenerate = src->degenerate;
    return dst;
}

GeoArc* ArcMirror(const GeoArc* src, const GeoPt2* point, const GeoPt2* normal, GeoArc* dst)
{
    ArcSegMirror(src->seg, point, normal, dst->seg);
    dst->degenerate = src->degenerate;
    return dst;
}
