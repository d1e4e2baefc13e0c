#include "model/curve_end_index.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"

#include <cmath>
#include <new>

namespace {

constexpr uint32_t kNoCell = 0xFFFFFFFFu;
// Cell numbers stay inside int64; far points share the outermost cells, which costs time
// but never a wrong answer.
constexpr double kCellLimit = 4e18;
// Cells many tolerances wide: a point near no cell border finds its matches in one cell.
// Their width is a power of two and their borders lie half-way between its multiples, so
// that the round coordinates drawings are full of sit in the middle of cells.
constexpr double kCellsPerTol = 64;
// How far ahead memory is asked for: curves while their ends are read, ends while they
// are put into cells.
constexpr size_t kCurvesAhead = 8;
constexpr size_t kEndsAhead = 16;

bool Finite(const GeoPt2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A cell's key: the low 32 bits of both its numbers. Cells 2^32 apart share a key and
// their ends, which costs time but never a wrong answer, since every end is compared.
uint64_t CellKey(int64_t x, int64_t y)
{
    return uint64_t(x) << 32 | uint32_t(y);
}

uint64_t Mix(uint64_t key)
{
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    return key ^ (key >> 33);
}

}  // namespace

CurveEndIndex::CurveEndIndex(const GeoList* curves)
{
    // With no tolerance only equal points match, in cells of any size.
    const double tol = g_geoPointTol;
    const bool hasTol = tol > 0 && std::isfinite(tol);
    m_cellSize = hasTol ? std::exp2(std::ceil(std::log2(kCellsPerTol * tol))) : 1.0;
    m_reach = hasTol ? 1.25 * tol : 0.0;
    m_nodes.reserve(size_t(curves->count));
    m_curves.reserve(size_t(curves->count));
    for (GeoListNode* n = LstHead(curves); n; n = LstTail(n)) {
        m_nodes.push_back(n);
        m_curves.push_back(static_cast<GeoCurve*>(LstData(n)));
    }
    const size_t count = m_curves.size();
    m_ends.resize(2 * count);
    for (size_t k = 0; k < count; ++k) {
        // Each curve, then its geometry, is asked for a few curves before its ends are read.
        if (k + 2 * kCurvesAhead < count)
            __builtin_prefetch(m_curves[k + 2 * kCurvesAhead]);
        if (k + kCurvesAhead < count && m_curves[k + kCurvesAhead])
            __builtin_prefetch(m_curves[k + kCurvesAhead]->geom);
        GeoPt2 s{0, 0}, e{0, 0};
        CrvStartPoint(m_curves[k], &s);
        CrvEndPoint(m_curves[k], &e);
        m_ends[2 * k] = s;
        m_ends[2 * k + 1] = e;
    }
    m_taken.assign(count, 0);
    Fill();
}

void CurveEndIndex::Fill()
{
    const size_t ends = m_ends.size();
    // Slot and end numbers are 32 bits wide, with kNoCell kept free.
    if (ends > (size_t(1) << 30))
        throw std::bad_alloc();
    // At most two thirds of the slots in use, however many ends share cells.
    m_cells.assign(ends + ends / 2 + 16, Cell{0, kNoCell, 0});
    m_endSlots.resize(ends);
    for (size_t k = 0; k < ends; ++k)
        m_endSlots[k] = Finite(m_ends[k]) ? uint32_t(HomeSlot(KeyOf(m_ends[k]))) : kNoCell;
    // Each cell numbered as it first appears (its begin holds the number for now) and its
    // ends counted, the home slots of later ends asked for meanwhile; each end keeps its slot.
    std::vector<uint32_t> cellOf(ends);
    std::vector<uint32_t> counts;
    counts.reserve(ends);
    for (size_t k = 0; k < ends; ++k) {
        if (k + kEndsAhead < ends && m_endSlots[k + kEndsAhead] != kNoCell)
            __builtin_prefetch(&m_cells[m_endSlots[k + kEndsAhead]]);
        if (m_endSlots[k] == kNoCell)
            continue;
        const uint64_t key = KeyOf(m_ends[k]);
        const size_t i = SlotFrom(m_endSlots[k], key);
        Cell& cell = m_cells[i];
        if (cell.begin == kNoCell) {
            cell = Cell{key, uint32_t(counts.size()), 0};
            counts.push_back(0);
        }
        ++counts[cell.begin];
        cellOf[k] = cell.begin;
        m_endSlots[k] = uint32_t(i);
    }
    // The cells one after another in that order; counts[c] becomes the start of cell c and,
    // once its ends are in, its end.
    uint32_t next = 0;
    for (uint32_t& c : counts) {
        const uint32_t count = c;
        c = next;
        next += count;
    }
    m_members.resize(next);
    for (size_t k = 0; k < ends; ++k)
        if (m_endSlots[k] != kNoCell)
            m_members[counts[cellOf[k]]++] = uint32_t(k);
    for (Cell& cell : m_cells)
        if (cell.begin != kNoCell) {
            const uint32_t c = cell.begin;
            cell.begin = c ? counts[c - 1] : 0;
            cell.count = counts[c] - cell.begin;
        }
}

inline int64_t CurveEndIndex::CellNumber(double v) const
{
    double n = v / m_cellSize + 0.5;
    n = n < -kCellLimit ? -kCellLimit : n > kCellLimit ? kCellLimit : n;
    // The floor of n without a call into the maths library: the limit is a whole number.
    const int64_t whole = int64_t(n);
    return whole - (double(whole) > n);
}

inline uint64_t CurveEndIndex::KeyOf(const GeoPt2& p) const
{
    return CellKey(CellNumber(p.x), CellNumber(p.y));
}

inline size_t CurveEndIndex::HomeSlot(uint64_t key) const
{
    // The hash scaled to the number of slots, which need not be a power of two.
    return size_t((unsigned __int128)Mix(key) * m_cells.size() >> 64);
}

inline size_t CurveEndIndex::SlotFrom(size_t i, uint64_t key) const
{
    for (;;) {
        const Cell& cell = m_cells[i];
        if (cell.begin == kNoCell || cell.key == key)
            return i;
        if (++i == m_cells.size())
            i = 0;
    }
}

void CurveEndIndex::Prefetch(int curve) const
{
    if (curve < 0 || size_t(curve) >= m_nodes.size())
        return;
    for (size_t k = 2 * size_t(curve); k < 2 * size_t(curve) + 2; ++k)
        if (m_endSlots[k] != kNoCell)
            __builtin_prefetch(&m_cells[m_endSlots[k]]);
}

int CurveEndIndex::First()
{
    while (m_firstLive < m_taken.size() && m_taken[m_firstLive])
        ++m_firstLive;
    return m_firstLive < m_taken.size() ? int(m_firstLive) : -1;
}

inline void CurveEndIndex::FindIn(Cell& cell, const GeoPt2& p, size_t* best)
{
    uint32_t* ends = m_members.data() + cell.begin;
    for (uint32_t i = 0; i < cell.count;) {
        const size_t curve = ends[i] / 2;
        if (m_taken[curve]) {
            // Taken curves leave the cell, so that a crowded point is not walked again.
            ends[i] = ends[--cell.count];
            continue;
        }
        if (curve < *best && GeoPtEqual(&m_ends[ends[i]], &p))
            *best = curve;
        ++i;
    }
}

int CurveEndIndex::Find(const GeoPt2& p, int* atStart)
{
    // A point that is not finite equals no other point.
    if (!Finite(p))
        return -1;
    size_t best = m_nodes.size();
    // The cells that the point's tolerance square reaches: one, or two or four near borders.
    const int64_t x0 = CellNumber(p.x - m_reach), x1 = CellNumber(p.x + m_reach);
    const int64_t y0 = CellNumber(p.y - m_reach), y1 = CellNumber(p.y + m_reach);
    for (int64_t x = x0; x <= x1 && x <= x0 + 1; ++x)
        for (int64_t y = y0; y <= y1 && y <= y0 + 1; ++y) {
            const uint64_t key = CellKey(x, y);
            Cell& cell = m_cells[SlotFrom(HomeSlot(key), key)];
            if (cell.begin != kNoCell)
                FindIn(cell, p, &best);
        }
    if (best == m_nodes.size())
        return -1;
    // The next search is most likely from the curve's other end.
    Prefetch(int(best));
    if (atStart)
        *atStart = GeoPtEqual(&m_ends[2 * best], &p);
    return int(best);
}
