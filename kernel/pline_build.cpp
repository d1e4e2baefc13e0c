// Growing polylines and appending to them.
#include "kernel/geo_pline.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/pline_iter.h"

namespace {

// Reverses a two-vertex piece (vertices swapped, bulge negated).
void PieceReverseTwo(GeoPlinePiece* piece)
{
    double* v = piece->v;
    std::swap(v[0], v[3]);
    std::swap(v[1], v[4]);
    v[2] = -v[2];
}

bool PointsWithin(const GeoPt2* a, const GeoPt2* b, double tol)
{
    return GeoDist(a, b) <= tol;
}

}  // namespace

GeoPlinePiece* PieceGrow(GeoPlinePiece* piece, int n)
{
    if (piece->count + n <= piece->capacity)
        return piece;
    const int cap = piece->count + n + 10;
    double* v = static_cast<double*>(MemRealloc(piece->v, (3 * static_cast<size_t>(cap) - 1) * sizeof(double)));
    if (!v)
        return nullptr;
    piece->v = v;
    piece->capacity = cap;
    return piece;
}

void PieceSetVertex(GeoPlinePiece* piece, int i, const GeoPt2* p, double bulge)
{
    double* v = piece->v + 3 * i;
    v[0] = p->x;
    v[1] = p->y;
    if (i < piece->capacity - 1)
        v[2] = bulge;
}

GeoPlinePiece* PieceAddVertex(GeoPlinePiece* piece, const GeoPt2* p, double bulge)
{
    if (!piece || piece->count < 1)
        return nullptr;
    const GeoPt2 q = *p;  // p may point into the array that grows
    if (!PieceGrow(piece, 1))
        return nullptr;
    const int i = piece->count;
    piece->v[3 * (i - 1) + 2] = bulge;
    piece->v[3 * i] = q.x;
    piece->v[3 * i + 1] = q.y;
    ++piece->count;
    return piece;
}

GeoPlinePiece* PieceAddPoint(GeoPlinePiece* piece, const GeoPt2* p)
{
    return PieceAddVertex(piece, p, 0.0);
}

GeoPline* PlineAddPoint(GeoPline* pline, const GeoPt2* p)
{
    return PieceAddPoint(PlineLastPiece(pline), p) ? pline : nullptr;
}

GeoPlinePiece* PieceAddSeg(GeoPlinePiece* piece, const double* seg)
{
    if (!seg)
        return piece;
    const GeoPt2 end = ArcP1(seg);
    return PieceAddVertex(piece, &end, seg[ARC_B]);
}

GeoPlinePiece* PieceAddArc3Pt(GeoPlinePiece* piece, const GeoPt2* mid, const GeoPt2* end)
{
    GeoPt2 last;
    if (!PieceLastVertex(piece, &last))
        return nullptr;
    double seg[5];
    ArcThrough3(&last, mid, end, seg);
    return PieceAddSeg(piece, seg);
}

GeoPline* PlineAddArc3Pt(GeoPline* pline, const GeoPt2* mid, const GeoPt2* end)
{
    return PieceAddArc3Pt(PlineLastPiece(pline), mid, end) ? pline : nullptr;
}

GeoPlinePiece* PieceAddTangentArc(GeoPlinePiece* piece, const double* seg)
{
    const double* last = PieceLastSegment(piece);
    if (!last)
        return nullptr;
    GeoPt2 from = ArcP1(last), dir, to = ArcP0(seg);
    ArcEndDir(last, &dir);
    double arc[5];
    if (!ArcTangentTo(&from, &dir, &to, arc))
        return nullptr;
    return PieceAddSeg(piece, arc);
}

namespace {

// mayReverse: whether a lone two-vertex piece may be turned round; a continuation piece
// may not, since its first vertex is shared with the piece before.
GeoPlinePiece* PieceJoinSegment(GeoPlinePiece* piece, const GeoPt2* start, const GeoPt2* end,
                                double bulge, double tol, bool mayReverse)
{
    GeoPt2 last, first;
    if (!PieceLastVertex(piece, &last))
        return nullptr;
    const bool lastTouches = PointsWithin(&last, start, tol) || PointsWithin(&last, end, tol);
    // A lone segment may be turned round to meet the new one, but not when it meets already.
    if (mayReverse && piece->count == 2 && !lastTouches && PieceFirstVertex(piece, &first) &&
        (PointsWithin(&first, start, tol) || PointsWithin(&first, end, tol))) {
        PieceReverseTwo(piece);
        PieceLastVertex(piece, &last);
    }
    if (PointsWithin(&last, start, tol))
        return PieceAddVertex(piece, end, bulge);
    if (PointsWithin(&last, end, tol))
        return PieceAddVertex(piece, start, -bulge);
    return nullptr;
}

}  // namespace

GeoPlinePiece* PieceAddSegment(GeoPlinePiece* piece, const GeoPt2* start, const GeoPt2* end,
                               double bulge, double tol)
{
    return PieceJoinSegment(piece, start, end, bulge, tol, true);
}

GeoPline* PlineAddSegment(GeoPline* pline, const GeoPt2* start, const GeoPt2* end,
                          double bulge, double tol)
{
    GeoPlinePiece* last = PlineLastPiece(pline);
    const bool lone = last == &pline->first;
    return last && PieceJoinSegment(last, start, end, bulge, tol, lone) ? pline : nullptr;
}

GeoPline* PlineClose(GeoPline* pline)
{
    GeoPt2 first;
    if (!PlineFirstVertex(pline, &first))
        return nullptr;
    return PlineAddPoint(pline, &first);
}

GeoPlinePiece* PlineAddPiece(GeoPline* pline, int capacity)
{
    GeoPt2 last;
    if (!PlineLastVertex(pline, &last))
        return nullptr;
    if (!pline->pieces && !(pline->pieces = LstCreate()))
        return nullptr;
    GeoPlinePiece* piece = PieceNew(nullptr, capacity < 2 ? 2 : capacity);
    if (piece && LstAppend(pline->pieces, piece)) {
        PieceSetVertex(piece, 0, &last, 0.0);
        piece->count = 1;
        return piece;
    }
    PieceFree(piece);
    if (pline->pieces->count == 0) {
        LstDestroy(pline->pieces);
        pline->pieces = nullptr;
    }
    return nullptr;
}
