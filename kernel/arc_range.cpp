/*
 * Maps arc parameters from 0 to 2 onto the stored segment, which covers 0 to 1, and its
 * complement, which covers the rest; base plus a local parameter gives the arc's parameter back.
 */
#include "kernel/arc_range.h"

#include "kernel/geo_bulge.h"

#include <algorithm>

int ArcRangePieces(const GeoArc* arc, double a, double b, ArcRangePiece out[2])
{
    a = std::min(std::max(a, 0.0), 2.0);
    b = std::min(std::max(b, 0.0), 2.0);
    int n = 0;
    // The range [0.5, 1.5] gives [0.5, 1] on the stored segment and [0, 0.5] on the complement,
    // while [1, 1.5] gives the complement alone.
    if (a < 1.0 || b <= 1.0) {
        ArcCopyGeom(arc->seg, out[n].seg);
        out[n].a = a;
        out[n].b = std::min(b, 1.0);
        out[n].base = 0.0;
        ++n;
    }
    if (b > 1.0 && ArcComplement(arc->seg, out[n].seg)) {
        out[n].a = std::max(a, 1.0) - 1.0;
        out[n].b = b - 1.0;
        out[n].base = 1.0;
        ++n;
    }
    return n;
}

// The result points into arc or into comp, so both must outlive its use.
const double* ArcLocate(const GeoArc* arc, double t, double comp[5], double* local)
{
    if (t <= 0.0) {
        *local = 0.0;
        return arc->seg;
    }
    if (t <= 1.0) {
        *local = t;
        return arc->seg;
    }
    if (!ArcComplement(arc->seg, comp)) {
        *local = 1.0;  // a straight record has no rest of a circle
        return arc->seg;
    }
    *local = std::min(t, 2.0) - 1.0;
    return comp;
}
