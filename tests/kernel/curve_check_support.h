// Helpers for the intersection, offset and fillet tests: random curves, intersection
// records as values, distances to curves.
#pragma once

#include "kernel/geo_curve.h"
#include "kernel/geo_isx.h"
#include "kernel_support.h"

#include <memory>
#include <vector>

struct CurveDeleter {
    void operator()(GeoCurve* c) const { CrvFree(c); }
};
using CurvePtr = std::unique_ptr<GeoCurve, CurveDeleter>;

CurvePtr Line(double x0, double y0, double x1, double y1);
CurvePtr Circle(double cx, double cy, double r);
// Polyline through points with the given bulges (missing bulges are 0).
CurvePtr Pline(const std::vector<GeoPt2>& pts, const std::vector<double>& bulges = {});

// Random line, arc (part or full circle, ranges also beyond 1) or polyline with bulges.
CurvePtr RandomCurve(Rng& rng, int kind);

// Runs CrvIntersect (or CrvIntersectAll) and returns the records, freeing the list.
std::vector<GeoIsx> Intersect(const GeoCurve* a, const GeoCurve* b, int* result = nullptr);
std::vector<GeoIsx> IntersectAll(const GeoCurve* a, const GeoCurve* b, int* result = nullptr);
// Drains a list of records into values and frees it.
std::vector<GeoIsx> TakeRecords(GeoList* list);

GeoPt2 EvalAt(const GeoCurve* c, double t);
// Euclidean distance from q to the nearest point of the curve's used range, by dense
// sampling refined with the curve's projection.
double DistanceToCurve(const GeoCurve* c, const GeoPt2& q);
