// Walking the pieces of a polyline and the segments of a piece (internal).
#pragma once

#include "kernel/geo_pline.h"

#include <algorithm>
#include <cmath>

// Calls f(piece, base) for the first piece and every continuation piece in order; stops
// early when f returns true. Returns whether it stopped.
template <class F>
bool PlineVisitPieces(const GeoPline* pline, F f)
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

// Segment i of a piece as five doubles.
inline const double* PieceSeg(const GeoPlinePiece* piece, int i)
{
    return piece->v + 3 * i;
}

// Calls f(seg, i, lo, hi) for each segment of the piece that the global range [a, b]
// touches, with the local sub-range [lo, hi] of that segment.
template <class F>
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
        f(PieceSeg(piece, i), i, std::max(e - i, 0.0), std::min(g - i, 1.0));
}
