// Geometric helpers shared by the entities, the text entity and the editor.
#pragma once

#include "kernel/geo_types.h"
#include "model/pt2.h"

struct GeoCurve;
class CPickRegion;
class CViewport;

// The point halfway between the start and end parameters (with the start's span).
int CurveMidPoint(const GeoCurve* c, CPt2& out);
// Not an arc: the foot of p on the line through the curve's ends. An arc: of the two
// points where the line from the centre through p meets the circle, the one nearer q
// (towards p on a tie); with p at the centre, the point towards q. Always 1.
int CurveNearestPoint(const GeoCurve* c, const CPt2& p, CPt2& out, const CPt2& q);
// Boxes apart: 0; the curve's box strictly inside the region's: 1; otherwise 0 for an
// inside-only region, else whether the curve crosses the region's polygon.
int CurveInRegion(const GeoCurve* c, const CPickRegion* region);
// The box test of box selection: 0 when the boxes are apart or, for an inside-only
// region, the box is not strictly inside; 1 when strictly inside; -1 when the geometry
// decides.
int RegionBoxTest(const GeoBox& box, const CPickRegion* region);
// A square outline of half-size half pixels about a visible point; erasing also
// invalidates it.
void DrawPointMarker(CViewport* vp, const CPt2& p, int half, int mode);
double BoxPointDistance(const CPt2& p, const GeoBox& box);
int BoxContainsPoint(const CPt2& p, const GeoBox& box);  // edges included
void BoxCenter(const GeoBox& box, CPt2& out);
