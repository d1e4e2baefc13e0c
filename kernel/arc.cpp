// Arc records and their constructions.
#include "kernel/geo_arc.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

MemCache s_arcPool = {nullptr, 0, 0};
const double kPi = 3.14159265358979323846;

}  // namespace

GeoArc* ArcAlloc(void)
{
    return static_cast<GeoArc*>(MemCacheGet(&s_arcPool, sizeof(GeoArc)));
}

void ArcFree(void* arc)
{
    MemCachePut(arc, &s_arcPool, nullptr);
}

GeoArc* ArcSetBulge(const GeoPt2* p0, const GeoPt2* p1, double b, GeoArc* out)
{
    ArcSet(p0, p1, b, out->seg);
    out->degenerate = 0;
    return out;
}

double ArcSetCRA(const GeoPt2* centre, double r, double a0, double sweep, int dir, GeoArc* out)
{
    out->degenerate = 0;
    if (std::fabs(r) <= g_geoPointTol) {
        // A point: give it a carrier large enough to have a well-defined centre.
        double g = std::fabs(std::sin(sweep / 2));
        if (g <= 0.01)
            g = 0.01;
        r = (g_geoPointTol / g_geoZeroTol) * 0.05 / g;
        out->degenerate = 1;
    }
    if (sweep >= 2 * kPi - g_geoZeroTol) {
        ArcFromCenterAngles(centre, r, a0, kPi, dir, out->seg);
        return 2.0;
    }
    ArcFromCenterAngles(centre, r, a0, sweep, dir, out->seg);
    return 1.0;
}

GeoArc* ArcNewCRA(const GeoPt2* centre, double r, double a0, double sweep, int dir,
                  GeoParam* end)
{
    GeoArc* arc = ArcAlloc();
    if (!arc)
        return nullptr;
    const double t = ArcSetCRA(centre, r, a0, sweep, dir, arc);
    if (end)
        end->t = t;
    return arc;
}

GeoArc* ArcSetCircle(const GeoPt2* centre, double r, GeoArc* out)
{
    out->degenerate = 0;
    if (std::fabs(r) <= g_geoPointTol) {
        out->degenerate = 1;
        r = (g_geoPointTol / g_geoZeroTol) * 0.1;
    }
    ArcCircleAt(centre, r, out->seg);
    return out;
}

GeoArc* ArcNewCircle(const GeoPt2* centre, double r)
{
    GeoArc* arc = ArcAlloc();
    return arc ? ArcSetCircle(centre, r, arc) : nullptr;
}

GeoArc* ArcSetCircleThrough(const GeoPt2* centre, const GeoPt2* p, GeoArc* out)
{
    if (GeoPtEqual(centre, p))
        return ArcSetCircle(centre, 0.0, out);
    ArcCircleThrough(centre, p, out->seg);
    out->degenerate = 0;
    return out;
}

GeoArc* ArcNewCircleThrough(const GeoPt2* centre, const GeoPt2* p)
{
    GeoArc* arc = ArcAlloc();
    return arc ? ArcSetCircleThrough(centre, p, arc) : nullptr;
}

GeoArc* ArcNew3Pt(const GeoPt2* start, const GeoPt2* mid, const GeoPt2* end)
{
    GeoArc* arc = ArcAlloc();
    if (!arc)
        return nullptr;
    ArcThrough3(start, mid, end, arc->seg);
    arc->degenerate = 0;
    return arc;
}

GeoArc* ArcNewCSE(const GeoPt2* centre, const GeoPt2* start, const GeoPt2* end, int dir)
{
    double seg[5];
    if (!ArcFromCSE(start, end, centre, dir, seg))
        return nullptr;
    GeoArc* arc = ArcAlloc();
    if (!arc)
        return nullptr;
    ArcCopyGeom(seg, arc->seg);
    arc->degenerate = 0;
    return arc;
}

GeoArc* ArcCopyInto(const GeoArc* src, GeoArc* dst)
{
    *dst = *src;
    return dst;
}

GeoArc* ArcCopy(const GeoArc* src)
{
    GeoArc* arc = ArcAlloc();
    return arc ? ArcCopyInto(src, arc) : nullptr;
}

GeoArc* ArcComplementCopy(const GeoArc* src, GeoArc* dst)
{
    double seg[5];
    if (!ArcComplement(src->seg, seg))
        return nullptr;
    ArcCopyGeom(seg, dst->seg);
    dst->degenerate = src->degenerate;
    return dst;
}

GeoArc* ArcReverseCopy(const GeoArc* src, GeoArc* dst)
{
    ArcReverse(src->seg, dst->seg);
    dst->degenerate = src->degenerate;
    return dst;
}

int ArcIsDegenerate(const GeoArc* arc)
{
    return arc->degenerate;
}

GeoPt2* ArcCenterOf(const GeoArc* arc, GeoPt2* out)
{
    return ArcCenter(arc->seg, out);
}

double ArcRadiusOf(const GeoArc* arc)
{
    return arc->degenerate ? 0.0 : ArcRadius(arc->seg);
}

int ArcDirectionOf(const GeoArc* arc)
{
    if (arc->degenerate)
        return 0;
    return arc->seg[ARC_B] > 0 ? 1 : -1;
}
