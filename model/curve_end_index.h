// The ends of a list of curves, found by point: an open hash of square cells, so that
// finding the curves touching a point costs the few ends near it rather than a walk of the
// whole list. Taken curves drop out; the order of the list is kept, so the index answers
// exactly as a walk from the list's head would.
#pragma once

#include "kernel/geo_pt.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct GeoCurve;
struct GeoList;
struct GeoListNode;

class CurveEndIndex {
public:
    // Indexes the curves of list in list order; throws std::bad_alloc when memory runs out.
    explicit CurveEndIndex(const GeoList* curves);

    // The first curve in list order, not yet taken, whose start or end equals p (each
    // coordinate within the point tolerance); atStart is 1 when its start does. -1 when none.
    int Find(const GeoPt2& p, int* atStart);
    // The first curve not yet taken, or -1.
    int First();
    void Take(int curve) { m_taken[size_t(curve)] = 1; }
    // Starts loading the cells of curve's ends, which a search from them is about to read.
    void Prefetch(int curve) const;

    GeoListNode* Node(int curve) const { return m_nodes[size_t(curve)]; }
    GeoCurve* Curve(int curve) const { return m_curves[size_t(curve)]; }
    // The start and end of curve as it was indexed, before any turning round.
    const GeoPt2& StartPoint(int curve) const { return m_ends[2 * size_t(curve)]; }
    const GeoPt2& EndPoint(int curve) const { return m_ends[2 * size_t(curve) + 1]; }

private:
    struct Cell {
        uint64_t key;
        uint32_t begin, count;  // the cell's ends in m_members; begin kNoCell: a free slot
    };
    // Puts every finite end into its cell, its ends laid out in m_members in the order the
    // cells first appear in the list, so that curves near in the list are near in memory.
    void Fill();
    // These helpers are inline in this class's own file, the only one to use them, so that
    // they are not called through the library's symbol table.
    int64_t CellNumber(double v) const;
    uint64_t KeyOf(const GeoPt2& p) const;
    size_t HomeSlot(uint64_t key) const;
    // The slot of the cell of key, or the free slot where it would go, searched from slot i.
    size_t SlotFrom(size_t i, uint64_t key) const;
    void FindIn(Cell& cell, const GeoPt2& p, size_t* best);

    double m_cellSize;
    double m_reach;  // the point tolerance, a little widened against rounding
    std::vector<GeoListNode*> m_nodes;
    std::vector<GeoCurve*> m_curves;
    std::vector<GeoPt2> m_ends;  // start and end of curve k at 2k and 2k + 1
    std::vector<uint32_t> m_endSlots;  // the slot of each end's cell; kNoCell when not finite
    std::vector<char> m_taken;
    size_t m_firstLive = 0;
    std::vector<Cell> m_cells;
    std::vector<uint32_t> m_members;  // end numbers, cell by cell
};
