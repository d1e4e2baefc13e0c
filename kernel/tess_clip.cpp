// Clipped-mode generators: pieces far outside the window are dropped, arcs are halved until
// their pieces are flat and short enough.
#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel/tess_internal.h"

#include <cmath>

namespace {

// Halving deeper than this only happens with non-finite or absurd input: drop the piece.
const int kMaxDepth = 64;

bool BeyondOneSide(const GeoBox* box, double s, const GeoPt2* p, const GeoPt2* q)
{
    return (p->x < box->xmin - s && q->x < box->xmin - s) ||
           (p->x > box->xmax + s && q->x > box->xmax + s) ||
           (p->y < box->ymin - s && q->y < box->ymin - s) ||
           (p->y > box->ymax + s && q->y > box->ymax + s);
}

double Manhattan(const GeoPt2* p, const GeoPt2* q)
{
    return std::fabs(p->x - q->x) + std::fabs(p->y - q->y);
}

int TesLineClipRec(TesState* st, const GeoPt2* P, const GeoPt2* Q, double tp, double tq, int depth)
{
    if (depth > kMaxDepth || BeyondOneSide(&st->lineBox, 0, P, Q))
        return 1;  // dropped: only a line's ends can lie beyond, so the walk goes on
    if (Manhattan(P, Q) <= st->limit) {
        // Two points go in: a batch with one free slot counts as full.
        if (st->count > TES_BATCH - 2) {
            st->cursor.t = tp;
            return 0;
        }
        TesPut(st, P);
        TesPut(st, Q);
        st->cursor.t = tq;
        return 1;
    }
    const GeoPt2 M = {(P->x + Q->x) / 2, (P->y + Q->y) / 2};
    const double tm = (tp + tq) / 2;
    if (!TesLineClipRec(st, P, &M, tp, tm, depth + 1))
        return 0;
    return TesLineClipRec(st, &M, Q, tm, tq, depth + 1);
}

// seg is the piece [t0, t1] of the whole segment whose bulge is beta; s its sagitta.
int TesArcSegClipRec(TesState* st, const double* seg, double beta, double s, double t0,
                     double t1, int depth)
{
    const GeoPt2 P = ArcP0(seg), Q = ArcP1(seg);
    if (depth > kMaxDepth || !(s >= 0) || BeyondOneSide(&st->segBox, s, &P, &Q)) {
        st->cursor.t = t1;  // the chain breaks here; the next batch starts after the piece
        return 0;
    }
    if (s <= st->tol && Manhattan(&P, &Q) <= st->limit) {
        // A chain starts only on a piece that is kept, so no far start point slips out.
        if (st->count == 0)
            TesPut(st, &P);
        TesPut(st, &Q);
        st->cursor.t = t1;
        return TesFull(st) ? 0 : 1;
    }
    double first[5], second[5];
    ArcSplitHalf(seg, first, second);
    // The halves meet at the angular middle of this piece, as a parameter of the whole.
    const double tm = ArcSubParamToParam(beta, 0.5, t0, t1);
    const double half = ArcSagitta(first);
    if (!TesArcSegClipRec(st, first, beta, half, t0, tm, depth + 1))
        return 0;
    return TesArcSegClipRec(st, second, beta, half, tm, t1, depth + 1);
}

}  // namespace

int TesLineClipped(TesState* st, const GeoLine* line, double t1)
{
    const double t0 = st->cursor.t;
    if (TesFull(st))
        return 0;
    const GeoPt2 P = TesLinePoint(line, t0), Q = TesLinePoint(line, t1);
    const int done = TesLineClipRec(st, &P, &Q, t0, t1, 0);
    if (!done && st->count > 0) {
        const GeoPt2 join = TesLinePoint(line, st->cursor.t);  // exactly where the next batch starts
        if (GeoPtFinite(&join))
            st->pts[st->count - 1] = join;
    }
    return done;
}

int TesArcSegClipped(TesState* st, const double* seg, double a, double b, int span)
{
    const double beta = seg[ARC_B];
    const double ptol = g_geoPointTol;
    if (std::fabs(a) > ptol || std::fabs(b - 1) > ptol) {
        double sub[5];
        ArcSub(seg, a, b, sub);
        const int done = TesArcSegClipped(st, sub, 0, 1, span);
        st->cursor.t = span + ArcSubParamToParam(beta, st->cursor.t - span, a, b);
        if (!done && TesFull(st))
            TesPinLast(st, seg, st->cursor.t - span);
        return done;
    }
    const int done = TesArcSegClipRec(st, seg, beta, ArcSagitta(seg), 0, 1, 0);
    // Ended by a full batch (not by a dropped piece): the chain goes on from this point.
    st->cursor.t += span;
    if (!done && TesFull(st))
        TesPinLast(st, seg, st->cursor.t - span);
    return done;
}
