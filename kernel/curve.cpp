// Curve records: allocation, copies, release and the constructors.
#include "kernel/geo_curve.h"

#include "kernel/curve_internal.h"
#include "kernel/geo_box.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"

#include <cmath>

namespace {

// The pool recycles the curve records alone; the geometry behind them is released by type in
// CrvReleaseGeometry.
MemCache s_curvePool = {nullptr, 0, 0};

}  // namespace

bool CrvFinite(double v)
{
    return std::isfinite(v);
}

// A null point counts as not finite, so the constructors refuse both cases with this one test.
bool CrvFinitePt(const GeoPt2* p)
{
    return p && GeoPtFinite(p);
}

// The type decides whether geom may be cast, so a null curve or one of another type gives null.
// The three accessors below work the same way.
GeoLine* CrvLine(const GeoCurve* curve)
{
    return curve && curve->type == CRV_LINE ? static_cast<GeoLine*>(curve->geom) : nullptr;
}

GeoArc* CrvArc(const GeoCurve* curve)
{
    return curve && curve->type == CRV_ARC ? static_cast<GeoArc*>(curve->geom) : nullptr;
}

GeoPline* CrvPline(const GeoCurve* curve)
{
    return curve && curve->type == CRV_PLINE ? static_cast<GeoPline*>(curve->geom) : nullptr;
}

GeoCorner* CrvCorner(const GeoCurve* curve)
{
    return curve && curve->type == CRV_CORNER ? static_cast<GeoCorner*>(curve->geom) : nullptr;
}

// Sets no fields itself; CrvNew or CrvCopyInto has to fill the record before it is used.
GeoCurve* CrvAlloc(void)
{
    return static_cast<GeoCurve*>(MemCacheGet(&s_curvePool, sizeof(GeoCurve)));
}

GeoCurve* CrvNew(void)
{
    GeoCurve* c = CrvAlloc();
    if (c) {
        c->type = CRV_LINE;
        c->geom = nullptr;
        GeoBoxSetEmpty(&c->box);
        c->start = GeoParam{0, 0};
        c->end = GeoParam{0, 0};
    }
    return c;
}

void CrvReleaseGeometry(int type, void* geom)
{
    switch (type) {
    case CRV_LINE: LineFree(geom); break;
    case CRV_ARC: ArcFree(geom); break;
    case CRV_PLINE: PlineFree(geom); break;
    case CRV_CORNER: MemFree(geom); break;
    default: break;  // unknown geometry is not ours to release
    }
}

// Takes ownership of geom and releases it if no record can be had, so callers can nest a geometry
// constructor in the call. A null from that constructor comes straight back as null.
GeoCurve* CrvWrap(int type, void* geom)
{
    if (!geom)
        return nullptr;
    GeoCurve* c = CrvNew();
    if (!c) {
        CrvReleaseGeometry(type, geom);
        return nullptr;
    }
    c->type = type;
    c->geom = geom;
    return c;
}

void CrvFreeGeometry(GeoCurve* curve)
{
    if (!curve)
        return;
    CrvReleaseGeometry(curve->type, curve->geom);
    // Only types released above lose their pointer; geometry of an unknown type stays attached
    // because it was not freed.
    if (curve->type == CRV_LINE || curve->type == CRV_ARC || curve->type == CRV_PLINE ||
        curve->type == CRV_CORNER)
        curve->geom = nullptr;
}

void CrvFree(GeoCurve* curve)
{
    if (!curve)
        return;
    // The geometry goes first, since the record holds the only type and pointer by which it can be
    // found.
    CrvFreeGeometry(curve);
    MemCachePut(curve, &s_curvePool, nullptr);
}

void CrvFreeItem(void* curve)
{
    CrvFree(static_cast<GeoCurve*>(curve));
}

// The old dst->geom is overwritten without release, so dst must not own geometry. On failure dst
// is unchanged, because its fields are set only once the copy exists.
GeoCurve* CrvCopyInto(const GeoCurve* src, GeoCurve* dst)
{
    void* geom = nullptr;
    switch (src->type) {
    case CRV_LINE: geom = LineCopy(static_cast<const GeoLine*>(src->geom)); break;
    case CRV_ARC: geom = ArcCopy(static_cast<const GeoArc*>(src->geom)); break;
    case CRV_PLINE: geom = PlineCopy(static_cast<const GeoPline*>(src->geom)); break;
    default: return nullptr;  // corners and unknown types are never copied
    }
    if (!geom)
        return nullptr;
    dst->type = src->type;
    dst->geom = geom;
    dst->box = src->box;
    dst->start = src->start;
    dst->end = src->end;
    return dst;
}

GeoCurve* CrvCopy(const GeoCurve* curve)
{
    if (!curve)
        return nullptr;
    GeoCurve* c = CrvAlloc();
    if (c && !CrvCopyInto(curve, c)) {
        // The record goes straight back to the pool: its geom was never set, and CrvFree would try
        // to release it.
        MemCachePut(c, &s_curvePool, nullptr);
        c = nullptr;
    }
    return c;
}

GeoCurve* CrvNewLine(const GeoPt2* p0, const GeoPt2* p1)
{
    if (!CrvFinitePt(p0) || !CrvFinitePt(p1))
        return nullptr;
    GeoCurve* c = CrvWrap(CRV_LINE, LineNew(p0, p1));
    if (!c)
        return nullptr;
    c->start = GeoParam{0, 1};
    c->end = GeoParam{1, 2};
    return CrvUpdateBox(c);
}

// An endT of 1 stops at the end of the stored segment, and 2 runs on through the complement for a
// whole circle. A null curve passes through, so a failure in the nested constructors comes out as
// null.
GeoCurve* CrvFinishArc(GeoCurve* curve, double endT)
{
    if (!curve)
        return nullptr;
    curve->start = GeoParam{0, 0};
    curve->end.t = endT;
    // end.t has to be set first, since this call is given that end parameter to complete.
    CrvFixEndSpan(curve, &curve->end);
    return CrvUpdateBox(curve);
}

GeoCurve* CrvNewArc(const GeoPt2* centre, double radius, double startAngle, double sweep,
                    int dir)
{
    if (!CrvFinitePt(centre) || !CrvFinite(radius) || !CrvFinite(startAngle) || !CrvFinite(sweep))
        return nullptr;
    GeoParam end = {1, 0};
    // end goes in by address so that ArcNewCRA can set the final parameter; only its t is passed
    // on.
    GeoCurve* c = CrvWrap(CRV_ARC, ArcNewCRA(centre, radius, startAngle, sweep, dir, &end));
    return CrvFinishArc(c, end.t);
}

GeoCurve* CrvNewArcBulge(const GeoPt2* p0, const GeoPt2* p1, double bulge)
{
    if (!CrvFinitePt(p0) || !CrvFinitePt(p1) || !CrvFinite(bulge))
        return nullptr;
    GeoArc* arc = ArcAlloc();
    // A failed allocation skips this and reaches CrvWrap as null, which returns null in turn.
    if (arc)
        ArcSetBulge(p0, p1, bulge, arc);
    return CrvFinishArc(CrvWrap(CRV_ARC, arc), 1.0);
}

GeoCurve* CrvNewArc3Pt(const GeoPt2* start, const GeoPt2* mid, const GeoPt2* end)
{
    if (!CrvFinitePt(start) || !CrvFinitePt(mid) || !CrvFinitePt(end))
        return nullptr;
    return CrvFinishArc(CrvWrap(CRV_ARC, ArcNew3Pt(start, mid, end)), 1.0);
}

GeoCurve* CrvNewCircle(const GeoPt2* centre, double radius)
{
    if (!CrvFinitePt(centre) || !CrvFinite(radius))
        return nullptr;
    return CrvFinishArc(CrvWrap(CRV_ARC, ArcNewCircle(centre, radius)), 2.0);
}

GeoCurve* CrvNewCircleThrough(const GeoPt2* centre, const GeoPt2* p)
{
    if (!CrvFinitePt(centre) || !CrvFinitePt(p))
        return nullptr;
    return CrvFinishArc(CrvWrap(CRV_ARC, ArcNewCircleThrough(centre, p)), 2.0);
}

GeoCurve* CrvNewArcCSE(const GeoPt2* centre, const GeoPt2* start, const GeoPt2* end, int dir)
{
    if (!CrvFinitePt(centre) || !CrvFinitePt(start) || !CrvFinitePt(end))
        return nullptr;
    // Equal ends have no chord to carry a bulge, so they stand for the whole circle, and dir plays
    // no part.
    if (GeoPtEqual(start, end))
        return CrvNewCircleThrough(centre, start);
    return CrvFinishArc(CrvWrap(CRV_ARC, ArcNewCSE(centre, start, end, dir)), 1.0);
}

GeoCurve* CrvNewPline(int capacity, int count)
{
    GeoCurve* c = CrvWrap(CRV_PLINE, PlineNew(capacity, count));
    if (c) {
        c->start = GeoParam{0, 0};
        // t advances by one for each segment: four vertices end at t = 3, and the second value is
        // 2, the last segment counted from 0.
        c->end = GeoParam{static_cast<double>(count - 1), count - 2};
    }
    return c;
}

GeoCurve* CrvNewPlinePts(const GeoPt2* pts, int n)
{
    if (n < 1)
        return nullptr;
    // The points are checked before anything is allocated, so a refusal has nothing to undo.
    for (int i = 0; i < n; ++i) {
        if (!CrvFinitePt(&pts[i]))
            return nullptr;
    }
    GeoCurve* c = CrvWrap(CRV_PLINE, PlineNewPts(pts, n));
    // Five points give the range 0 to 4.
    return c ? CrvPutRange(c, 0, n - 1) : nullptr;
}

GeoCurve* CrvNewPlineAt(const GeoPt2* p, int capacity)
{
    if (!CrvFinitePt(p))
        return nullptr;
    // A capacity below 1 is raised, because the first vertex is stored right away.
    GeoCurve* c = CrvNewPline(capacity < 1 ? 1 : capacity, 1);
    if (!c)
        return nullptr;
    PieceSetVertex(&CrvPline(c)->first, 0, p, 0.0);
    // CrvNewPline leaves the box empty as CrvNew set it, so it is started from the single point
    // here.
    GeoBoxFromPt(&c->box, p);
    return c;
}

GeoCurve* CrvStartPline(const GeoPt2* p)
{
    return CrvNewPlineAt(p, 10);
}
