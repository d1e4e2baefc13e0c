// Transforms of polylines, in place over all pieces.
#include "kernel/geo_pline.h"

#include "kernel/geo_pt.h"
#include "kernel/pline_iter.h"

namespace {

// Maps every vertex of the piece with op; negates the bulges when flip is set.
template <class Op>
void PieceMapVertices(GeoPlinePiece* piece, bool flip, Op op)
{
    for (int i = 0; i < piece->count; ++i) {
        double* v = piece->v + 3 * i;
        // op works on a copy, as the same point is both its input and its output.
        GeoPt2 p = {v[0], v[1]};
        op(&p);
        v[0] = p.x;
        v[1] = p.y;
        // The last vertex starts no segment, so its bulge slot is not touched.
        if (flip && i < piece->count - 1)
            v[2] = -v[2];
    }
}

// The visitor hands out const pieces; the cast is allowed because the polyline itself came in as
// non-const. Returning false keeps the walk going through all pieces.
template <class F>
void PlineEachPiece(GeoPline* pline, F f)
{
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int) {
        f(const_cast<GeoPlinePiece*>(piece));
        return false;
    });
}

}  // namespace

void PieceTranslate(GeoPlinePiece* piece, const GeoPt2* v)
{
    // The copy keeps the vector fixed during the loop even if v points into the vertices being
    // moved.
    const GeoPt2 d = *v;
    PieceMapVertices(piece, false, [&](GeoPt2* p) { GeoAdd(p, &d, p); });
}

void PieceRotateCS(GeoPlinePiece* piece, const GeoPt2* centre, double c, double s)
{
    const GeoPt2 o = *centre;
    // No flip: a rotation keeps the direction in which arcs turn.
    PieceMapVertices(piece, false, [&](GeoPt2* p) { GeoRotatePtCS(p, &o, c, s, p); });
}

// Each vertex goes to o + f * (p - o): with centre (1, 1) and f = 2, (3, 1) becomes (5, 1). Bulges
// stay, since uniform scaling changes no sweep angle, and a negative f amounts to a half turn as
// well.
void PieceScale(GeoPlinePiece* piece, const GeoPt2* centre, double f)
{
    const GeoPt2 o = *centre;
    PieceMapVertices(piece, false, [&](GeoPt2* p) {
        GeoPt2 d;
        GeoSub(p, &o, &d);
        GeoAddScaled(&o, &d, f, p);
    });
}

void PieceMirror(GeoPlinePiece* piece, const GeoPt2* point, const GeoPt2* normal)
{
    const GeoPt2 q = *point, n = *normal;
    // A reflection reverses the direction in which arcs turn, so the bulges change sign.
    PieceMapVertices(piece, true, [&](GeoPt2* p) { GeoMirrorPt(p, &q, &n, p); });
}

void PlineTranslate(GeoPline* pline, const GeoPt2* v)
{
    PlineEachPiece(pline, [&](GeoPlinePiece* p) { PieceTranslate(p, v); });
}

void PlineRotateCS(GeoPline* pline, const GeoPt2* centre, double c, double s)
{
    PlineEachPiece(pline, [&](GeoPlinePiece* p) { PieceRotateCS(p, centre, c, s); });
}

void PlineScale(GeoPline* pline, const GeoPt2* centre, double f)
{
    PlineEachPiece(pline, [&](GeoPlinePiece* p) { PieceScale(p, centre, f); });
}

void PlineMirror(GeoPline* pline, const GeoPt2* point, const GeoPt2* normal)
{
    PlineEachPiece(pline, [&](GeoPlinePiece* p) { PieceMirror(p, point, normal); });
}
