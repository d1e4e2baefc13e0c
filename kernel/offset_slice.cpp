// The raw offset cut at its crossings into slices; the slices that come nearer to the
// source than the distance are dropped and the rest joined end to end into runs.
#include "kernel/offset_internal.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_isx.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pline.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel/isx_internal.h"
#include "kernel/pline_iter.h"

#include <algorithm>
#include <cmath>

namespace {

// A slice: the raw offset from position from to position to (segment index plus
// parameter), and the polyline it makes (owned until joined into a run).
struct Slice {
    GeoPline* pline;
    double from, to;
    GeoPt2 start, end;
};

using SliceArray = OffArray<Slice>;

void FreeSlices(SliceArray* slices)
{
    for (int i = 0; i < slices->count; ++i)
        PlineFree(slices->items[i].pline);
    MemFree(slices->items);
}

void FreeRuns(GeoList* runs)
{
    LstForEach(runs, PlineFree);
    LstClear(runs);
}

bool Flatten(GeoList* runs, OffRaw* raw)
{
    int total = 0;
    for (GeoListNode* n = LstHead(runs); n; n = LstTail(n))
        total += std::max(PlineVertexTotal(static_cast<GeoPline*>(LstData(n))) - 1, 0);
    raw->segs = static_cast<OffRawSeg*>(MemAlloc(static_cast<size_t>(total) * sizeof(OffRawSeg) + 1));
    raw->count = 0;
    if (!raw->segs)
        return false;
    int run = 0;
    for (GeoListNode* n = LstHead(runs); n; n = LstTail(n), ++run) {
        PlineVisitPieces(static_cast<GeoPline*>(LstData(n)), [&](const GeoPlinePiece* piece, int) {
            for (int i = 0; i + 1 < piece->count; ++i) {
                const double* seg = PieceSeg(piece, i);
                if (IsxSegIsPoint(seg))
                    continue;
                OffRawSeg& r = raw->segs[raw->count++];
                ArcCopyGeom(seg, r.seg);
                ArcBoxRange(seg, 0, 1, &r.box);
                r.run = run;
            }
            return false;
        });
    }
    return true;
}

GeoPt2 PointAt(const OffRaw* raw, double pos, int lastSeg)
{
    const int i = std::min(static_cast<int>(std::floor(pos)), lastSeg);
    GeoPt2 p;
    ArcEval(raw->segs[i].seg, pos - i, &p, nullptr);
    return p;
}

// Appends the raw offset over [a, b] (within segments first..last) to the polyline.
bool AppendRange(GeoPline* pl, const OffRaw* raw, double a, double b, int last)
{
    const double z = g_geoZeroTol;
    for (int i = static_cast<int>(std::floor(a)); i <= last && i < b; ++i) {
        const double lo = std::max(a - i, 0.0), hi = std::min(b - i, 1.0);
        if (hi - lo <= z)
            continue;
        double sub[5];
        ArcSub(raw->segs[i].seg, lo, hi, sub);
        if (!PieceAddSeg(&pl->first, sub))
            return false;
    }
    return true;
}

// One slice over [a, b], wrapping round a closed run from its end to its start when
// b < a.
bool MakeSlice(const OffRaw* raw, int first, int last, double a, double b, SliceArray* out)
{
    Slice s = {nullptr, a, b, PointAt(raw, a, last), PointAt(raw, b, last)};
    s.pline = PlineNew(8, 1);
    if (!s.pline)
        return false;
    PieceSetVertex(&s.pline->first, 0, &s.start, 0.0);
    const bool ok = b > a ? AppendRange(s.pline, raw, a, b, last)
                          : AppendRange(s.pline, raw, a, last + 1, last) &&
                                AppendRange(s.pline, raw, first, b, last);
    if (ok && s.pline->first.count < 2) {
        PlineFree(s.pline);  // nothing of it is left
        return true;
    }
    if (ok && out->Add(s))
        return true;
    PlineFree(s.pline);
    return false;
}

// The cut positions within one run, without repeats and without the open run's own ends.
int RunPositions(const OffCut* cuts, int ncuts, int* k, int first, int last, bool closed,
                 double* pos)
{
    const double z = g_geoZeroTol;
    int m = 0;
    for (; *k < ncuts && cuts[*k].seg <= last; ++*k) {
        double p = cuts[*k].seg + cuts[*k].t;
        if (closed && p >= last + 1 - z)
            p = first;
        if (!closed && (p <= first + z || p >= last + 1 - z))
            continue;
        pos[m++] = p;
    }
    std::sort(pos, pos + m);
    int u = 0;
    for (int i = 0; i < m; ++i)
        if (u == 0 || pos[i] - pos[u - 1] > z)
            pos[u++] = pos[i];
    return u;
}

bool SliceRun(const OffRaw* raw, int first, int last, const OffCut* cuts, int ncuts, int* k,
              double* pos, SliceArray* out)
{
    const GeoPt2 a = ArcP0(raw->segs[first].seg), b = ArcP1(raw->segs[last].seg);
    const bool closed = GeoPtEqual(&a, &b) != 0;
    const int m = RunPositions(cuts, ncuts, k, first, last, closed, pos);
    if (m == 0)
        return MakeSlice(raw, first, last, first, last + 1, out);
    if (!closed && !MakeSlice(raw, first, last, first, pos[0], out))
        return false;
    for (int i = 0; i + 1 < m; ++i)
        if (!MakeSlice(raw, first, last, pos[i], pos[i + 1], out))
            return false;
    return closed ? MakeSlice(raw, first, last, pos[m - 1], pos[0], out)
                  : MakeSlice(raw, first, last, pos[m - 1], last + 1, out);
}

bool SliceAll(const OffRaw* raw, const OffCut* cuts, int ncuts, SliceArray* out)
{
    double* pos = static_cast<double*>(MemAlloc(static_cast<size_t>(ncuts) * sizeof(double) + 1));
    if (!pos)
        return false;
    int k = 0;
    bool ok = true;
    for (int first = 0; first < raw->count && ok;) {
        int last = first;
        while (last + 1 < raw->count && raw->segs[last + 1].run == raw->segs[first].run)
            ++last;
        ok = SliceRun(raw, first, last, cuts, ncuts, &k, pos, out);
        first = last + 1;
    }
    MemFree(pos);
    return ok;
}

// Every segment's middle keeps the distance; a slice without length is no curve.
bool SliceKeeps(const Slice& s, const OffSourceIndex* index)
{
    const GeoPlinePiece* piece = &s.pline->first;
    bool long_enough = false;
    for (int i = 0; i + 1 < piece->count; ++i) {
        const double* seg = PieceSeg(piece, i);
        GeoPt2 mid;
        ArcEval(seg, 0.5, &mid, nullptr);
        if (!OffKeepsDistance(index, &mid))
            return false;
        long_enough = long_enough || !IsxSegIsPoint(seg);
    }
    return long_enough;
}

// The kept slice that starts where the chain ends, the first after it along the raw
// offset; -1 when none does.
int NextSlice(const SliceArray* slices, const bool* used, const Slice& tail, double total)
{
    int best = -1;
    double bestGap = 0;
    for (int j = 0; j < slices->count; ++j) {
        const Slice& s = slices->items[j];
        if (used[j] || !GeoPtEqual(&s.start, &tail.end))
            continue;
        const double gap = std::fmod(s.from - tail.to + total, total);
        if (best < 0 || gap < bestGap) {
            best = j;
            bestGap = gap;
        }
    }
    return best;
}

bool AppendSlice(GeoPline* chain, const GeoPline* next)
{
    const GeoPlinePiece* piece = &next->first;
    for (int i = 0; i + 1 < piece->count; ++i)
        if (!PieceAddSeg(&chain->first, PieceSeg(piece, i)))
            return false;
    return true;
}

// Joins the kept slices into runs appended to the list, closing those that come round.
bool Stitch(SliceArray* slices, bool* used, double total, GeoList* runs)
{
    for (int i = 0; i < slices->count; ++i) {
        if (used[i])
            continue;
        used[i] = true;
        Slice tail = slices->items[i];
        GeoPline* chain = tail.pline;
        slices->items[i].pline = nullptr;
        const GeoPt2 start = tail.start;
        for (;;) {
            if (GeoPtEqual(&tail.end, &start) && chain->first.count > 2)
                break;
            const int j = NextSlice(slices, used, tail, total);
            if (j < 0)
                break;
            used[j] = true;
            if (!AppendSlice(chain, slices->items[j].pline)) {
                PlineFree(chain);
                return false;
            }
            tail = slices->items[j];
        }
        if (GeoPtEqual(&tail.end, &start))
            PieceSetVertex(&chain->first, chain->first.count - 1, &start, 0.0);
        if (!LstAppend(runs, chain)) {
            PlineFree(chain);
            return false;
        }
    }
    return true;
}

bool Rebuild(const double* v, int n, double d, const OffRaw* raw, GeoList* runs)
{
    OffCut* cuts = nullptr;
    const int ncuts = OffFindCuts(raw, &cuts);
    if (ncuts < 0)
        return false;
    SliceArray slices;
    bool ok = SliceAll(raw, cuts, ncuts, &slices);
    MemFree(cuts);
    OffSourceIndex* index = ok ? OffIndexSource(v, n, std::fabs(d)) : nullptr;
    bool* used = index ? static_cast<bool*>(MemAlloc(static_cast<size_t>(slices.count) + 1)) : nullptr;
    ok = used != nullptr;
    for (int i = 0; ok && i < slices.count; ++i)
        used[i] = !SliceKeeps(slices.items[i], index);
    OffIndexFree(index);
    ok = ok && Stitch(&slices, used, raw->count, runs);
    MemFree(used);
    FreeSlices(&slices);
    return ok;
}

}  // namespace

int OffSliceRuns(const double* v, int n, double d, GeoList* runs)
{
    OffRaw raw = {nullptr, 0};
    const bool flat = Flatten(runs, &raw);
    FreeRuns(runs);
    const bool ok = flat && Rebuild(v, n, d, &raw, runs);
    MemFree(raw.segs);
    if (!ok) {
        FreeRuns(runs);
        return -1;
    }
    return runs->count;
}
