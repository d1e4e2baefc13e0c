// Building polyline curves and taking them apart into segments.
#include "kernel/geo_curve.h"

#include "kernel/curve_internal.h"
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

// One more segment at the end: the range's end moves on by one.
GeoCurve* CrvPlineGrown(GeoCurve* curve)
{
    curve->end.t += 1;
    curve->end.span += 1;
    PlineBoxAddLast(CrvPline(curve), &curve->box);
    return curve;
}

// The share [lo, hi] of segment k that CrvPlineSegment hands out as piece i.
struct SegShare {
    int k;
    double lo, hi;
};

bool CrvPlineShare(const GeoCurve* curve, int i, SegShare* share)
{
    if (i < 0)
        return false;
    const int k = curve->start.span + i;
    if (k > curve->end.span)
        return false;
    share->k = k;
    share->lo = i == 0 ? curve->start.t - curve->start.span : 0.0;
    share->hi = k == curve->end.span ? curve->end.t - curve->end.span : 1.0;
    // A range ending on a vertex leaves nothing of the segment after it.
    return !(i > 0 && share->hi - share->lo <= g_geoZeroTol);
}

}  // namespace

GeoCurve* CrvPlineAddPoint(GeoCurve* curve, const GeoPt2* p)
{
    GeoPline* pl = CrvPline(curve);
    if (!pl || !CrvFinitePt(p) || !PlineAddPoint(pl, p))
        return nullptr;
    return CrvPlineGrown(curve);
}

GeoCurve* CrvPlineAddArc3Pt(GeoCurve* curve, const GeoPt2* mid, const GeoPt2* end)
{
    GeoPline* pl = CrvPline(curve);
    if (!pl || !CrvFinitePt(mid) || !CrvFinitePt(end) || !PlineAddArc3Pt(pl, mid, end))
        return nullptr;
    return CrvPlineGrown(curve);
}

GeoCurve* CrvPlineClose(GeoCurve* curve)
{
    GeoPline* pl = CrvPline(curve);
    if (!pl || !PlineClose(pl))
        return nullptr;
    return CrvPlineGrown(curve);
}

GeoCurve* CrvPlineAddSegment(GeoCurve* curve, const GeoPt2* start, const GeoPt2* end,
                             double bulge, double tol)
{
    GeoPline* pl = CrvPline(curve);
    if (!pl || !CrvFinitePt(start) || !CrvFinitePt(end) || !CrvFinite(bulge))
        return nullptr;
    if (!PlineAddSegment(pl, start, end, bulge, tol))
        return nullptr;
    return CrvPlineGrown(curve);
}

GeoCurve* CrvPlineAddCurve(GeoCurve* curve, const GeoCurve* piece, double tol)
{
    GeoPt2 p0, p1;
    double bulge;
    if (!CrvGetSegment(piece, &p0, &p1, &bulge))
        return nullptr;
    return CrvPlineAddSegment(curve, &p0, &p1, bulge, tol);
}

GeoCurve* CrvPlineSegment(const GeoCurve* curve, int i)
{
    const GeoPline* pl = CrvPline(curve);
    SegShare share;
    if (!pl || !CrvPlineShare(curve, i, &share))
        return nullptr;
    const double* seg = PlineSegmentAt(pl, share.k);
    if (!seg)
        return nullptr;
    const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
    GeoCurve* c;
    if (std::fabs(seg[ARC_B]) <= g_geoZeroTol) {
        c = CrvNewLine(&p0, &p1);
        if (c) {
            c->start = GeoParam{share.lo, 1};
            c->end = GeoParam{share.hi, share.hi < 1 - g_geoZeroTol ? 1 : 2};
        }
    } else {
        c = CrvNewArcBulge(&p0, &p1, seg[ARC_B]);
        if (c) {
            c->start.t = share.lo;
            c->end.t = share.hi;
            CrvFixSpan(c, &c->start);
            CrvFixEndSpan(c, &c->end);
        }
    }
    return CrvUpdateBox(c);
}

GeoList* CrvPlineExplode(const GeoCurve* curve, GeoList* list)
{
    if (!CrvPline(curve))
        return nullptr;
    GeoList* out = list ? list : LstCreate();
    if (!out)
        return nullptr;
    const int keep = out->count;
    SegShare share;
    for (int i = 0; CrvPlineShare(curve, i, &share); ++i) {
        GeoCurve* seg = CrvPlineSegment(curve, i);
        if (!seg || !LstAppend(out, seg)) {
            CrvFree(seg);
            while (out->count > keep) {
                CrvFree(static_cast<GeoCurve*>(LstLastData(out)));
                LstRemoveTail(out);
            }
            if (!list)
                LstDestroy(out);
            return nullptr;
        }
    }
    return out;
}
