// Bulge segments: the circular-arc primitive of the kernel. A segment is five doubles
// x0, y0, bulge, x1, y1 (two consecutive polyline vertices have exactly this layout), with
// bulge = tan(sweep / 4), positive counter-clockwise. It is evaluated as a rational
// quadratic Bezier with middle weight cos(sweep / 2); parameters outside [0, 1] run on
// along the rest of the circle. Segment outputs are five doubles and may be the input.
#pragma once

#include "kernel/geo_types.h"

enum { ARC_X0 = 0, ARC_Y0 = 1, ARC_B = 2, ARC_X1 = 3, ARC_Y1 = 4, ARC_SEG_DOUBLES = 5 };

GeoPt2 ArcP0(const double* seg);
GeoPt2 ArcP1(const double* seg);
// s = sin(sweep / 2) = 2b / (1 + b^2) and the weight w = cos(sweep / 2) = 1 - s b.
void ArcHalfSweepSinCos(double b, double* s, double* w);

// Evaluation. ArcEval writes P(t) and P'(t) (either may be null); returns 1.
int ArcEval(const double* seg, double t, GeoPt2* point, GeoPt2* deriv);
// out[0] = P(t), out[1..n] the first n derivatives. 0 only when n > 1 and the work array
// cannot be allocated or the weight vanishes at t.
int ArcEvalN(const double* seg, double t, int n, GeoPt2* out);
int ArcEvalHigher(const double* seg, double t, GeoPt2* out, int n);

// Measures.
GeoPt2* ArcCenter(const double* seg, GeoPt2* out);  // null when |4b| <= zero tolerance
double ArcRadius(const double* seg);                 // -1 when |4b| <= zero tolerance
double ArcLengthFull(const double* seg);
double ArcSagitta(const double* seg);
double ArcBulgeToSweep(double b);
double ArcHalfBulge(double b);
double ArcSubBulge(double b, double t0, double t1);
// Parameter u of the piece [t0, t1] as a parameter of the whole segment.
double ArcSubParamToParam(double b, double u, double t0, double t1);
// Parameter reached after turning phi (signed like the bulge) from the start; 0 for a
// straight segment.
double ArcAngleToParam(double phi, double b);
GeoPt2* ArcStartDir(const double* seg, GeoPt2* out);  // length = chord
GeoPt2* ArcEndDir(const double* seg, GeoPt2* out);
GeoPt2* ArcBulgeVector(const double* seg, GeoPt2* out);
// Homogeneous middle control point: out = (H.x, H.y, w).
double* ArcMidControl(const double* seg, double out[3]);
void ArcGetEnds(const double* seg, GeoPt2* p0, GeoPt2* p1, double* bulge);

// Parameters in [-z, 1 + z] where coordinate k (0 x, 1 y) is extreme; returns how many.
int ArcExtremeParams(const double* seg, int k, double out[2]);
// box := P(a), grown over [a, b].
GeoBox* ArcBoxRange(const double* seg, double a, double b, GeoBox* box);
// Grows a box that already holds P(a) by P(b) and every extreme within [a, b].
GeoBox* ArcBoxExtend(const double* seg, double a, double b, GeoBox* box);
inline GeoBox* ArcBoxAdd(const double* seg, double a, double b, GeoBox* box)
{
    return ArcBoxExtend(seg, a, b, box);
}

// Parameter of the segment's point on the ray from the centre through q (the foot of the
// perpendicular for a straight segment). 0 when there is none in [-z, 1 + z], when q is
// the centre (t = 0.5) or when the chord has no length; t is written whenever computed.
int ArcParamOfPoint(const double* seg, const GeoPt2* q, double* t, GeoPt2* foot);
// Hit test: 1 when the nearest point lies within m of q, measured as |dx| + |dy|; the
// distance output is Euclidean. A zero-chord segment is tested as its point (t = 0).
int ArcDistanceTo(const double* seg, const GeoPt2* q, double m, double* t, double* dist);

// Pieces. ArcSub returns out (which may be seg).
double* ArcSub(const double* seg, double a, double b, double* out);
int ArcSubEnds(const double* seg, double a, double b, GeoPt2* p0, GeoPt2* p1, double* bulge);
void ArcSplitHalf(const double* seg, double* first, double* second);
double* ArcReverse(const double* src, double* dst);
// The rest of the circle: P1 to P0 with bulge 1/b. Null when |4b| <= zero tolerance.
double* ArcComplement(const double* src, double* dst);

// Constructions.
double* ArcSet(const GeoPt2* p0, const GeoPt2* p1, double b, double* out);
double* ArcCopyGeom(const double* src, double* dst);
double* ArcCircleAt(const GeoPt2* centre, double r, double* out);
double* ArcCircleThrough(const GeoPt2* centre, const GeoPt2* p, double* out);
// dir 1 counter-clockwise, anything else clockwise.
double* ArcFromCenterAngles(const GeoPt2* centre, double r, double a0, double sweep, int dir,
                            double* out);
// Three collinear points (or equal start and end) give bulge 0.
double* ArcThrough3(const GeoPt2* start, const GeoPt2* mid, const GeoPt2* end, double* out);
// The arc leaving start along tangent and ending at end. Null (bulge 0 written) when start
// and end coincide, the tangent vanishes, or the tangent points back along the chord.
double* ArcTangentTo(const GeoPt2* start, const GeoPt2* tangent, const GeoPt2* end,
                     double* out);
// Arc about centre from start to end; null when their distances from the centre differ by
// more than the point tolerance.
double* ArcFromCSE(const GeoPt2* start, const GeoPt2* end, const GeoPt2* centre, int dir,
                   double* out);
// Join arc of an offset corner at p between the directions dir1 and dir2; null when either
// direction vanishes.
double* ArcCornerJoin(const GeoPt2* p, double d, const GeoPt2* dir1, const GeoPt2* dir2,
                      double* out);
// Centre of the circle through p and q that is tangent to T at p; 0 when there is none.
int GeoCircleCenterTangent(const GeoPt2* p, const GeoPt2* T, const GeoPt2* q, GeoPt2* out);
// Concentric segment at distance d (positive to the right of travel). 0 when the chord
// vanishes (out untouched) or when the new segment collapses through the centre.
int ArcOffsetGeom(const double* seg, double d, double* out);
// Moves both ends along their radii to distance |r| (opposite side for r < 0), in place.
void ArcResize(double* seg, double r);

// Segment transforms (dst may be src).
double* ArcSegTranslate(const double* src, const GeoPt2* v, double* dst);
double* ArcSegRotateCS(const double* src, const GeoPt2* centre, double c, double s, double* dst);
double* ArcSegMirror(const double* src, const GeoPt2* point, const GeoPt2* normal, double* dst);
// p := f p + o for both ends (callers pass o = (1 - f) centre); the bulge stays.
double* ArcSegScale(const double* src, const GeoPt2* o, double f, double* dst);
