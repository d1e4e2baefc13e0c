#include "model/ent_helpers.h"

#include "kernel/geo_box.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_isx.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "model/pick_region.h"
#include "model/viewport.h"

#include <cmath>

int CurveMidPoint(const GeoCurve* c, CPt2& out)
{
    if (!c)
        return 0;
    const GeoParam mid{(c->start.t + c->end.t) / 2, c->start.span};
    GeoPt2 p;
    if (!CrvEvalAt(c, &mid, &p))
        return 0;
    out = p;
    return 1;
}

int CurveNearestPoint(const GeoCurve* c, const CPt2& p, CPt2& out, const CPt2& q)
{
    GeoPt2 centre;
    double r = 0;
    if (c && c->type == CRV_ARC && CrvArcCenter(c, &centre) && CrvArcRadius(c, &r) && r > 0) {
        GeoPt2 dir;
        GeoPt2 towards;
        GeoSub(&p, &centre, &towards);
        if (!GeoUnit(&towards, &dir)) {
            GeoSub(&q, &centre, &towards);
            if (!GeoUnit(&towards, &dir))
                dir = GeoPt2{1, 0};
            GeoAddScaled(&centre, &dir, r, &out);
            return 1;
        }
        GeoPt2 a, b;
        GeoAddScaled(&centre, &dir, r, &a);
        GeoAddScaled(&centre, &dir, -r, &b);
        out = GeoDist(&b, &q) < GeoDist(&a, &q) ? b : a;
        return 1;
    }
    GeoPt2 s{0, 0}, e{0, 0}, foot;
    CrvStartPoint(c, &s);
    CrvEndPoint(c, &e);
    GeoProjectOnLine(&s, &e, &p, &foot);
    out = foot;
    return 1;
}

int RegionBoxTest(const GeoBox& box, const CPickRegion* region)
{
    if (!region || !region->polygon)
        return 0;
    const GeoBox& pb = region->polygon->box;
    if (!GeoBoxOverlap(&box, &pb))
        return 0;
    if (box.xmin > pb.xmin && box.ymin > pb.ymin && box.xmax < pb.xmax && box.ymax < pb.ymax)
        return 1;
    return region->insideOnly ? 0 : -1;
}

int CurveInRegion(const GeoCurve* c, const CPickRegion* region)
{
    const int byBox = c ? RegionBoxTest(c->box, region) : 0;
    if (byBox >= 0)
        return byBox;
    GeoList* hits = LstCreate();
    if (!hits)
        return 0;
    const int n = CrvIntersect(c, region->polygon, hits);
    LstDestroyWith(hits, MemFreeBlock);
    return n > 0 ? 1 : 0;
}

void DrawPointMarker(CViewport* vp, const CPt2& p, int half, int mode)
{
    if (!vp || !vp->IsPointVisible(p))
        return;
    POINT d;
    vp->WorldToDevice(p, d);
    vp->DrawRectDevice(d.x - half, d.y - half, d.x + half, d.y + half);
    if (mode == VP_ERASE)
        vp->InvalidateDevice(RECT{d.x - half, d.y - half, d.x + half + 1, d.y + half + 1});
}

double BoxPointDistance(const CPt2& p, const GeoBox& box)
{
    const double dx = p.x < box.xmin ? box.xmin - p.x : (p.x > box.xmax ? p.x - box.xmax : 0);
    const double dy = p.y < box.ymin ? box.ymin - p.y : (p.y > box.ymax ? p.y - box.ymax : 0);
    return std::sqrt(dx * dx + dy * dy);
}

int BoxContainsPoint(const CPt2& p, const GeoBox& box)
{
    return p.x >= box.xmin && p.x <= box.xmax && p.y >= box.ymin && p.y <= box.ymax ? 1 : 0;
}

void BoxCenter(const GeoBox& box, CPt2& out)
{
    out = CPt2((box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2);
}
