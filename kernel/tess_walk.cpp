// Walking arcs (stored segment, then complement) and polylines (piece by piece, segment
// by segment) for either mode.
#include "kernel/geo_bulge.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"
#include "kernel/tess_internal.h"

namespace {

int TesSeg(TesState* st, const double* seg, double a, double b, int span)
{
    return st->clipped ? TesArcSegClipped(st, seg, a, b, span) : TesArcSeg(st, seg, a, b, span);
}

// Plain mode: every segment writes its start again, so the join is taken back first.
void TesTakeBack(TesState* st, bool notFirst)
{
    if (notFirst && !st->clipped && st->count > 0)
        --st->count;
}

// One piece over the global range [cursor, t1]; *first says whether a segment was done.
int TesPiece(TesState* st, const GeoPlinePiece* piece, int base, double t1, bool* first)
{
    const int n = piece->count;
    const double t0 = st->cursor.t;
    if (n <= 0 || t0 >= base + n - 1 || t1 <= base)
        return 1;
    if (n == 1) {
        const GeoPt2 p = {piece->v[0], piece->v[1]};
        TesPut(st, &p);
        return 1;
    }
    const double a = std::max(t0 - base, 0.0);
    const double b = t1 < base + n - 1 ? t1 - base : n - 1;
    const int i = static_cast<int>(a), j = static_cast<int>(b);
    if (i > j)
        return 1;
    const double z = g_geoZeroTol;
    for (int k = i; k <= j && k < n - 1; ++k) {
        // The local start as the next batch will compute it from the cursor (t0 - span),
        // so a batch ending inside a segment joins the next one exactly.
        const double lo = k == i ? std::max(t0 - (base + k), 0.0) : 0.0;
        const double hi = k == j ? b - j : 1.0;
        if (k == j && k > i && !(hi > z))
            break;
        TesTakeBack(st, !*first);
        *first = false;
        if (!TesSeg(st, PieceSeg(piece, k), lo, hi, base + k))
            return 0;
    }
    return 1;
}

}  // namespace

int TesArc(TesState* st, const GeoArc* arc, double t1)
{
    const double t0 = st->cursor.t, z = g_geoZeroTol;
    if (arc->degenerate) {
        GeoPt2 c;
        ArcCenter(arc->seg, &c);
        TesPut(st, &c);
        TesPut(st, &c);
        st->cursor.t = t1;
        return 1;
    }
    double comp[5];
    const bool hasComp = ArcComplement(arc->seg, comp) != nullptr;
    if (t1 <= 1 + z || !hasComp)
        return TesSeg(st, arc->seg, t0, std::min(t1, 1.0), 0);
    if (t0 >= 1 - z)
        return TesSeg(st, comp, std::max(t0 - 1, 0.0), t1 - 1, 1);
    if (!TesSeg(st, arc->seg, t0, 1, 0))
        return 0;
    TesTakeBack(st, true);
    return TesSeg(st, comp, 0, t1 - 1, 1);
}

int TesPline(TesState* st, const GeoPline* pline, double t1)
{
    bool first = true;
    int result = 1;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int base) {
        result = TesPiece(st, piece, base, t1, &first);
        return result == 0;
    });
    return result;
}
