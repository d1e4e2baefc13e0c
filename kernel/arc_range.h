// Splitting an arc's parameter range at 1 into pieces of the stored segment and of its
// complement (internal to the arc code).
#pragma once

#include "kernel/geo_arc.h"

struct ArcRangePiece {
    double seg[5];
    double a, b;  // local parameters on seg
    double base;  // 0 on the stored segment, 1 on the complement
};

// Fills up to two pieces for [a, b] clamped to [0, 2], the stored segment first; a
// straight record has no complement. Returns how many.
int ArcRangePieces(const GeoArc* arc, double a, double b, ArcRangePiece out[2]);

// The segment (stored or complement) and local parameter that evaluate t, clamped to [0, 2].
const double* ArcLocate(const GeoArc* arc, double t, double comp[5], double* local);
