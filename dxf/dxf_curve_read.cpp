// Entity records to kernel curves. Angles in the file are degrees, in the kernel radians.
#include <cmath>

#include "dxf/dxf_curve.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kDegToRad = kTwoPi / 360;
// Coordinates and radii beyond this are refused: nothing drawn can use them, and drawing
// them step by step would not end.
constexpr double kMaxCoordinate = 1e12;

int Usable(double v) { return std::fabs(v) <= kMaxCoordinate; }

// Every coordinate (codes 10 to 13, 20 to 23) and the radius of an entity is usable.
int UsableEntity(const DxfEntity* e)
{
    for (int k = 0; k < 4; k++)
        if (!Usable(DxfEntityReal(e, 10 + k)) || !Usable(DxfEntityReal(e, 20 + k)))
            return 0;
    return Usable(DxfEntityReal(e, 40));
}

GeoPt2 Corner(const DxfEntity* e, int k) { return GeoPt2{DxfEntityReal(e, 10 + k), DxfEntityReal(e, 20 + k)}; }

int Coincide(const GeoPt2& a, const GeoPt2& b)
{
    return std::fabs(a.x - b.x) <= g_geoPointTol && std::fabs(a.y - b.y) <= g_geoPointTol;
}

GeoPt2 Centre(const DxfEntity* e) { return Corner(e, 0); }

}  // namespace

GeoCurve* DxfLineToCurve(const DxfEntity* entity)
{
    GeoPt2 p0 = Corner(entity, 0), p1 = Corner(entity, 1);
    return CrvNewLine(&p0, &p1);
}

GeoCurve* DxfCircleToCurve(const DxfEntity* entity)
{
    double r = DxfEntityReal(entity, 40);
    GeoPt2 c = Centre(entity);
    return r < 0 ? nullptr : CrvNewCircle(&c, r);
}

GeoCurve* DxfArcToCurve(const DxfEntity* entity)
{
    double r = DxfEntityReal(entity, 40);
    if (r < 0)
        return nullptr;
    double a0 = DxfEntityReal(entity, 50) * kDegToRad;
    double sweep = DxfEntityReal(entity, 51) * kDegToRad - a0;
    if (sweep < 0)
        sweep += kTwoPi;
    GeoPt2 c = Centre(entity);
    return CrvNewArc(&c, r, a0, sweep, 1);
}

// A filled quadrilateral: its outline runs 1, 2, 4, 3 (or 1, 2, 3 when the last two coincide).
GeoCurve* DxfSolidToCurve(const DxfEntity* entity)
{
    GeoPt2 c[4] = {Corner(entity, 0), Corner(entity, 1), Corner(entity, 2), Corner(entity, 3)};
    if (Coincide(c[2], c[3])) {
        GeoPt2 tri[4] = {c[0], c[1], c[2], c[0]};
        return CrvNewPlinePts(tri, 4);
    }
    GeoPt2 quad[5] = {c[0], c[1], c[3], c[2], c[0]};
    return CrvNewPlinePts(quad, 5);
}

// A TRACE stores its corners like a SOLID.
GeoCurve* DxfTraceToCurve(const DxfEntity* entity) { return DxfSolidToCurve(entity); }

// A face is closed: its outline runs 1, 2, 3, 4 and back to 1 (1, 2, 3, 1 when the last two
// coincide), or its closing edge would be missing from the drawing and the engraving.
GeoCurve* DxfFaceToCurve(const DxfEntity* entity)
{
    GeoPt2 c[5] = {Corner(entity, 0), Corner(entity, 1), Corner(entity, 2), Corner(entity, 3), Corner(entity, 0)};
    if (Coincide(c[2], c[3])) {
        c[3] = c[0];
        return CrvNewPlinePts(c, 4);
    }
    return CrvNewPlinePts(c, 5);
}

GeoCurve* DxfVerticesToPolyline(const DxfEntity* polyline)
{
    GeoList* vertices = DxfSubEntities(polyline);
    if (DxfEntityInt(polyline, 75) != 0 || !vertices || vertices->count == 0)
        return nullptr;
    for (GeoListNode* n = LstHead(vertices); n; n = LstTail(n))
        if (!UsableEntity((const DxfEntity*)LstData(n)))
            return nullptr;
    int closed = DxfEntityInt(polyline, 70) & 1;
    int total = vertices->count + closed;
    const DxfEntity* first = (const DxfEntity*)LstFirstData(vertices);
    GeoPt2 p = Corner(first, 0);
    GeoCurve* curve = CrvNewPlineAt(&p, total < DXF_PIECE_VERTICES ? total : DXF_PIECE_VERTICES);
    if (!curve)
        return nullptr;
    GeoPline* pline = CrvPline(curve);
    GeoPlinePiece* piece = &pline->first;
    double bulge = DxfEntityReal(first, 42);
    GeoListNode* n = LstTail(LstHead(vertices));
    for (int k = 1; k < total; k++) {
        const DxfEntity* v = n ? (const DxfEntity*)LstData(n) : first;  // closing: the first again
        if (piece && piece->count == DXF_PIECE_VERTICES) {
            int rest = total - k + 1;
            piece = PlineAddPiece(pline, rest < DXF_PIECE_VERTICES ? rest : DXF_PIECE_VERTICES);
        }
        p = Corner(v, 0);
        if (!piece || !PieceAddVertex(piece, &p, bulge)) {
            CrvFree(curve);
            return nullptr;
        }
        bulge = DxfEntityReal(v, 42);
        n = n ? LstTail(n) : nullptr;
    }
    GeoParam end = {(double)(total - 1), total - 2};
    return CrvSetEnd(curve, &end);
}

GeoCurve* DxfEntityToCurve(const DxfEntity* entity)
{
    if (!entity || !UsableEntity(entity))
        return nullptr;
    switch (entity->type) {
    case DXF_LINE:
    case DXF_3DLINE:
        return DxfLineToCurve(entity);
    case DXF_CIRCLE:
        return DxfCircleToCurve(entity);
    case DXF_ARC:
        return DxfArcToCurve(entity);
    case DXF_TRACE:
        return DxfTraceToCurve(entity);
    case DXF_SOLID:
        return DxfSolidToCurve(entity);
    case DXF_3DFACE:
        return DxfFaceToCurve(entity);
    case DXF_POLYLINE:
        return DxfVerticesToPolyline(entity);
    default:
        return nullptr;
    }
}
