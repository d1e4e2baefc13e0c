// 3-D curve records: lifting from and projecting to plane frames, evaluation, release.
#include "kernel/geo_curve3.h"

#include "kernel/g3_internal.h"
#include "kernel/geo_arc.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"

#include <algorithm>
#include <cmath>

namespace {

bool FrameOk(const G3Vec* O, const G3Vec* X, const G3Vec* Y, G3Frame* f)
{
    if (!O || !X || !Y || !std::isfinite(O->x) || !std::isfinite(O->y) || !std::isfinite(O->z))
        return false;
    if (!G3IsOrthonormal(X, Y))
        return false;
    *f = G3Frame{*O, *X, *Y};
    return true;
}

G3PlinePiece* G3PieceAlloc(G3PlinePiece* piece, int count)
{
    const size_t n = count > 0 ? 6 * static_cast<size_t>(count) - 3 : 0;
    double* v = n ? static_cast<double*>(MemAlloc(n * sizeof(double))) : nullptr;
    if (n && !v)
        return nullptr;
    piece->v = v;
    piece->count = count;
    piece->capacity = count;
    return piece;
}

// A 2-D piece lifted into a 3-D piece record.
bool G3PieceLift(const G3Frame* f, const GeoPlinePiece* src, G3PlinePiece* dst)
{
    if (!G3PieceAlloc(dst, src->count))
        return false;
    if (src->count == 1) {
        const GeoPt2 p = {src->v[0], src->v[1]};
        const G3Vec q = G3LiftPt(f, &p);
        dst->v[0] = q.x;
        dst->v[1] = q.y;
        dst->v[2] = q.z;
    }
    for (int i = 0; i + 1 < src->count; ++i)
        G3ArcSegFromPlanar(f, src->v + 3 * i, dst->v + 6 * i);
    return true;
}

// A 3-D piece projected into a 2-D piece record.
bool G3PieceProject(const G3Frame* f, const G3PlinePiece* src, GeoPlinePiece* dst)
{
    if (!PieceInit(dst, src->count, src->count))
        return false;
    if (src->count == 1) {
        const G3Vec p = {src->v[0], src->v[1], src->v[2]};
        const GeoPt2 q = G3ProjectPt(f, &p);
        PieceSetVertex(dst, 0, &q, 0);
    }
    for (int i = 0; i + 1 < src->count; ++i) {
        double seg[5];
        G3ArcSegToPlanar(f, src->v + 6 * i, seg);
        const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
        PieceSetVertex(dst, i, &p0, seg[ARC_B]);
        PieceSetVertex(dst, i + 1, &p1, 0);
    }
    return true;
}

// Maps every piece of src into a new record of type Dst with conv; null when out of memory.
template <class Dst, class Src, class Conv>
Dst* MapPieces(const Src* src, Conv conv, void (*release)(void*))
{
    Dst* out = static_cast<Dst*>(MemAlloc(sizeof(Dst)));
    if (!out)
        return nullptr;
    out->first = GeoPlinePiece{nullptr, 0, 0};
    out->pieces = nullptr;
    bool ok = conv(&src->first, &out->first);
    if (ok && src->pieces && !(out->pieces = LstCreate()))
        ok = false;
    for (GeoListNode* n = LstHead(src->pieces); ok && n; n = LstTail(n)) {
        GeoPlinePiece* piece = static_cast<GeoPlinePiece*>(MemAlloc(sizeof(GeoPlinePiece)));
        if (piece)
            *piece = GeoPlinePiece{nullptr, 0, 0};
        ok = piece && conv(static_cast<const GeoPlinePiece*>(LstData(n)), piece);
        if (ok && !LstAppend(out->pieces, piece))
            ok = false;
        if (!ok && piece)
            PieceFree(piece);
    }
    if (!ok) {
        release(out);
        return nullptr;
    }
    return out;
}

int G3ArcEval(const G3Arc* arc, double t, int n, G3Vec* out)
{
    if (arc->degenerate) {
        G3Vec c;
        if (!G3SegCentre(arc->seg, &c, nullptr))
            return 0;
        out[0] = c;
        for (int k = 1; k <= n; ++k)
            out[k] = G3Vec{0, 0, 0};
        return 1;
    }
    if (t <= 0)
        return G3SegEval(arc->seg, 0, n, out);
    if (t <= 1)
        return G3SegEval(arc->seg, t, n, out);
    double comp[9];
    if (!G3SegComplement(arc->seg, comp))
        return G3SegEval(arc->seg, 1, n, out);
    return G3SegEval(comp, std::min(t, 2.0) - 1, n, out);
}

int G3PlineEval(const G3Pline* pl, double t, int n, G3Vec* out)
{
    int base, index;
    double local;
    const GeoPlinePiece* piece = PlineLocateIn(pl, std::max(t, 0.0), &base, &index, &local);
    if (!piece)
        return 0;
    if (piece->count < 2) {
        out[0] = G3Vec{piece->v[0], piece->v[1], piece->v[2]};
        for (int k = 1; k <= n; ++k)
            out[k] = G3Vec{0, 0, 0};
        return 1;
    }
    return G3SegEval(piece->v + 6 * index, local, n, out);
}

// The box of the whole circle of a segment: exact per axis, r sqrt(1 - N_i^2) about C.
bool G3CircleBox(const double* seg, G3Box* box)
{
    G3Vec c, n;
    double r;
    const G3Vec cross = G3Cross(G3SegW(seg), G3Sub(G3SegP1(seg), G3SegP0(seg)));
    if (!G3SegCentre(seg, &c, &r) || !G3Normalize(&cross, &n))
        return false;
    const G3Vec e = {r * std::sqrt(std::max(0.0, 1 - n.x * n.x)), r * std::sqrt(std::max(0.0, 1 - n.y * n.y)),
                     r * std::sqrt(std::max(0.0, 1 - n.z * n.z))};
    *box = G3Box{c.x - e.x, c.y - e.y, c.z - e.z, c.x + e.x, c.y + e.y, c.z + e.z};
    return true;
}

void G3CurveBox(G3Curve* c)
{
    const double a = c->start.t, b = c->end.t;
    switch (c->type) {
    case CRV_LINE: {
        G3Vec p[1];
        G3CurveEvalDerivs(c, a, 0, p);
        G3BoxFromPt(&c->box, p[0]);
        G3CurveEvalDerivs(c, b, 0, p);
        G3BoxAddPt(&c->box, p[0]);
        break;
    }
    case CRV_ARC: {
        const G3Arc* arc = static_cast<const G3Arc*>(c->geom);
        // Beyond 1 (a full circle or an arc run on along it): the whole circle. Otherwise
        // the used range, like the 2-D box.
        if (b >= 1 + g_geoZeroTol && G3CircleBox(arc->seg, &c->box))
            break;
        if (arc->degenerate) {
            G3Vec p[1];
            G3ArcEval(arc, 0, 0, p);
            G3BoxFromPt(&c->box, p[0]);
            break;
        }
        G3SegBoxRange(arc->seg, std::min(std::max(a, 0.0), 1.0), std::min(std::max(b, 0.0), 1.0), &c->box);
        break;
    }
    case CRV_PLINE: {
        bool filled = false;
        PlineVisitPieces(static_cast<const G3Pline*>(c->geom), [&](const GeoPlinePiece* piece, int base) {
            PieceVisitRange<6>(piece, a, b, base, [&](const double* seg, int, double lo, double hi) {
                G3Box part;
                G3SegBoxRange(seg, lo, hi, &part);
                if (filled)
                    G3BoxUnion(&c->box, part);
                else
                    c->box = part;
                filled = true;
            });
            return false;
        });
        if (!filled) {
            G3Vec p[1];
            if (G3CurveEvalDerivs(c, a, 0, p))
                G3BoxFromPt(&c->box, p[0]);
        }
        break;
    }
    default: break;
    }
}

}  // namespace

G3Vec G3ArcP0(const G3Arc* arc)
{
    return G3SegP0(arc->seg);
}

G3Vec G3ArcW(const G3Arc* arc)
{
    return G3SegW(arc->seg);
}

G3Vec G3ArcP1(const G3Arc* arc)
{
    return G3SegP1(arc->seg);
}

void G3PlineFree(void* pline)
{
    PlineFreeRecord(static_cast<G3Pline*>(pline));
}

void G3CurveFree(G3Curve* curve)
{
    if (!curve)
        return;
    if (curve->type == CRV_PLINE)
        G3PlineFree(curve->geom);
    else
        MemFree(curve->geom);
    MemFree(curve);
}

G3Curve* G3CurveFromPlanar(const GeoCurve* curve, const G3Vec* O, const G3Vec* X, const G3Vec* Y)
{
    G3Frame f;
    if (!curve || !FrameOk(O, X, Y, &f))
        return nullptr;
    void* geom = nullptr;
    switch (curve->type) {
    case CRV_LINE: {
        const GeoLine* l = CrvLine(curve);
        G3Line* g = static_cast<G3Line*>(MemAlloc(sizeof(G3Line)));
        if (g) {
            const GeoPt2 p0 = LineP0(l), p1 = LineP1(l);
            *g = G3Line{G3LiftPt(&f, &p0), G3LiftPt(&f, &p1)};
        }
        geom = g;
        break;
    }
    case CRV_ARC: {
        const GeoArc* a = CrvArc(curve);
        G3Arc* g = static_cast<G3Arc*>(MemAlloc(sizeof(G3Arc)));
        if (g) {
            G3ArcSegFromPlanar(&f, a->seg, g->seg);
            g->degenerate = a->degenerate;
        }
        geom = g;
        break;
    }
    case CRV_PLINE:
        geom = MapPieces<G3Pline>(
            CrvPline(curve), [&](const GeoPlinePiece* s, G3PlinePiece* d) { return G3PieceLift(&f, s, d); },
            G3PlineFree);
        break;
    default: return nullptr;
    }
    if (!geom)
        return nullptr;
    G3Curve* c = static_cast<G3Curve*>(MemAlloc(sizeof(G3Curve)));
    if (!c) {
        if (curve->type == CRV_PLINE)
            G3PlineFree(geom);
        else
            MemFree(geom);
        return nullptr;
    }
    c->type = curve->type;
    c->geom = geom;
    c->start = curve->start;
    c->end = curve->end;
    G3CurveBox(c);
    return c;
}

GeoCurve* G3CurveToPlanar(const G3Curve* curve, const G3Vec* O, const G3Vec* X, const G3Vec* Y)
{
    G3Frame f;
    if (!curve || !FrameOk(O, X, Y, &f))
        return nullptr;
    GeoCurve* c = nullptr;
    switch (curve->type) {
    case CRV_LINE: {
        const G3Line* l = static_cast<const G3Line*>(curve->geom);
        const GeoPt2 p0 = G3ProjectPt(&f, &l->p0), p1 = G3ProjectPt(&f, &l->p1);
        c = CrvNewLine(&p0, &p1);
        break;
    }
    case CRV_ARC: {
        const G3Arc* a = static_cast<const G3Arc*>(curve->geom);
        double seg[5];
        G3ArcSegToPlanar(&f, a->seg, seg);
        const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
        c = CrvNewArcBulge(&p0, &p1, seg[ARC_B]);
        if (c)
            CrvArc(c)->degenerate = a->degenerate;
        break;
    }
    case CRV_PLINE: {
        GeoPline* pl = MapPieces<GeoPline>(
            static_cast<const G3Pline*>(curve->geom),
            [&](const G3PlinePiece* s, GeoPlinePiece* d) { return G3PieceProject(&f, s, d); }, PlineFree);
        c = CrvNew();
        if (!c || !pl) {
            PlineFree(pl);
            CrvFree(c);
            return nullptr;
        }
        c->type = CRV_PLINE;
        c->geom = pl;
        break;
    }
    default: return nullptr;
    }
    if (!c)
        return nullptr;
    c->start = curve->start;
    c->end = curve->end;
    return CrvUpdateBox(c);
}

int G3ArcInFrame(const G3Curve* curve, const G3Vec* O, const G3Vec* X, const G3Vec* Y, int* turn,
                 double* sweep)
{
    G3Frame f;
    if (!curve || curve->type != CRV_ARC || !FrameOk(O, X, Y, &f))
        return 0;
    const G3Arc* a = static_cast<const G3Arc*>(curve->geom);
    GeoArc planar;
    G3ArcSegToPlanar(&f, a->seg, planar.seg);
    for (double v : planar.seg)
        if (!std::isfinite(v))
            return 0;
    planar.degenerate = a->degenerate;
    *turn = ArcDirectionOf(&planar);
    *sweep = ArcSweepOf(&planar, curve->start.t, curve->end.t);
    return 1;
}

int G3CurveEvalDerivs(const G3Curve* curve, double t, int n, G3Vec* out)
{
    switch (curve->type) {
    case CRV_LINE: {
        const G3Line* l = static_cast<const G3Line*>(curve->geom);
        out[0] = G3Add(G3Scale(l->p0, 1 - t), G3Scale(l->p1, t));
        if (n >= 1)
            out[1] = G3Sub(l->p1, l->p0);
        for (int k = 2; k <= n; ++k)
            out[k] = G3Vec{0, 0, 0};
        return 1;
    }
    case CRV_ARC: return G3ArcEval(static_cast<const G3Arc*>(curve->geom), t, n, out);
    case CRV_PLINE: return G3PlineEval(static_cast<const G3Pline*>(curve->geom), t, n, out);
    default: return 0;
    }
}

int G3CurveEval(const G3Curve* curve, double t, G3Vec* out)
{
    return G3CurveEvalDerivs(curve, t, 0, out);
}

int G3CurveStartPoint(const G3Curve* curve, G3Vec* out)
{
    return G3CurveEval(curve, curve->start.t, out);
}

int G3CurveEndPoint(const G3Curve* curve, G3Vec* out)
{
    return G3CurveEval(curve, curve->end.t, out);
}

G3Box* G3ArcBoxRange(const G3Arc* arc, double t0, double t1, G3Box* box)
{
    return G3SegBoxRange(arc->seg, t0, t1, box);
}
