// Polyline intersection loops: every segment of a polyline against a line, an arc or the
// segments of another (or the same) polyline, appending records with global parameters.
#include "kernel/isx_internal.h"

#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"

#include <cmath>

namespace {

// Calls f(seg, g, alias) for each segment with a chord, g its global index and alias the
// global index of its start vertex before any run of chordless segments leading to it:
// those segments are skipped, their one point being the ends of their neighbours.
template <class F>
void PlineVisitSegs(const GeoPline* pline, F f)
{
    int alias = 0;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int base) {
        for (int i = 0; i + 1 < piece->count; ++i) {
            const double* seg = PieceSeg(piece, i);
            if (IsxSegIsPoint(seg))
                continue;
            f(seg, base + i, alias);
            alias = base + i + 1;
        }
        return false;
    });
}

// Global parameter of local t on segment g; the start of a segment after chordless ones
// is the vertex where they began, so one point keeps one parameter.
GeoParam GlobalParam(int g, int alias, double t)
{
    if (alias != g && t <= g_geoPointTol)
        return GeoParam{static_cast<double>(alias), g};
    return GeoParam{g + t, g};
}

// Duplicates can only come from the same or the previous row (segments sharing a vertex),
// so the scan covers the records appended since the previous row began.
struct RowWindow {
    int total = 0, prevStart = 0, curStart = 0;
    void NewRow()
    {
        prevStart = curStart;
        curStart = total;
    }
    int Size() const { return total - prevStart; }
};

struct SegHits {
    double t1[4], t2[4];
    GeoPt2 points[4];
    int kinds[4];
};

// Segment pair with the overlap rule for coincident carriers.
int SegPair(const double* s1, const double* s2, SegHits* h)
{
    const int n = IsxSegSegPair(s1, s2, h->t1, h->t2, h->points, h->kinds);
    if (n >= 0)
        return n;
    return IsxSegSegOverlap(s1, s2, h->t1, h->t2, h->points, h->kinds);
}

double ParamGap(double a, double b, double period)
{
    const double d = std::fabs(a - b);
    return period > 0 ? std::fmin(d, std::fabs(d - period)) : d;
}

// Boxes of a polyline's segments in visiting order, for quick rejection; null when memory
// is short (the loops then test every pair).
GeoBox* SegBoxes(const GeoPline* pline, int* count)
{
    int n = 0;
    PlineVisitSegs(pline, [&](const double*, int, int) { ++n; });
    *count = n;
    GeoBox* boxes = n > 0 ? static_cast<GeoBox*>(MemAlloc(n * sizeof(GeoBox))) : nullptr;
    if (!boxes)
        return nullptr;
    int k = 0;
    PlineVisitSegs(pline, [&](const double* seg, int, int) { ArcBoxRange(seg, 0, 1, &boxes[k++]); });
    return boxes;
}

}  // namespace

int IsxAddSegHit(double t1, int span1, double t2, int span2, const GeoPt2* point, int kind,
                 GeoList* list, int n, double period2)
{
    const double tol = g_geoPointTol;
    GeoListNode* node = LstTail(list);
    for (int i = 0; node && i < n; ++i, node = LstHead(node)) {
        GeoIsx* rec = static_cast<GeoIsx*>(LstData(node));
        if (std::fabs(rec->param1.t - t1) <= tol && ParamGap(rec->param2.t, t2, period2) <= tol) {
            if (kind < 0)
                rec->kind = kind;
            return 0;
        }
    }
    const GeoParam p1 = {t1, span1}, p2 = {t2, span2};
    return IsxAppend(list, &p1, &p2, point, kind, 0) ? 1 : 0;
}

int IsxPlineLine(const GeoPline* pline, const GeoLine* line, GeoList* list)
{
    RowWindow w;
    PlineVisitSegs(pline, [&](const double* seg, int g, int alias) {
        w.NewRow();
        SegHits h;
        const int m = IsxSegLine(seg, line, h.t1, h.t2, h.points, h.kinds);
        for (int k = 0; k < m; ++k) {
            const GeoParam p = GlobalParam(g, alias, h.t1[k]);
            w.total += IsxAddSegHit(p.t, p.span, h.t2[k], 1, &h.points[k], h.kinds[k], list,
                                    w.Size(), 0);
        }
    });
    return w.total;
}

int IsxPlineArc(const GeoPline* pline, const double* arc, int withComplement, GeoList* list)
{
    double comp[5];
    const double* sides[2] = {arc, withComplement ? ArcComplement(arc, comp) : nullptr};
    const double period = sides[1] ? 2.0 : 0.0;
    RowWindow w;
    PlineVisitSegs(pline, [&](const double* seg, int g, int alias) {
        w.NewRow();
        for (int side = 0; side < 2; ++side) {
            if (!sides[side])
                continue;
            SegHits h;
            const int m = SegPair(seg, sides[side], &h);
            for (int k = 0; k < m; ++k) {
                const GeoParam p = GlobalParam(g, alias, h.t1[k]);
                w.total += IsxAddSegHit(p.t, p.span, h.t2[k] + side, side, &h.points[k],
                                        h.kinds[k], list, w.Size(), period);
            }
        }
    });
    return w.total;
}

namespace {

// The duplicate scan of the pair loop. A repeat shares a vertex with the new hit, so it
// lies in this row or the previous one, on a segment of b next to the new hit's; both
// rows run through b in order, so a cursor walks the previous row once per row and the
// scan of this row stops at the first record two segments back.
struct PairRows {
    GeoListNode* prevFirst = nullptr;
    GeoListNode* curFirst = nullptr;
    GeoListNode* cursor = nullptr;
    int prevCount = 0, curCount = 0, cursorIndex = 0, total = 0;

    void NewRow()
    {
        prevFirst = curFirst;
        prevCount = curCount;
        curFirst = nullptr;
        curCount = 0;
        cursor = prevFirst;
        cursorIndex = 0;
    }

    static GeoIsx* Rec(GeoListNode* n) { return static_cast<GeoIsx*>(LstData(n)); }

    static bool Same(const GeoIsx* r, const GeoParam& p1, const GeoParam& p2)
    {
        const double tol = g_geoPointTol;
        return std::fabs(r->param1.t - p1.t) <= tol && std::fabs(r->param2.t - p2.t) <= tol;
    }

    GeoIsx* FindRepeat(GeoList* list, const GeoParam& p1, const GeoParam& p2, int gb)
    {
        GeoListNode* n = LstTail(list);
        for (int k = 0; k < curCount && Rec(n)->param2.span >= gb - 1; ++k, n = LstHead(n)) {
            if (Same(Rec(n), p1, p2))
                return Rec(n);
        }
        while (cursorIndex < prevCount && Rec(cursor)->param2.span < gb - 1) {
            cursor = LstTail(cursor);
            ++cursorIndex;
        }
        n = cursor;
        for (int k = cursorIndex; k < prevCount && Rec(n)->param2.span <= gb + 1; ++k, n = LstTail(n)) {
            if (Same(Rec(n), p1, p2))
                return Rec(n);
        }
        return nullptr;
    }

    void Add(GeoList* list, const GeoParam& p1, const GeoParam& p2, int gb, const GeoPt2* point,
             int kind)
    {
        if (GeoIsx* r = FindRepeat(list, p1, p2, gb)) {
            if (kind < 0)
                r->kind = kind;
            return;
        }
        if (!IsxAppend(list, &p1, &p2, point, kind, 0))
            return;
        if (!curFirst)
            curFirst = LstTail(list);
        ++curCount;
        ++total;
    }
};

// Every segment of a (rows) against every segment of b; with self, only the segments of
// b after the row's own, and hits whose two parameters differ.
int PlinePairs(const GeoPline* a, const GeoPline* b, bool self, GeoList* list)
{
    int nb = 0;
    GeoBox* boxes = SegBoxes(b, &nb);
    const double tol = g_geoPointTol;
    PairRows rows;
    PlineVisitSegs(a, [&](const double* sa, int ga, int aliasA) {
        rows.NewRow();
        GeoBox boxA;
        ArcBoxRange(sa, 0, 1, &boxA);
        int k = 0;
        PlineVisitSegs(b, [&](const double* sb, int gb, int aliasB) {
            const int index = k++;
            if ((self && gb <= ga) || (boxes && !GeoBoxOverlapTol(&boxA, &boxes[index], tol)))
                return;
            SegHits h;
            const int m = SegPair(sa, sb, &h);
            for (int j = 0; j < m; ++j) {
                const GeoParam p1 = GlobalParam(ga, aliasA, h.t1[j]);
                const GeoParam p2 = GlobalParam(gb, aliasB, h.t2[j]);
                if (self && std::fabs(p1.t - p2.t) <= tol)
                    continue;  // the vertex two segments share
                rows.Add(list, p1, p2, gb, &h.points[j], h.kinds[j]);
            }
        });
    });
    MemFree(boxes);
    return rows.total;
}

}  // namespace

int IsxPlinePline(const GeoPline* a, const GeoPline* b, GeoList* list)
{
    return PlinePairs(a, b, a == b, list);
}

int IsxPlineSelf(const GeoPline* pline, GeoList* list)
{
    return PlinePairs(pline, pline, true, list);
}
