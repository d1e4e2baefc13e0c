// Line segments: P(t) = (1 - t) P0 + t P1, on the infinite carrier for t outside [0, 1].
#pragma once

#include "kernel/geo_types.h"

struct GeoLine {
    double x0, y0, x1, y1;
};

GeoPt2 LineP0(const GeoLine* line);
GeoPt2 LineP1(const GeoLine* line);

// Records from the line pool; LineFree is NULL-safe and fits LstDestroyWith.
GeoLine* LineAlloc(void);
void LineFree(void* line);
GeoLine* LineNew(const GeoPt2* p0, const GeoPt2* p1);
GeoLine* LineCopy(const GeoLine* line);
GeoLine* LineSet(const GeoPt2* p0, const GeoPt2* p1, GeoLine* out);
GeoLine* LineCopyInto(const GeoLine* src, GeoLine* dst);

// out[0] = P(t), out[1] = P1 - P0, out[2..n] = 0; nothing for n < 0. Returns 1.
int LineEvalDerivs(const GeoLine* line, double t, int n, GeoPt2* out);
int LinePointTangent(const GeoLine* line, double t, GeoPt2* point, GeoPt2* dir);
// Parameter of the perpendicular foot; 0 (foot P0) for a line whose ends are equal points.
double LineProject(const GeoLine* line, const GeoPt2* q, GeoPt2* foot);
// Parallel line at distance d, positive to the right of P0 -> P1.
GeoLine* LineOffset(const GeoLine* src, double d, GeoLine* dst);
// len(P1 - P0) (b - a); negative when b < a.
double LineLength(const GeoLine* line, double a, double b);
GeoLine* LineReverse(const GeoLine* src, GeoLine* dst);
int LineGetSegment(const GeoLine* line, double a, double b, GeoPt2* p0, GeoPt2* p1, double* bulge);
GeoBox* LineBox(const GeoLine* line, double a, double b, GeoBox* box);
// Hit test over [a, b]: the aperture m is measured along the minor axis of the line; the
// distance output is Euclidean. A line of no length is tested as its point (t = a, the
// aperture per axis), so it never reports a NaN distance.
int LineDistanceWithin(const GeoLine* line, double a, double b, const GeoPt2* q, double m,
                       double* t, double* dist);

GeoLine* LineTranslate(const GeoLine* src, const GeoPt2* v, GeoLine* dst);
// p := s p + o (callers pass o = (1 - s) centre).
GeoLine* LineScale(const GeoLine* src, const GeoPt2* o, double s, GeoLine* dst);
GeoLine* LineRotateCS(const GeoLine* src, const GeoPt2* centre, double c, double s, GeoLine* dst);
GeoLine* LineMirror(const GeoLine* src, const GeoPt2* point, const GeoPt2* normal, GeoLine* dst);
