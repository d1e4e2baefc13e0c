// Whether a point of an offset keeps its distance from the source: the source segments
// bucketed in a grid of cells, so a point asks only the segments near it.
#include "kernel/offset_internal.h"

#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>

struct OffSourceIndex {
    const double* v;
    double reach;
    double limit;  // nearer than this breaks the distance
    GeoBox bounds;
    double cell;
    int cols, rows;
    int* first;  // cols * rows + 1 offsets into members
    int* members;
};

namespace {

// The cells a box covers, clamped to the grid.
void CellRange(const OffSourceIndex* ix, const GeoBox* box, int* c0, int* r0, int* c1, int* r1)
{
    auto col = [&](double x) {
        return std::clamp(static_cast<int>((x - ix->bounds.xmin) / ix->cell), 0, ix->cols - 1);
    };
    auto row = [&](double y) {
        return std::clamp(static_cast<int>((y - ix->bounds.ymin) / ix->cell), 0, ix->rows - 1);
    };
    *c0 = col(box->xmin);
    *c1 = col(box->xmax);
    *r0 = row(box->ymin);
    *r1 = row(box->ymax);
}

GeoBox SegBox(const double* v, int i)
{
    GeoBox box;
    ArcBoxRange(v + 3 * i, 0, 1, &box);
    return box;
}

template <class F>
void VisitCells(const OffSourceIndex* ix, const GeoBox* box, F f)
{
    int c0, r0, c1, r1;
    CellRange(ix, box, &c0, &r0, &c1, &r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            f(r * ix->cols + c);
}

bool Fill(OffSourceIndex* ix, int segs)
{
    const int cells = ix->cols * ix->rows;
    ix->first = static_cast<int*>(MemAlloc((static_cast<size_t>(cells) + 1) * sizeof(int)));
    if (!ix->first)
        return false;
    std::fill(ix->first, ix->first + cells + 1, 0);
    for (int i = 0; i < segs; ++i) {
        const GeoBox box = SegBox(ix->v, i);
        VisitCells(ix, &box, [&](int cell) { ++ix->first[cell + 1]; });
    }
    for (int c = 0; c < cells; ++c)
        ix->first[c + 1] += ix->first[c];
    ix->members = static_cast<int*>(MemAlloc(static_cast<size_t>(ix->first[cells]) * sizeof(int) + 1));
    if (!ix->members)
        return false;
    int* next = static_cast<int*>(MemAlloc(static_cast<size_t>(cells) * sizeof(int)));
    if (!next)
        return false;
    std::copy(ix->first, ix->first + cells, next);
    for (int i = 0; i < segs; ++i) {
        const GeoBox box = SegBox(ix->v, i);
        VisitCells(ix, &box, [&](int cell) { ix->members[next[cell]++] = i; });
    }
    MemFree(next);
    return true;
}

// The Euclidean distance from q to the segment: to the foot on it, else to an end.
double SegDistance(const double* seg, const GeoPt2* q)
{
    const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
    double best = std::min(GeoDist(&p0, q), GeoDist(&p1, q));
    double t;
    GeoPt2 foot;
    if (!GeoPtEqual(&p0, &p1) && ArcParamOfPoint(seg, q, &t, &foot))
        best = std::min(best, GeoDist(&foot, q));
    return best;
}

}  // namespace

OffSourceIndex* OffIndexSource(const double* v, int n, double reach)
{
    OffSourceIndex* ix = static_cast<OffSourceIndex*>(MemAlloc(sizeof(OffSourceIndex)));
    if (!ix)
        return nullptr;
    const int segs = std::max(n - 1, 0);
    *ix = OffSourceIndex{v, reach, reach - (g_geoPointTol + 1e-9 * reach), {}, 1.0, 1, 1, nullptr, nullptr};
    GeoBoxSetEmpty(&ix->bounds);
    for (int i = 0; i < segs; ++i) {
        const GeoBox box = SegBox(v, i);
        i ? GeoBoxUnion(&ix->bounds, &box) : GeoBoxCopy(&box, &ix->bounds);
    }
    // About one segment per cell, and no cell smaller than the reach.
    const double w = ix->bounds.xmax - ix->bounds.xmin, h = ix->bounds.ymax - ix->bounds.ymin;
    const double side = std::max({std::sqrt(w * h / std::max(segs, 1)), reach, g_geoPointTol});
    ix->cell = side;
    ix->cols = std::clamp(static_cast<int>(w / side) + 1, 1, 1024);
    ix->rows = std::clamp(static_cast<int>(h / side) + 1, 1, 1024);
    ix->cell = std::max({side, w / ix->cols, h / ix->rows});
    if (!Fill(ix, segs)) {
        OffIndexFree(ix);
        return nullptr;
    }
    return ix;
}

void OffIndexFree(OffSourceIndex* index)
{
    if (!index)
        return;
    MemFree(index->first);
    MemFree(index->members);
    MemFree(index);
}

int OffKeepsDistance(const OffSourceIndex* ix, const GeoPt2* q)
{
    const double lim = ix->limit;
    GeoBox around = {q->x - lim, q->y - lim, q->x + lim, q->y + lim};
    bool keeps = true;
    VisitCells(ix, &around, [&](int cell) {
        for (int k = ix->first[cell]; keeps && k < ix->first[cell + 1]; ++k) {
            const double* seg = ix->v + 3 * ix->members[k];
            keeps = SegDistance(seg, q) >= lim;
        }
    });
    return keeps;
}
