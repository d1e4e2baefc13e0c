// Axis-aligned boxes. Callers start extents from the empty box
// (1e99, 1e99)-(-1e99, -1e99); growing it with a point or a box works from there.
#pragma once

#include "kernel/geo_types.h"

GeoBox* GeoBoxFromPt(GeoBox* box, const GeoPt2* p);
// Grows the box to hold p; each bound is tested on its own, so the empty box works.
GeoBox* GeoBoxAddPt(GeoBox* box, const GeoPt2* p);
GeoBox* GeoBoxUnion(GeoBox* box, const GeoBox* other);
GeoBox* GeoBoxCopy(const GeoBox* src, GeoBox* dst);
// Width + height; 0 for a null box.
double GeoBoxSize(const GeoBox* box);
// Box of width |w| and height |h| about centre, or about the origin when centre is null.
GeoBox* GeoBoxFromCenter(GeoBox* box, const GeoPt2* centre, double w, double h);
// 0 when the boxes are apart by more than tol on either axis; touching boxes overlap.
int GeoBoxOverlapTol(const GeoBox* a, const GeoBox* b, double tol);
int GeoBoxOverlap(const GeoBox* a, const GeoBox* b);
// The empty box of the callers' convention.
GeoBox* GeoBoxSetEmpty(GeoBox* box);
