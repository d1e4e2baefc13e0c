// Evaluation, length and boxes of polylines.
#include "kernel/geo_pline.h"

#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"

const GeoPlinePiece* PlineLocate(const GeoPline* pline, double t, int* base, int* index,
                                 double* local)
{
    return PlineLocateIn(pline, t, base, index, local);
}

int PlineEvalDerivs(const GeoPline* pline, double t, int n, GeoPt2* out)
{
    const int result = t < 0 ? 0 : 1;
    if (t < 0)
        t = 0;
    int base, index;
    double local;
    const GeoPlinePiece* piece = PlineLocate(pline, t, &base, &index, &local);
    if (!piece)
        return 0;
    if (piece->count < 2) {
        out[0] = GeoPt2{piece->v[0], piece->v[1]};
        for (int k = 1; k <= n; ++k)
            out[k] = GeoPt2{0, 0};
        return result;
    }
    return ArcEvalN(PieceSeg(piece, index), local, n, out) ? result : 0;
}

int PlinePointTangent(const GeoPline* pline, double t, GeoPt2* point, GeoPt2* tangent)
{
    GeoPt2 d[2];
    const int ok = PlineEvalDerivs(pline, t, 1, d);
    if (ok || t < 0) {
        if (point)
            *point = d[0];
        if (tangent)
            *tangent = d[1];
    }
    return ok;
}

double PieceLength(const GeoPlinePiece* piece, double a, double b, int base)
{
    double len = 0.0;
    PieceVisitRange(piece, a, b, base, [&](const double* seg, int, double lo, double hi) {
        if (lo == 0.0 && hi == 1.0) {
            len += ArcLengthFull(seg);
        } else if (hi - lo > g_geoZeroTol) {
            double sub[5];
            len += ArcLengthFull(ArcSub(seg, lo, hi, sub));
        }
    });
    return len;
}

double PlineLength(const GeoPline* pline, double a, double b)
{
    double len = 0.0;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int base) {
        len += PieceLength(piece, a, b, base);
        return false;
    });
    return len;
}

int PieceBoxAdd(const GeoPlinePiece* piece, double a, double b, int base, GeoBox* box,
                int filled)
{
    PieceVisitRange(piece, a, b, base, [&](const double* seg, int, double lo, double hi) {
        if (!filled) {
            ArcBoxRange(seg, lo, hi, box);
            filled = 1;
            return;
        }
        GeoPt2 p;
        ArcEval(seg, lo, &p, nullptr);
        GeoBoxAddPt(box, &p);
        ArcBoxAdd(seg, lo, hi, box);
    });
    return filled;
}

GeoBox* PlineBox(const GeoPline* pline, double a, double b, GeoBox* box)
{
    int filled = 0;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int base) {
        filled = PieceBoxAdd(piece, a, b, base, box, filled);
        return false;
    });
    if (!filled) {
        GeoPt2 p;
        if (PlineEvalDerivs(pline, a, 0, &p) || a < 0)
            GeoBoxFromPt(box, &p);
        else
            GeoBoxSetEmpty(box);
    }
    return box;
}

GeoBox* PlineBoxAddLast(const GeoPline* pline, GeoBox* box)
{
    const double* seg = PlineLastSegment(pline);
    if (seg) {
        const GeoPt2 p0 = ArcP0(seg);
        GeoBoxAddPt(box, &p0);
        ArcBoxAdd(seg, 0, 1, box);
    }
    return box;
}
