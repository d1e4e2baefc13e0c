// Affine transforms: x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5.
// "A then B" means the point is transformed by A first.
#pragma once

#include "kernel/geo_types.h"

GeoXform* XfTranslate(const GeoPt2* v, GeoXform* out);
GeoXform* XfRotateCS(const GeoPt2* centre, double c, double s, GeoXform* out);
GeoXform* XfRotate(const GeoPt2* centre, double angle, GeoXform* out);
GeoXform* XfScaleXY(const GeoPt2* centre, double sx, double sy, GeoXform* out);
// Reflection in the line through p with unit normal n.
GeoXform* XfMirror(const GeoPt2* p, const GeoPt2* n, GeoXform* out);
// Reflection in the line p0-p1; the identity when the two points coincide.
GeoXform* XfMirrorLine(const GeoPt2* p0, const GeoPt2* p1, GeoXform* out);
// out := A then B. out must not alias A or B.
GeoXform* XfMul(GeoXform* out, const GeoXform* a, const GeoXform* b);
// out := A then B; out may be A or B.
GeoXform* XfCompose(const GeoXform* a, const GeoXform* b, GeoXform* out);
// A := A then B.
GeoXform* XfThenInto1(GeoXform* a, const GeoXform* b);
// B := A then B.
GeoXform* XfThenInto2(const GeoXform* a, GeoXform* b);
// Linear part only.
GeoPt2* XfApplyVec(const GeoPt2* v, const GeoXform* m, GeoPt2* out);
// The full affine map of a point.
GeoPt2* XfApplyPt(const GeoPt2* p, const GeoXform* m, GeoPt2* out);
GeoXform* XfCopy(const GeoXform* src, GeoXform* dst);
GeoXform* XfIdentity(GeoXform* out);
