#include "model/curve_end_index.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

constexpr uint32_t kNoCell = 0xFFFFFFFFu;
// Cell numbers stay inside int64; far points share the outermost cells, which costs time
// but never a wrong answer.
constexpr double kCellLimit = 4e18;
// Cells many tolerances wide: a point near no cell border finds its matches in one cell.
constexpr double kCellsPerTol = 64;

bool Finite(const GeoPt2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

size_t Mix(int64_t x, int64_t y)
{
    uint64_t h = uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return size_t(h ^ (h >> 29));
}

}  // namespace

CurveEndIndex::CurveEndIndex(const GeoList* curves)
{
    // With no tolerance only equal points match, in cells of any size.
    const double tol = g_geoPointTol;
    const bool hasTol = tol > 0 && std::isfinite(tol);
    m_cellSize = hasTol ? kCellsPerTol * tol : 1.0;
    m_reach = hasTol ? 1.25 * tol : 0.0;
    m_nodes.reserve(size_t(curves->count));
    m_ends.reserve(2 * size_t(curves->count));
    for (GeoListNode* n = LstHead(curves); n; n = LstTail(n)) {
        const GeoCurve* curve = static_cast<const GeoCurve*>(LstData(n));
        GeoPt2 s{0, 0}, e{0, 0};
        CrvStartPoint(curve, &s);
        CrvEndPoint(curve, &e);
        m_nodes.push_back(n);
        m_ends.push_back(s);
        m_ends.push_back(e);
    }
    m_taken.assign(m_nodes.size(), 0);

    size_t slots = 16;
    while (slots < 2 * m_ends.size())
        slots *= 2;
    m_cells.assign(slots, Cell{0, 0, kNoCell, 0});
    // Count the ends of each cell, lay the cells out one after another, then fill them in.
    for (const GeoPt2& e : m_ends)
        if (Finite(e)) {
            Cell& cell = Slot(CellNumber(e.x), CellNumber(e.y));
            if (cell.begin == kNoCell)
                cell = Cell{CellNumber(e.x), CellNumber(e.y), 0, 0};
            ++cell.count;
        }
    uint32_t next = 0;
    for (Cell& cell : m_cells)
        if (cell.begin != kNoCell) {
            cell.begin = next;
            next += cell.count;
            cell.count = 0;
        }
    m_members.resize(next);
    for (size_t k = 0; k < m_ends.size(); ++k)
        if (Finite(m_ends[k])) {
            Cell& cell = Slot(CellNumber(m_ends[k].x), CellNumber(m_ends[k].y));
            m_members[cell.begin + cell.count++] = uint32_t(k);
        }
}

GeoCurve* CurveEndIndex::Curve(int curve) const
{
    return static_cast<GeoCurve*>(LstData(m_nodes[size_t(curve)]));
}

int64_t CurveEndIndex::CellNumber(double v) const
{
    const double n = std::floor(v / m_cellSize);
    return int64_t(n < -kCellLimit ? -kCellLimit : n > kCellLimit ? kCellLimit : n);
}

CurveEndIndex::Cell& CurveEndIndex::Slot(int64_t x, int64_t y)
{
    const size_t mask = m_cells.size() - 1;
    for (size_t i = Mix(x, y) & mask;; i = (i + 1) & mask) {
        Cell& cell = m_cells[i];
        if (cell.begin == kNoCell || (cell.x == x && cell.y == y))
            return cell;
    }
}

int CurveEndIndex::First()
{
    while (m_firstLive < m_taken.size() && m_taken[m_firstLive])
        ++m_firstLive;
    return m_firstLive < m_taken.size() ? int(m_firstLive) : -1;
}

void CurveEndIndex::FindIn(Cell& cell, const GeoPt2& p, size_t* best)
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
            Cell& cell = Slot(x, y);
            if (cell.begin != kNoCell)
                FindIn(cell, p, &best);
        }
    if (best == m_nodes.size())
        return -1;
    if (atStart)
        *atStart = GeoPtEqual(&m_ends[2 * best], &p);
    return int(best);
}
