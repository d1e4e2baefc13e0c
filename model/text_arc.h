// Three-point arc helpers of the text renderer.
#pragma once

#include "kernel/geo_types.h"

// The centre of the circle through a, b and c; 0 when the points lie in a row (the
// cross product (b - a) x (c - a) within the zero tolerance).
int CircleFrom3Points(const GeoPt2& a, const GeoPt2& b, const GeoPt2& c, GeoPt2& centre);
// Grows box by the quadrant points strictly inside the arc from start through mid to
// end; nothing for points in a row.
void AddArcExtremePoints(const GeoPt2& start, const GeoPt2& mid, const GeoPt2& end, GeoBox& box);
// The counter-clockwise angle from (a - centre) to (b - centre), in [0, 2 pi).
double CcwAngle(const GeoPt2& centre, const GeoPt2& a, const GeoPt2& b);
// The parameter mid point of the quadratic (start, control, end).
GeoPt2 QuadMidPoint(const GeoPt2& start, const GeoPt2& control, const GeoPt2& end);
