// The offset of a chain of bulge segments, run by run: each segment's concentric offset,
// joined by tangent arcs at convex corners and trimmed at concave ones.
#include "kernel/geo_offset.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_isx.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel/isx_internal.h"

#include <cmath>

namespace {

double* LastSeg(GeoPline* target)
{
    GeoPlinePiece* p = &target->first;
    return p->count >= 2 ? p->v + 3 * (p->count - 2) : nullptr;
}

GeoPt2 Vertex(const double* v, int i)
{
    return GeoPt2{v[3 * i], v[3 * i + 1]};
}

// Closes a run that went all the way round: trims the last and first segments against
// each other at a concave closing corner, or joins them with an arc about it.
void CloseRun(GeoPline* target, const GeoPt2* V0, double d)
{
    GeoPlinePiece* piece = &target->first;
    GeoPt2 Ft, Lt, a, b;
    if (piece->count < 3 || !PieceFirstVertex(piece, &Ft) || !PieceLastVertex(piece, &Lt))
        return;
    GeoSub(&Lt, V0, &a);
    GeoSub(&Ft, V0, &b);
    const double e = GeoCross(&a, &b) / (d * d);
    if (std::fabs(e) <= g_geoZeroTol)
        return;
    if ((e > 0) != (d > 0))
        OffTrimJoin(LastSeg(target), piece->v);
    else
        PieceAddJoinArc(piece, V0, &Ft);
}

}  // namespace

int OffTrimJoin(double* a, double* b)
{
    double ta[4], tb[4];
    GeoPt2 pts[4];
    int kinds[4];
    const int k = IsxSegSegPair(a, b, ta, tb, pts, kinds);
    if (k <= 0)
        return -3;
    int h = 0;
    if (k == 2) {
        h = ta[1] > ta[0] ? 1 : 0;
        if (tb[h] > tb[1 - h])
            return 0;
    }
    const double z = g_geoZeroTol;
    if (ta[h] <= z)
        return -1;
    if (tb[h] >= 1 - z)
        return -2;
    ArcSub(a, 0, ta[h], a);
    ArcSub(b, tb[h], 1, b);
    return 1;
}

GeoPlinePiece* PieceAddJoinArc(GeoPlinePiece* piece, const GeoPt2* centre, const GeoPt2* end)
{
    const double* last = PieceLastSegment(piece);
    GeoPt2 from;
    if (!last || !PieceLastVertex(piece, &from))
        return nullptr;
    GeoPt2 endDir;
    ArcEndDir(last, &endDir);
    double ccw[5], cw[5];
    const bool haveCcw = ArcFromCSE(&from, end, centre, 1, ccw) != nullptr;
    const bool haveCw = ArcFromCSE(&from, end, centre, -1, cw) != nullptr;
    if (!haveCcw && !haveCw)
        return nullptr;
    const double* pick = haveCw ? cw : ccw;
    if (haveCcw && haveCw) {
        GeoPt2 dc, dw;
        ArcStartDir(ccw, &dc);
        ArcStartDir(cw, &dw);
        GeoPt2 uc = dc, uw = dw;
        GeoUnit(&dc, &uc);
        GeoUnit(&dw, &uw);
        if (GeoDot(&uc, &endDir) > GeoDot(&uw, &endDir))
            pick = ccw;
    }
    return PieceAddSeg(piece, pick);
}

int OffPieceRun(GeoPline* target, const double* v, int n, double d)
{
    GeoPlinePiece* piece = &target->first;
    const double z = g_geoZeroTol, d2 = d * d;
    // Segments without a chord add nothing; the run starts at the first real one.
    int i0 = 0;
    while (i0 < n - 1 && IsxSegIsPoint(v + 3 * i0))
        ++i0;
    GeoPt2 first;
    if (i0 >= n - 1 || !OffStartPoint(d, &first, v + 3 * i0))
        return n;
    PieceSetVertex(piece, 0, &first, 0.0);
    piece->count = 1;
    for (int i = i0; i < n - 1; ++i) {
        const double* seg = v + 3 * i;
        double O[5];
        if (IsxSegIsPoint(seg) || !ArcOffsetGeom(seg, d, O))
            continue;
        if (i == i0) {
            if (!PieceAddSeg(piece, O))
                return i + 1;
            continue;
        }
        const GeoPt2 V = Vertex(v, i), S = ArcP0(O);
        GeoPt2 L, lv, sv;
        PieceLastVertex(piece, &L);
        GeoSub(&L, &V, &lv);
        GeoSub(&S, &V, &sv);
        const double a = GeoCross(&lv, &sv) / d2;
        const bool smooth = std::fabs(a) <= z;
        const bool nearlyStraight = std::fabs(a) <= std::sqrt(z);
        double* last = LastSeg(target);
        if (smooth && GeoDot(&lv, &sv) > 0) {
            // the offsets meet
        } else if (!smooth && (a > 0) == (d > 0)) {
            // A join too short to be an arc is left out, as at a smooth corner.
            if (!PieceAddTangentArc(piece, O) && !nearlyStraight)
                return i + 1;  // convex corner without a join
        } else if (!smooth) {
            if (!last)
                return i + 1;
            const int r = OffTrimJoin(last, O);
            // Nearly straight on, the crossing of the two offsets is lost in rounding; they
            // meet as at a smooth corner, within d a^2 of both.
            if (r == 0 || r == -2)
                return i + 1;
            if (r != 1 && !(r == -3 && nearlyStraight))
                return i;
        } else if (!last || OffTrimJoin(last, O) != 1) {
            // The offset turns back on itself.
            if (!PieceAddTangentArc(piece, O))
                return i + 1;
        }
        if (!PieceAddSeg(piece, O))
            return i + 1;
    }
    const GeoPt2 V0 = Vertex(v, 0), Vn = Vertex(v, n - 1);
    if (GeoPtEqual(&V0, &Vn))
        CloseRun(target, &V0, d);
    return n;
}

int OffPieceFrom(const double* v, int n, int start, double d, GeoPline* target)
{
    const int used = OffPieceRun(target, v + 3 * start, n - start, d);
    return used < 1 ? 1 : used;
}

int PlineOffsetPiece(double d, GeoList* list, const double* v, int n)
{
    int made = 0;
    for (int sum = 0; sum < n - 1;) {
        GeoPline* target = PlineNew(((n - sum) * 3) / 2, 1);
        if (!target)
            return made;
        sum += OffPieceFrom(v, n, sum, d, target);
        // A run that kept a single vertex is no curve.
        if (target->first.count < 2 || !LstAppend(list, target))
            PlineFree(target);
        else
            ++made;
    }
    return made;
}
