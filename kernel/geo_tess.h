// Curve tessellation for drawing: a chain of points along a curve's range that stays
// within a chord tolerance, handed out in batches of at most TES_BATCH points from one
// fixed buffer (no heap allocation). Consecutive batches of one chain repeat their joining
// point. A curve much larger than the window (0.2 x box width + height > window size) is
// clipped: parts far outside the window are dropped and the chain is broken there, so a
// batch may hold 0 or 1 points.
#pragma once

#include "kernel/geo_curve.h"

enum { TES_BATCH = 50 };

// Receives one batch; the points are valid only during the call.
typedef int (*CrvTessCallback)(const GeoPt2* pts, int n, void* user);

// Range [start, end] (either may be null for the curve's own); returns the last callback's
// result, or 0 without a callback. A tolerance that is not positive is replaced by the
// point tolerance; curves holding non-finite numbers end promptly, their points skipped.
int CrvTessellate(const GeoCurve* curve, const GeoParam* start, const GeoParam* end,
                  double chordTol, const GeoPt2* windowCentre, double windowSize,
                  CrvTessCallback callback, void* user);
