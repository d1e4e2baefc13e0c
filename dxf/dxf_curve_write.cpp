// Kernel curves to entity records, and writing them.
#include <cmath>

#include "dxf/dxf_curve.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kRadToDeg = 360 / kTwoPi;
constexpr double kBulgeTol = 1e-5;

int AppendVertex(DxfEntity* polyline, double x, double y, double bulge)
{
    DxfEntity* v = DxfNewVertex(x, y, bulge, 0);
    if (!v || !LstAppend(DxfSubEntities(polyline), v)) {
        DxfFreeEntity(v);
        return 0;
    }
    if (std::fabs(bulge) > kBulgeTol)
        DxfEntitySetInt(polyline, 70, 0, DxfEntityInt(polyline, 70) | 2);
    return 1;
}

// Every vertex of a run but its last, which starts the next run or ends the polyline.
int AddRun(DxfEntity* polyline, const GeoPlinePiece* piece)
{
    for (int i = 0; i + 1 < piece->count; i++)
        if (!AppendVertex(polyline, piece->v[3 * i], piece->v[3 * i + 1], piece->v[3 * i + 2]))
            return 0;
    return 1;
}

DxfEntity* LineBetweenEnds(const GeoCurve* curve)
{
    GeoPt2 p0, p1;
    if (!CrvStartPoint(curve, &p0) || !CrvEndPoint(curve, &p1))
        return nullptr;
    return DxfNewLine(p0.x, p0.y, p1.x, p1.y);
}

}  // namespace

DxfEntity* DxfNewLine(double x0, double y0, double x1, double y1)
{
    DxfEntity* e = DxfNewEntity(DXF_LINE);
    if (e) {
        DxfEntitySetReal(e, 10, 0, x0);
        DxfEntitySetReal(e, 20, 0, y0);
        DxfEntitySetReal(e, 11, 0, x1);
        DxfEntitySetReal(e, 21, 0, y1);
    }
    return e;
}

DxfEntity* DxfNewVertex(double x, double y, double bulge, int flags)
{
    DxfEntity* v = DxfNewEntity(DXF_VERTEX);
    if (v) {
        DxfEntitySetReal(v, 10, 0, x);
        DxfEntitySetReal(v, 20, 0, y);
        DxfEntitySetReal(v, 42, 0, bulge);
        DxfEntitySetInt(v, 70, 0, flags);
    }
    return v;
}

DxfEntity* DxfNewArcOrCircle(const GeoCurve* curve)
{
    GeoPt2 c;
    double r, a0, sweep;
    int dir;
    if (!CrvArcData(curve, &c, &r, &a0, &sweep, &dir))
        return LineBetweenEnds(curve);
    int full = sweep > kTwoPi - g_geoZeroTol;
    DxfEntity* e = DxfNewEntity(full ? DXF_CIRCLE : DXF_ARC);
    if (!e)
        return nullptr;
    DxfEntitySetReal(e, 10, 0, c.x);
    DxfEntitySetReal(e, 20, 0, c.y);
    DxfEntitySetReal(e, 40, 0, r);
    if (!full) {
        double start = dir == 1 ? a0 : a0 - sweep;
        DxfEntitySetReal(e, 50, 0, start * kRadToDeg);
        DxfEntitySetReal(e, 51, 0, (start + sweep) * kRadToDeg);
    }
    return e;
}

int DxfAddVertices(DxfEntity* polyline, const GeoPline* pline)
{
    if (!AddRun(polyline, &pline->first))
        return 0;
    for (GeoListNode* n = LstHead(pline->pieces); n; n = LstTail(n))
        if (!AddRun(polyline, (const GeoPlinePiece*)LstData(n)))
            return 0;
    if (PlineIsClosed(pline))
        return 1;
    GeoPt2 last;
    return PlineLastVertex(pline, &last) && AppendVertex(polyline, last.x, last.y, 0);
}

DxfEntity* DxfNewPolyline(const GeoCurve* curve)
{
    const GeoPline* pline = CrvPline(curve);
    if (!pline)
        return nullptr;
    if (curve->start.t > g_geoZeroTol || curve->end.t < PlineLastSegmentIndex(pline) + 1 - g_geoZeroTol) {
        GeoPline* part = PlineSubRange(pline, curve->start.t, curve->end.t);
        if (!part)
            return nullptr;
        GeoCurve whole = *curve;
        whole.geom = part;
        whole.start.t = 0;
        whole.end.t = PlineLastSegmentIndex(part) + 1;
        DxfEntity* e = DxfNewPolyline(&whole);
        PlineFree(part);
        return e;
    }
    DxfEntity* e = DxfNewEntity(DXF_POLYLINE);
    GeoList* run = LstCreate();
    if (!e || !run || !DxfSetSubEntities(e, run)) {
        LstDestroy(run);
        DxfFreeEntity(e);
        return nullptr;
    }
    if (PlineIsClosed(pline))
        DxfEntitySetInt(e, 70, 0, 1);
    if (!DxfAddVertices(e, pline)) {
        DxfFreeEntity(e);
        return nullptr;
    }
    return e;
}

DxfEntity* DxfCurveToEntity(const GeoCurve* curve)
{
    if (!curve)
        return nullptr;
    switch (curve->type) {
    case CRV_LINE:
        return LineBetweenEnds(curve);
    case CRV_ARC:
        return DxfNewArcOrCircle(curve);
    case CRV_PLINE:
        return DxfNewPolyline(curve);
    default:
        return nullptr;
    }
}

int DxfWriteCurve(DxfFile* file, const GeoCurve* curve, const DxfEntityAttrs* attrs)
{
    if (curve && curve->type == CRV_ARC && ArcIsDegenerate(CrvArc(curve)))
        return 1;
    DxfEntity* e = DxfCurveToEntity(curve);
    if (!e)
        return 0;
    DxfApplyAttrs(e, attrs);
    int ok = DxfWriteEntity(file, e);
    DxfFreeEntity(e);
    return ok;
}
