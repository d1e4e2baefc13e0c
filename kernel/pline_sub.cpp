// Cutting polylines to a range, and reversing them.
#include "kernel/geo_pline.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"

namespace {

// Fills five consecutive doubles from slot 3 * i: start point, bulge and end point. The end point
// lies in the slots of vertex i + 1, so neighbouring writes share a vertex and the later write
// decides its coordinates.
void PieceWriteSeg(GeoPlinePiece* piece, int i, const double* seg)
{
    double* v = piece->v + 3 * i;
    for (int k = 0; k < 5; ++k)
        v[k] = seg[k];
}

// Reverses the vertex order of one array in place and negates every bulge.
void PieceReverse(GeoPlinePiece* piece)
{
    const int n = piece->count;
    double* v = piece->v;
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        std::swap(v[3 * i], v[3 * j]);
        std::swap(v[3 * i + 1], v[3 * j + 1]);
    }
    // A bulge belongs to the segment after its vertex, so n vertices carry n - 1 bulges and the
    // swap ends at n - 2. With four vertices, bulges b0, b1, b2 become -b2, -b1, -b0; the slot of
    // the last vertex is left alone.
    for (int i = 0, j = n - 2; i < j; ++i, --j)
        std::swap(v[3 * i + 2], v[3 * j + 2]);
    for (int i = 0; i < n - 1; ++i)
        v[3 * i + 2] = -v[3 * i + 2];
}

// Swaps the records, array pointers included; no vertex is copied and the list nodes stay where
// they are.
void PieceSwapContents(GeoPlinePiece* a, GeoPlinePiece* b)
{
    std::swap(*a, *b);
}

}  // namespace

// base is the global parameter of the piece's first vertex. For four vertices at base 3 and the
// range 4.25 to 5.5, e = 1.25 and f = 2.5, so i0 = 1, i1 = 2 and three vertices are written:
// segment 1 from 0.25 on, and segment 2 up to 0.5.
GeoPlinePiece* PieceSubRange(const GeoPlinePiece* piece, double a, double b, int base,
                             GeoPlinePiece* target)
{
    const int nseg = piece->count - 1;
    const double e = std::max(a - base, 0.0);
    const double f = std::min(b - base, static_cast<double>(nseg));
    // A range that merely touches an end of the piece gives no part. The negated test also turns
    // away NaN limits.
    if (nseg < 1 || !(e < nseg && f > 0))
        return nullptr;
    const double z = g_geoZeroTol;
    // The tolerance keeps a limit that misses a vertex by rounding from adding a sliver segment;
    // i1 is held at i0 or above, so at least one segment remains.
    const int i0 = std::min(static_cast<int>(e + z), nseg - 1);
    const int i1 = std::max(std::min(static_cast<int>(f - z), nseg - 1), i0);
    const int count = i1 - i0 + 2;
    GeoPlinePiece* out = PieceNew(target, count);
    if (!out)
        return nullptr;
    out->count = count;
    double sub[5];
    if (i0 == i1) {
        PieceWriteSeg(out, 0, ArcSub(PieceSeg(piece, i0), e - i0, f - i0, sub));
        return out;
    }
    PieceWriteSeg(out, 0, ArcSub(PieceSeg(piece, i0), e - i0, 1, sub));
    // Ascending order matters: each whole segment puts the stored start vertex over the end
    // computed by the write before it.
    for (int i = i0 + 1; i < i1; ++i)
        PieceWriteSeg(out, i - i0, PieceSeg(piece, i));
    PieceWriteSeg(out, i1 - i0, ArcSub(PieceSeg(piece, i1), 0, f - i1, sub));
    return out;
}

GeoPline* PlineSubRange(const GeoPline* pline, double a, double b)
{
    GeoPline* out = static_cast<GeoPline*>(MemAlloc(sizeof(GeoPline)));
    if (!out)
        return nullptr;
    // Emptied before anything can fail, because the failure path below hands the record to
    // PlineFree.
    out->first = GeoPlinePiece{nullptr, 0, 0};
    out->pieces = nullptr;
    bool haveFirst = false, failed = false;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int base) {
        if (!haveFirst) {
            haveFirst = PieceSubRange(piece, a, b, base, &out->first) != nullptr;
            return false;
        }
        GeoPlinePiece* part = PieceSubRange(piece, a, b, base, nullptr);
        if (!part) {
            // No part of this piece; running out of memory is told apart by the overlap.
            const int nseg = piece->count - 1;
            // Same overlap test as in PieceSubRange: if it holds, a part was due and the null
            // means failure; otherwise the piece is simply outside the range.
            failed = nseg >= 1 && a - base < nseg && b - base > 0;
            return failed;
        }
        if ((!out->pieces && !(out->pieces = LstCreate())) || !LstAppend(out->pieces, part)) {
            // The list has not taken the part, so freeing the record would not reach it.
            PieceFree(part);
            failed = true;
        }
        return failed;
    });
    if (failed || !haveFirst) {
        PlineFree(out);
        return nullptr;
    }
    return out;
}

void PlineReverse(GeoPline* pline)
{
    // Piece records in order: the first, then the list; their contents swap end for end.
    GeoListNode* back = LstTail(pline->pieces);
    GeoListNode* front = LstHead(pline->pieces);
    const int n = pline->pieces ? pline->pieces->count : 0;
    if (back)
        PieceSwapContents(&pline->first, static_cast<GeoPlinePiece*>(LstData(back)));
    // The first record has already traded places with the last node, so n - 1 nodes remain to be
    // paired from both ends. With n = 4, one swap exchanges nodes 1 and 3 and node 2 stays in the
    // middle.
    for (int k = 0; k < (n - 1) / 2; ++k) {
        back = LstHead(back);
        PieceSwapContents(static_cast<GeoPlinePiece*>(LstData(front)),
                          static_cast<GeoPlinePiece*>(LstData(back)));
        front = LstTail(front);
    }
    PieceReverse(&pline->first);
    for (GeoListNode* node = LstHead(pline->pieces); node; node = LstTail(node))
        PieceReverse(static_cast<GeoPlinePiece*>(LstData(node)));
}
