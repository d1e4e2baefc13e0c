// Polyline records and access.
#include "kernel/geo_pline.h"

#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/pline_iter.h"

namespace {

double* PieceAllocVertices(int capacity)
{
    if (capacity <= 0)
        return nullptr;
    const size_t n = 3 * static_cast<size_t>(capacity) - 1;
    double* v = static_cast<double*>(MemAlloc(n * sizeof(double)));
    if (v) {
        for (size_t i = 0; i < n; ++i)
            v[i] = 0.0;
    }
    return v;
}

size_t PieceDoubles(int count)
{
    return count > 0 ? 3 * static_cast<size_t>(count) - 1 : 0;
}

// Same capacity and count, vertices copied; false when out of memory.
bool PieceCopyVertices(const GeoPlinePiece* src, GeoPlinePiece* dst)
{
    double* v = PieceAllocVertices(src->capacity);
    if (!v && src->capacity > 0)
        return false;
    const size_t n = PieceDoubles(src->count);
    for (size_t i = 0; i < n; ++i)
        v[i] = src->v[i];
    dst->v = v;
    dst->count = src->count;
    dst->capacity = src->capacity;
    return true;
}

GeoPlinePiece* PieceCopy(const GeoPlinePiece* src)
{
    GeoPlinePiece* p = static_cast<GeoPlinePiece*>(MemAlloc(sizeof(GeoPlinePiece)));
    if (p && !PieceCopyVertices(src, p))
        p = static_cast<GeoPlinePiece*>(MemFree(p));
    return p;
}

GeoPline* PlineAllocRecord(void)
{
    GeoPline* pl = static_cast<GeoPline*>(MemAlloc(sizeof(GeoPline)));
    if (pl) {
        pl->first = GeoPlinePiece{nullptr, 0, 0};
        pl->pieces = nullptr;
    }
    return pl;
}

}  // namespace

GeoPlinePiece* PieceInit(GeoPlinePiece* piece, int capacity, int count)
{
    if (count < 0 || count > (capacity > 0 ? capacity : 0))
        return nullptr;
    double* v = PieceAllocVertices(capacity);
    if (!v && capacity > 0)
        return nullptr;
    piece->v = v;
    piece->count = count;
    piece->capacity = capacity > 0 ? capacity : 0;
    return piece;
}

GeoPlinePiece* PieceNew(GeoPlinePiece* piece, int capacity)
{
    if (piece) {
        double* old = piece->v;
        if (!PieceInit(piece, capacity, 0))
            return nullptr;
        MemFree(old);
        return piece;
    }
    GeoPlinePiece* p = static_cast<GeoPlinePiece*>(MemAlloc(sizeof(GeoPlinePiece)));
    if (p && !PieceInit(p, capacity, 0))
        p = static_cast<GeoPlinePiece*>(MemFree(p));
    return p;
}

GeoPline* PlineNew(int capacity, int count)
{
    GeoPline* pl = PlineAllocRecord();
    if (pl && !PieceInit(&pl->first, capacity, count))
        pl = static_cast<GeoPline*>(MemFree(pl));
    return pl;
}

GeoPline* PlineNewPts(const GeoPt2* pts, int n)
{
    GeoPline* pl = PlineNew(n, n);
    if (!pl)
        return nullptr;
    for (int i = 0; i < n; ++i) {
        pl->first.v[3 * i] = pts[i].x;
        pl->first.v[3 * i + 1] = pts[i].y;
    }
    return pl;
}

GeoPline* PlineCopy(const GeoPline* pline)
{
    GeoPline* pl = PlineAllocRecord();
    if (!pl)
        return nullptr;
    if (!PieceCopyVertices(&pline->first, &pl->first)) {
        MemFree(pl);
        return nullptr;
    }
    if (pline->pieces) {
        pl->pieces = LstCreate();
        bool ok = pl->pieces != nullptr;
        for (GeoListNode* n = LstHead(pline->pieces); ok && n; n = LstTail(n)) {
            GeoPlinePiece* p = PieceCopy(static_cast<const GeoPlinePiece*>(LstData(n)));
            ok = p && LstAppend(pl->pieces, p);
            if (!ok)
                PieceFree(p);
        }
        if (!ok) {
            PlineFree(pl);
            return nullptr;
        }
    }
    return pl;
}

void PieceFreeVertices(GeoPlinePiece* piece)
{
    piece->v = static_cast<double*>(MemFree(piece->v));
}

void PieceFree(void* piece)
{
    if (!piece)
        return;
    PieceFreeVertices(static_cast<GeoPlinePiece*>(piece));
    MemFree(piece);
}

void PlineFree(void* pline)
{
    PlineFreeRecord(static_cast<GeoPline*>(pline));
}

int PieceCount(const GeoPlinePiece* piece)
{
    return piece->count;
}

int PieceCapacity(const GeoPlinePiece* piece)
{
    return piece->capacity;
}

int PlineVertexTotal(const GeoPline* pline)
{
    int total = pline->first.count;
    for (GeoListNode* n = LstHead(pline->pieces); n; n = LstTail(n)) {
        const int c = static_cast<const GeoPlinePiece*>(LstData(n))->count;
        if (c > 0)
            total += c - 1;
    }
    return total;
}

int PlineLastSegmentIndex(const GeoPline* pline)
{
    return PlineVertexTotal(pline) - 2;
}

const double* PieceSegmentAt(const GeoPlinePiece* piece, int* index)
{
    const int nseg = piece->count - 1;
    if (*index >= 0 && *index < nseg)
        return PieceSeg(piece, *index);
    if (*index >= 0 && nseg > 0)
        *index -= nseg;
    return nullptr;
}

const double* PlineSegmentAt(const GeoPline* pline, int i)
{
    if (i < 0)
        return nullptr;
    const double* seg = nullptr;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int) {
        seg = PieceSegmentAt(piece, &i);
        return seg != nullptr;
    });
    return seg;
}

int PlineGetSegment(const GeoPline* pline, int i, GeoPt2* p0, GeoPt2* p1, double* bulge)
{
    const double* seg = PlineSegmentAt(pline, i);
    if (!seg)
        return 0;
    *p0 = GeoPt2{seg[0], seg[1]};
    *p1 = GeoPt2{seg[3], seg[4]};
    *bulge = seg[2];
    return 1;
}

const double* PieceLastSegment(const GeoPlinePiece* piece)
{
    return piece->count >= 2 ? PieceSeg(piece, piece->count - 2) : nullptr;
}

const double* PlineLastSegment(const GeoPline* pline)
{
    const double* last = nullptr;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int) {
        if (const double* s = PieceLastSegment(piece))
            last = s;
        return false;
    });
    return last;
}

GeoPlinePiece* PlineFirstPiece(const GeoPline* pline)
{
    const GeoPlinePiece* found = nullptr;
    PlineVisitPieces(pline, [&](const GeoPlinePiece* piece, int) {
        if (piece->count > 0)
            found = piece;
        return found != nullptr;
    });
    return const_cast<GeoPlinePiece*>(found);
}

GeoPlinePiece* PlineLastPiece(const GeoPline* pline)
{
    GeoPlinePiece* last = static_cast<GeoPlinePiece*>(LstLastData(pline->pieces));
    if (last && last->count > 0)
        return last;
    if (pline->first.count > 0)
        return const_cast<GeoPlinePiece*>(&pline->first);
    return nullptr;
}

int PieceFirstVertex(const GeoPlinePiece* piece, GeoPt2* out)
{
    if (!piece || piece->count < 1)
        return 0;
    *out = GeoPt2{piece->v[0], piece->v[1]};
    return 1;
}

int PieceLastVertex(const GeoPlinePiece* piece, GeoPt2* out)
{
    if (!piece || piece->count < 1)
        return 0;
    const int i = piece->count - 1;
    *out = GeoPt2{piece->v[3 * i], piece->v[3 * i + 1]};
    return 1;
}

int PlineFirstVertex(const GeoPline* pline, GeoPt2* out)
{
    return PieceFirstVertex(PlineFirstPiece(pline), out);
}

int PlineLastVertex(const GeoPline* pline, GeoPt2* out)
{
    return PieceLastVertex(PlineLastPiece(pline), out);
}

int PlineIsClosed(const GeoPline* pline)
{
    GeoPt2 a, b;
    if (!PlineFirstVertex(pline, &a) || !PlineLastVertex(pline, &b))
        return 0;
    return GeoPtEqual(&a, &b);
}

void PlineSetFirstVertex(GeoPline* pline, const GeoPt2* p)
{
    GeoPlinePiece* piece = PlineFirstPiece(pline);
    if (piece) {
        piece->v[0] = p->x;
        piece->v[1] = p->y;
    }
}
