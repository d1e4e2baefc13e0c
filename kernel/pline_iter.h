// Walking the pieces of a polyline and the segments of a piece (internal).
#pragma once

#include "kernel/geo_mem.h"
#include "kernel/geo_pline.h"
#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>

// Calls f(piece, base) for the first piece and every continuation piece in order; stops
// early when f returns true. Returns whether it stopped. (2-D and 3-D polylines alike.)
template <class P, class F>
bool PlineVisitPieces(const P* pline, F f)
{
    int base = 0;
    if (f(&pline->first, base))
        return true;
    base += std::max(pline->first.count - 1, 0);
    for (GeoListNode* n = LstHead(pline->pieces); n; n = LstTail(n)) {
        const GeoPlinePiece* piece = static_cast<const GeoPlinePiece*>(LstData(n));
        if (f(piece, base))
            return true;
        base += std::max(piece->count - 1, 0);
    }
    return false;
}

// Frees a polyline record of either dimension: its first array, its piece list, itself.
template <class P>
void PlineFreeRecord(P* pline)
{
    if (!pline)
        return;
    PieceFreeVertices(&pline->first);
    LstDestroyWith(pline->pieces, PieceFree);
    MemFree(pline);
}

// Segment i of a piece as five doubles.
inline const double* PieceSeg(const GeoPlinePiece* piece, int i)
{
    return piece->v + 3 * i;
}

// Calls f(seg, i, lo, hi) for each segment of the piece that the global range [a, b]
// touches, with the local sub-range [lo, hi] of that segment; Stride is the doubles per
// vertex (3 in 2-D, 6 in 3-D).
template <int Stride = 3, class F>
void PieceVisitRange(const GeoPlinePiece* piece, double a, double b, int base, F f)
{
    const int nseg = piece->count - 1;
    if (nseg < 1)
        return;
    double e = a - base, g = b - base;
    if (!(g >= 0 && e <= nseg))
        return;
    e = std::max(e, 0.0);
    g = std::min(g, static_cast<double>(nseg));
    const int i0 = std::min(static_cast<int>(std::floor(e)), nseg - 1);
    const int i1 = std::max(static_cast<int>(std::ceil(g)) - 1, i0);
    for (int i = i0; i <= i1; ++i)
        f(piece->v + Stride * i, i, std::max(e - i, 0.0), std::min(g - i, 1.0));
}

// Finds the piece, its base and the segment index holding t (see PlineLocate).
template <class P>
const GeoPlinePiece* PlineLocateIn(const P* pline, double t, int* base, int* index, double* local)
{
    const double z = g_geoZeroTol;
    if (!std::isfinite(t))
        return nullptr;
    const GeoPlinePiece* found = nullptr;
    const GeoPlinePiece* lastWithSegs = nullptr;
    int lastBase = 0;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int b) {
        const int nseg = piece->count - 1;
        if (nseg < 1)
            return false;
        const double f = t - b - z;
        const int i = f < 0 ? 0 : (f >= nseg ? nseg : static_cast<int>(f));
        lastWithSegs = piece;
        lastBase = b;
        if (i < nseg) {
            found = piece;
            *base = b;
            *index = i;
            *local = t - b - i;
        }
        return found != nullptr;
    });
    if (found)
        return found;
    if (!lastWithSegs) {
        // No segment anywhere: a single vertex (or nothing).
        *base = 0;
        *index = 0;
        *local = 0.0;
        return pline->first.count > 0 ? &pline->first : nullptr;
    }
    // Past the last vertex: the last segment runs on a little.
    const int i = lastWithSegs->count - 2;
    const double u = t - lastBase - i;
    if (u > 1 + z)
        return nullptr;
    *base = lastBase;
    *index = i;
    *local = u;
    return lastWithSegs;
}
