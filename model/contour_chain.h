// Sorting kernel curves (lines and arcs in no particular order or direction) into
// contours: chains in which each curve starts where the one before it ends. The NC job
// cuts each contour as one path. Points are equal within the point tolerance per
// coordinate; a gap below it stays in the geometry.
#pragma once

struct GeoList;
struct GeoListNode;
struct GeoPt2;

// Consumes curves (a list of GeoCurve pointers, empty afterwards) into contours: each
// appended item is a new GeoList of the curves in order along the contour, reversed where
// needed; the contours own the curves from then on. Greedy: a contour grows backwards from
// its first curve's start, then forwards from its end, taking the first curve in list
// order that touches. 1, or 0 when memory ran out (curves not yet chained stay in curves).
int ChainCurves(GeoList* curves, GeoList* contours);
// The first curve in list order whose start (atStart 1) or, failing that, end (atStart 0)
// equals p: 1 with its node, else 0.
int FindCurveAtPoint(GeoList* curves, GeoListNode** node, const GeoPt2& p, int* atStart);
