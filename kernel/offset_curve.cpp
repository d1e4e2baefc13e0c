// Offsets through the curve record: lines, arcs, corners and polyline curves.
#include "kernel/geo_offset.h"

#include "kernel/curve_internal.h"
#include "kernel/geo_arc.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"
#include "kernel/offset_internal.h"
#include "kernel/pline_iter.h"

#include <cmath>

namespace {

// All vertices of a polyline in one array (its pieces share their joining vertex); the
// first piece's own array when there are no pieces. *owned says whether to free it.
const double* FlatVertices(const GeoPline* pline, int* n, bool* owned)
{
    *owned = false;
    *n = PlineVertexTotal(pline);
    if (!pline->pieces || pline->pieces->count == 0)
        return pline->first.v;
    double* v = static_cast<double*>(MemAlloc((3 * static_cast<size_t>(*n) - 1) * sizeof(double)));
    if (!v)
        return nullptr;
    *owned = true;
    int k = 0;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int) {
        // A continuation piece starts with the vertex already copied; its first bulge
        // belongs to that vertex.
        const int from = k ? 1 : 0;
        if (k && piece->count > 1)
            v[3 * (k - 1) + 2] = piece->v[2];
        for (int i = from; i < piece->count; ++i, ++k) {
            v[3 * k] = piece->v[3 * i];
            v[3 * k + 1] = piece->v[3 * i + 1];
            if (k < *n - 1)
                v[3 * k + 2] = i < piece->count - 1 ? piece->v[3 * i + 2] : 0.0;
        }
        return false;
    });
    return v;
}

GeoCurve* PlineCurveOf(GeoPline* pline)
{
    GeoCurve* c = CrvWrap(CRV_PLINE, pline);
    if (!c)
        return nullptr;
    const int total = PlineVertexTotal(pline);
    c->start = GeoParam{0, 0};
    c->end = GeoParam{static_cast<double>(total - 1), total - 2};
    return CrvUpdateBox(c);
}

}  // namespace

int CornerOffset(const GeoCorner* corner, double d, GeoArc* arc)
{
    if (std::fabs(d) <= g_geoPointTol)
        return 0;
    if (!ArcCornerJoin(&corner->point, d, &corner->in, &corner->out, arc->seg))
        return 0;
    arc->degenerate = 0;
    return 1;
}

int CrvOffsetInto(double d, GeoCurve* out, const GeoCurve* src)
{
    switch (src->type) {
    case CRV_LINE:
        if (!CrvCopyInto(src, out))
            return 0;
        LineOffset(CrvLine(src), d, CrvLine(out));
        CrvUpdateBox(out);
        return 1;
    case CRV_ARC: {
        if (!CrvCopyInto(src, out))
            return 0;
        GeoArc* arc = CrvArc(out);
        const GeoArc* from = CrvArc(src);
        GeoPt2 centre;
        // A straight arc record has no centre to collapse through: it moves like a line.
        const int ok = !from->degenerate && !ArcCenter(from->seg, &centre)
                           ? ArcOffsetGeom(from->seg, d, arc->seg)
                           : ArcOffset(from, d, arc);
        CrvUpdateBox(out);
        return ok && !arc->degenerate;
    }
    case CRV_CORNER: {
        GeoArc* arc = ArcAlloc();
        if (!arc)
            return 0;
        out->type = CRV_ARC;
        out->geom = arc;
        out->start = GeoParam{0, 0};
        out->end = GeoParam{1, 0};
        const int ok = CornerOffset(CrvCorner(src), d, arc);
        if (ok)
            CrvUpdateBox(out);
        return ok;
    }
    default: return 0;
    }
}

GeoCurve* CrvOffsetCopy(const GeoCurve* curve, double d)
{
    GeoCurve* out = CrvNew();
    if (!out)
        return nullptr;
    if (!CrvOffsetInto(d, out, curve)) {
        CrvFree(out);
        return nullptr;
    }
    return out;
}

GeoList* PlineOffset(const GeoPline* pline, double d)
{
    GeoList* list = LstCreate();
    if (!list)
        return nullptr;
    int n = 0;
    bool owned = false;
    const double* v = FlatVertices(pline, &n, &owned);
    if (!v) {
        LstDestroy(list);
        return nullptr;
    }
    PlineOffsetPiece(d, list, v, n);
    OffSliceRuns(v, n, d, list);
    if (owned)
        MemFree(const_cast<double*>(v));
    return list;
}

int PlineOffsetToList(double d, GeoList* list, const GeoCurve* curve)
{
    if (std::fabs(d) <= g_geoPointTol) {
        GeoCurve* copy = CrvCopy(curve);
        if (copy && LstAppend(list, copy))
            return 1;
        CrvFree(copy);
        return 0;
    }
    const GeoPline* whole = CrvPline(curve);
    if (!whole)
        return 0;
    // Only the used range is offset.
    const double z = g_geoZeroTol;
    const bool partial = curve->start.t > z || curve->end.t < PlineVertexTotal(whole) - 1 - z;
    GeoPline* part = partial ? PlineSubRange(whole, curve->start.t, curve->end.t) : nullptr;
    if (partial && !part)
        return 0;
    GeoList* runs = PlineOffset(part ? part : whole, d);
    PlineFree(part);
    int made = 0;
    for (GeoListNode* n = LstHead(runs); n; n = LstTail(n)) {
        GeoPline* run = static_cast<GeoPline*>(LstData(n));
        GeoCurve* c = PlineCurveOf(run);  // frees run on failure
        if (c && LstAppend(list, c))
            ++made;
        else
            CrvFree(c);
    }
    LstDestroy(runs);
    return made;
}

int CrvOffset(const GeoCurve* curve, double d, GeoList* list)
{
    if (!curve || !list)
        return 0;
    if (curve->type == CRV_PLINE)
        return PlineOffsetToList(d, list, curve);
    GeoCurve* c = CrvOffsetCopy(curve, d);
    if (c && LstAppend(list, c))
        return 1;
    CrvFree(c);
    return 0;
}
