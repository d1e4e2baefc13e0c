// Hit test and projection of polylines. Over several pieces both give the same answer as
// one piece would: the nearest over all pieces.
#include "kernel/geo_pline.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"

namespace {

// Calls f(seg, i) for the segments of the piece that may hold a parameter within z of the
// global range [a, b]; stops when f returns true.
template <class F>
void PieceVisitNear(const GeoPlinePiece* piece, double a, double b, int base, F f)
{
    const double z = g_geoZeroTol;
    const double lo = a - base - z, hi = b - base + z;
    for (int i = 0; i < piece->count - 1; ++i) {
        if (i + 1 < lo || i > hi)
            continue;
        if (f(PieceSeg(piece, i), i))
            return;
    }
}

}  // namespace

int PieceDistanceWithin(const GeoPlinePiece* piece, double a, double b, int base,
                        const GeoPt2* q, double m, double* t, double* dist)
{
    const double z = g_geoZeroTol;
    int hit = 0;
    PieceVisitNear(piece, a, b, base, [&](const double* seg, int i) {
        double lt, ld;
        if (!ArcDistanceTo(seg, q, m, &lt, &ld))
            return false;
        const double g = base + i + lt;
        if (!(g >= a - z && g <= b + z))
            return false;
        if (dist && !(ld < *dist))
            return false;
        hit = 1;
        if (t)
            *t = g;
        if (dist)
            *dist = ld;
        return dist == nullptr;  // without a distance the first hit will do
    });
    return hit;
}

int PlineDistanceWithin(const GeoPline* pline, double a, double b, const GeoPt2* q, double m,
                        double* t, double* dist)
{
    int hit = 0;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int base) {
        if (PieceDistanceWithin(piece, a, b, base, q, m, t, dist))
            hit = 1;
        return hit && !dist;
    });
    return hit;
}

int PieceProject(const GeoPlinePiece* piece, double a, double b, int base, const GeoPt2* q,
                 double* t, GeoPt2* foot)
{
    const double z = g_geoZeroTol;
    int found = 0;
    double best = 0.0;
    PieceVisitNear(piece, a, b, base, [&](const double* seg, int i) {
        double lt;
        GeoPt2 f;
        if (!ArcParamOfPoint(seg, q, &lt, &f))
            return false;
        const double local = i + lt;
        if (!(local >= a - base - z && local <= b - base + z))
            return false;
        const double d = GeoDist2(&f, q);
        if (found && !(d < best))
            return false;
        found = 1;
        best = d;
        *t = base + local;
        if (foot)
            *foot = f;
        return false;
    });
    return found;
}

int PlineProject(const GeoPline* pline, double a, double b, const GeoPt2* q, double* t,
                 GeoPt2* foot)
{
    int found = 0;
    double best = 0.0;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int base) {
        double pt;
        GeoPt2 pf;
        if (PieceProject(piece, a, b, base, q, &pt, &pf)) {
            const double d = GeoDist2(&pf, q);
            if (!found || d < best) {
                found = 1;
                best = d;
                *t = pt;
                if (foot)
                    *foot = pf;
            }
        }
        return false;
    });
    return found;
}
