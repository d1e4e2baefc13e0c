// Where the raw offset crosses itself: every pair of segments whose boxes overlap, found by
// sweeping the boxes along x.
#include "kernel/offset_internal.h"

#include "kernel/geo_box.h"
#include "kernel/geo_isx.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"

#include <algorithm>

namespace {

using CutArray = OffArray<OffCut>;

// Segment j follows segment i in one run, so they share i's end; the raw runs' closing
// segment shares the run's first vertex with its first segment.
bool SharedVertex(const OffRaw* raw, int i, int j, double ti, double tj)
{
    const double z = g_geoZeroTol;
    const OffRawSeg& a = raw->segs[i];
    const OffRawSeg& b = raw->segs[j];
    if (a.run != b.run)
        return false;
    if (j == i + 1 && ti >= 1 - z && tj <= z)
        return true;
    const bool firstAndLast = (i == 0 || raw->segs[i - 1].run != a.run) &&
                              (j + 1 == raw->count || raw->segs[j + 1].run != b.run);
    return firstAndLast && ti <= z && tj >= 1 - z;
}

bool CutPair(const OffRaw* raw, int i, int j, CutArray* out)
{
    double ti[4], tj[4];
    GeoPt2 pts[4];
    int kinds[4];
    const int k = IsxSegSegPair(raw->segs[i].seg, raw->segs[j].seg, ti, tj, pts, kinds);
    for (int h = 0; h < k; ++h) {
        if (SharedVertex(raw, i, j, ti[h], tj[h]))
            continue;
        if (!out->Add(OffCut{i, ti[h]}) || !out->Add(OffCut{j, tj[h]}))
            return false;
    }
    return true;
}

}  // namespace

int OffFindCuts(const OffRaw* raw, OffCut** cuts)
{
    *cuts = nullptr;
    const int n = raw->count;
    int* order = static_cast<int*>(MemAlloc(static_cast<size_t>(n) * sizeof(int)));
    if (!order)
        return -1;
    for (int i = 0; i < n; ++i)
        order[i] = i;
    const OffRawSeg* segs = raw->segs;
    std::sort(order, order + n, [segs](int a, int b) { return segs[a].box.xmin < segs[b].box.xmin; });
    const double tol = g_geoPointTol;
    CutArray found;
    bool ok = true;
    for (int a = 0; a < n && ok; ++a) {
        const GeoBox& box = segs[order[a]].box;
        for (int b = a + 1; b < n && segs[order[b]].box.xmin <= box.xmax + tol && ok; ++b) {
            if (!GeoBoxOverlapTol(&box, &segs[order[b]].box, tol))
                continue;
            ok = CutPair(raw, std::min(order[a], order[b]), std::max(order[a], order[b]), &found);
        }
    }
    MemFree(order);
    if (!ok) {
        MemFree(found.items);
        return -1;
    }
    std::sort(found.items, found.items + found.count, [](const OffCut& a, const OffCut& b) {
        return a.seg != b.seg ? a.seg < b.seg : a.t < b.t;
    });
    *cuts = found.items;
    return found.count;
}
