/*
 * Keeps axis-aligned extents in boxes the caller owns. An extent begins as a point or as the
 * inverted empty box and grows through GeoBoxAddPt, which GeoBoxUnion calls for two corners of the
 * other box. Overlap tests compare bounds axis by axis, with g_geoPointTol unless a tolerance is
 * given.
 */
#include "kernel/geo_box.h"

#include "kernel/geo_tol.h"

#include <cmath>

GeoBox* GeoBoxFromPt(GeoBox* box, const GeoPt2* p)
{
    box->xmin = box->xmax = p->x;
    box->ymin = box->ymax = p->y;
    return box;
}

GeoBox* GeoBoxAddPt(GeoBox* box, const GeoPt2* p)
{
    if (p->x < box->xmin)
        box->xmin = p->x;
    if (p->x > box->xmax)
        box->xmax = p->x;
    if (p->y < box->ymin)
        box->ymin = p->y;
    if (p->y > box->ymax)
        box->ymax = p->y;
    return box;
}

GeoBox* GeoBoxUnion(GeoBox* box, const GeoBox* other)
{
    // other must hold at least one point: the corners of an empty box would stretch box out to
    // 1e99.
    const GeoPt2 lo = {other->xmin, other->ymin};
    const GeoPt2 hi = {other->xmax, other->ymax};
    GeoBoxAddPt(box, &lo);
    return GeoBoxAddPt(box, &hi);
}

GeoBox* GeoBoxCopy(const GeoBox* src, GeoBox* dst)
{
    *dst = *src;
    return dst;
}

double GeoBoxSize(const GeoBox* box)
{
    if (!box)
        return 0.0;
    return (box->xmax - box->xmin) + (box->ymax - box->ymin);
}

GeoBox* GeoBoxFromCenter(GeoBox* box, const GeoPt2* centre, double w, double h)
{
    const double cx = centre ? centre->x : 0.0;
    const double cy = centre ? centre->y : 0.0;
    // The absolute value keeps xmin <= xmax for a negative width: w = -4 about 0 gives -2 to 2.
    const double hw = std::fabs(w) / 2;
    const double hh = std::fabs(h) / 2;
    box->xmin = cx - hw;
    box->xmax = cx + hw;
    box->ymin = cy - hh;
    box->ymax = cy + hh;
    return box;
}

int GeoBoxOverlapTol(const GeoBox* a, const GeoBox* b, double tol)
{
    // With tol 0.5, a range ending at 1 and one starting at 1.5 still overlap, since 1.5 - 0.5 > 1
    // is false.
    if (a->xmin - tol > b->xmax || b->xmin - tol > a->xmax)
        return 0;
    if (a->ymin - tol > b->ymax || b->ymin - tol > a->ymax)
        return 0;
    return 1;
}

int GeoBoxOverlap(const GeoBox* a, const GeoBox* b)
{
    return GeoBoxOverlapTol(a, b, g_geoPointTol);
}

GeoBox* GeoBoxSetEmpty(GeoBox* box)
{
    box->xmin = box->ymin = 1e99;
    box->xmax = box->ymax = -1e99;
    return box;
}
