// 2-D points and vectors. Outputs are written through pointers that may alias the inputs;
// each function returns its output pointer unless it returns a scalar.
#pragma once

#include "kernel/geo_types.h"

GeoPt2* GeoSetPt(double x, double y, GeoPt2* out);
GeoPt2* GeoCopyPt(const GeoPt2* src, GeoPt2* dst);
GeoPt2* GeoAdd(const GeoPt2* a, const GeoPt2* b, GeoPt2* out);
GeoPt2* GeoSub(const GeoPt2* a, const GeoPt2* b, GeoPt2* out);
GeoPt2* GeoAddScaled(const GeoPt2* a, const GeoPt2* b, double s, GeoPt2* out);  // a + s b
GeoPt2* GeoScale(const GeoPt2* v, double s, GeoPt2* out);
GeoPt2* GeoNeg(const GeoPt2* v, GeoPt2* out);
GeoPt2* GeoMid(const GeoPt2* a, const GeoPt2* b, GeoPt2* out);
// (v.y, -v.x): v turned clockwise by 90 degrees.
GeoPt2* GeoPerp(const GeoPt2* v, GeoPt2* out);

double GeoCross(const GeoPt2* a, const GeoPt2* b);
double GeoDot(const GeoPt2* a, const GeoPt2* b);
double GeoLen(const GeoPt2* v);
double GeoLen2(const GeoPt2* v);
double GeoDist(const GeoPt2* a, const GeoPt2* b);
double GeoDist2(const GeoPt2* a, const GeoPt2* b);
// 1 when both coordinates are within the point tolerance of 0.
int GeoIsZero(const GeoPt2* v);
// 1 when both coordinate differences are within the point tolerance.
int GeoPtEqual(const GeoPt2* a, const GeoPt2* b);
// Unit vector; 0 with out untouched when |x| + |y| is within the zero tolerance.
int GeoUnit(const GeoPt2* v, GeoPt2* out);
// v / (|x| + |y|); 0 with out untouched when |x| + |y| is within the point tolerance.
int GeoScaleL1(const GeoPt2* v, GeoPt2* out);

// Sine / cosine of the angle from a to b; 0 when either length is exactly 0.
double GeoSinAngle(const GeoPt2* a, const GeoPt2* b);
double GeoCosAngle(const GeoPt2* a, const GeoPt2* b);
// Counter-clockwise angle from a to b, by GeoAngle.
double GeoAngleBetween(const GeoPt2* a, const GeoPt2* b);
// Direction angle of (x, y) in [0, 2pi), with two exceptions callers must allow for: a raw
// angle in [-zero tolerance, 0) is returned unchanged, and near-axis directions snap to
// 0, pi and the constants 1.570796326794897 / 4.7123889803846915 (as typed).
double GeoAngle(double y, double x);

GeoPt2* GeoRotateVecCS(const GeoPt2* v, double c, double s, GeoPt2* out);
GeoPt2* GeoRotatePtCS(const GeoPt2* p, const GeoPt2* centre, double c, double s, GeoPt2* out);
GeoPt2* GeoRotateVec(const GeoPt2* v, double angle, GeoPt2* out);
GeoPt2* GeoRotatePt(const GeoPt2* p, const GeoPt2* centre, double angle, GeoPt2* out);
// Mirror image in the line through q with unit normal n.
GeoPt2* GeoMirrorPt(const GeoPt2* p, const GeoPt2* q, const GeoPt2* n, GeoPt2* out);
GeoPt2* GeoMirrorVec(const GeoPt2* v, const GeoPt2* n, GeoPt2* out);

// Parameter t of the foot of q on the line p0 + t (p1 - p0); writes the foot when out is
// given. When p0 and p1 are equal points the result is t = 0 with foot p0.
double GeoProjectOnLine(const GeoPt2* p0, const GeoPt2* p1, const GeoPt2* q, GeoPt2* out);
// along / across coordinates of q relative to the chord p0-p1, in units of its squared
// length (across positive left of p0 to p1). 0 (outputs untouched) for a chord whose ends
// are equal points, else 1.
int GeoSegmentCoords(const GeoPt2* p0, const GeoPt2* p1, const GeoPt2* q, double* along,
                     double* across);

double* GeoCopyDoubles(const double* src, int n, double* dst);
// Lower triangle of a row-major n x n table: row i holds C(i, 0) .. C(i, i).
void GeoBinomialTable(int n, double* table);

// 1 when both coordinates are finite numbers.
int GeoPtFinite(const GeoPt2* p);
