// Offsets: parallel curves at a signed distance, positive to the right of travel (outside
// a counter-clockwise arc). Arcs stay arcs; polylines get circular joins at convex corners,
// are trimmed at concave ones and split into runs where a piece vanishes; where that raw
// offset crosses itself it is cut, the parts nearer to the source than the distance go, and
// the rest is joined again, so a closed polyline gives simple closed loops.
#pragma once

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pline.h"
#include "kernel/geo_types.h"

// Appends the offset curves of curve to list; returns how many. An arc offset inwards
// past its centre leaves only a point and gives 0.
int CrvOffset(const GeoCurve* curve, double d, GeoList* list);
// New offset of a line, arc or corner; null when there is none.
GeoCurve* CrvOffsetCopy(const GeoCurve* curve, double d);
// Fills out (whose contents are not released) with the offset of src; 1 when made. On 0
// out may hold geometry that the caller frees with CrvFreeGeometry.
int CrvOffsetInto(double d, GeoCurve* out, const GeoCurve* src);
// The join arc of a corner at distance d; 0 when |d| is within the point tolerance.
int CornerOffset(const GeoCorner* corner, double d, GeoArc* arc);

// Offset of the used range of a polyline curve as polyline curves appended to list (a
// copy when |d| is within the point tolerance); returns how many.
int PlineOffsetToList(double d, GeoList* list, const GeoCurve* curve);
// New list of GeoPline runs (each of at least two vertices) offsetting the whole polyline,
// its pieces taken as one chain, every point at the distance from the source; null (or an
// empty list) when memory is exhausted.
GeoList* PlineOffset(const GeoPline* pline, double d);
// Offsets the n vertices v (x, y, bulge each) run by run into new polylines appended to
// list; returns how many were appended.
int PlineOffsetPiece(double d, GeoList* list, const double* v, int n);
// Offsets one run starting at vertex start into target (one vertex, capacity set);
// returns the number of source vertices consumed (at least 1).
int OffPieceFrom(const double* v, int n, int start, double d, GeoPline* target);
int OffPieceRun(GeoPline* target, const double* v, int n, double d);

// The segment's start moved by d along its right-hand unit normal; 0 when its start
// direction vanishes.
int OffStartPoint(double d, GeoPt2* out, const double* seg);
// out[k] = C(k) + d N(k), k = 0..n (n <= OFF_MAX_DERIVS), from the curve derivatives
// derivs[0..n + 1], N the right-hand unit normal; 0 when the speed is within the zero
// tolerance of 0.
enum { OFF_MAX_DERIVS = 6 };
int OffCurveDerivs(const GeoPt2* derivs, double d, int n, GeoPt2* out);
// Trims consecutive offset segments a (ending at the target's last vertex) and b at their
// intersection, in place: 1 trimmed, 0 two unusable points, -1 a would vanish, -2 b would
// vanish, -3 no intersection.
int OffTrimJoin(double* a, double* b);
// Appends the circular join about centre from the piece's last vertex to end, turning the
// way that continues the last segment best.
GeoPlinePiece* PieceAddJoinArc(GeoPlinePiece* piece, const GeoPt2* centre, const GeoPt2* end);
