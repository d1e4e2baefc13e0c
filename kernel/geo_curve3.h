// 3-D curves for toolpath elements: a 2-D curve lifted into a plane frame (origin O, axes
// X, Y: (u, v) -> O + u X + v Y) and projected back ((P - O).X, (P - O).Y). Frames must be
// orthonormal (unit axes at right angles); any other frame is refused, since projecting
// would not undo lifting. A 3-D arc is P0, a bulge vector W (in the arc's plane, at right
// angles to the chord, towards the arc's middle, |W| = |bulge|) and P1; t runs over [0, 2]
// as in 2-D. Polyline vertices are a point and the bulge vector of the segment starting
// there (6 doubles; the last vertex of an array has no vector: capacity n takes 6n - 3).
#pragma once

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_param.h"
#include "kernel/geo_pline.h"

struct G3Vec {
    double x, y, z;
};

struct G3Box {
    double xmin, ymin, zmin, xmax, ymax, zmax;
};

struct G3Line {
    G3Vec p0, p1;
};

struct G3Arc {
    double seg[9];  // P0, W, P1
    int degenerate;
};

// Same record as a 2-D piece; count and capacity are in vertices of 6 doubles.
typedef GeoPlinePiece G3PlinePiece;

struct G3Pline {
    G3PlinePiece first;
    GeoList* pieces;  // continuation G3PlinePiece records (released with PieceFree), or null
};

struct G3Curve {
    int type;  // CRV_LINE, CRV_ARC or CRV_PLINE: the type of the 2-D curve it came from
    void* geom;
    G3Box box;
    GeoParam start;
    GeoParam end;
};

G3Vec* G3Set(double x, double y, double z, G3Vec* out);
G3Vec* G3Copy(const G3Vec* src, G3Vec* dst);
// Unit vector; 0 (out untouched) when |x| + |y| + |z| is within the zero tolerance.
int G3Normalize(const G3Vec* v, G3Vec* out);
// Axes of equal length at right angles (relative to their size).
int G3IsOrthoPair(const G3Vec* X, const G3Vec* Y);
// G3IsOrthoPair with unit axes: the frames lifting and projecting accept.
int G3IsOrthonormal(const G3Vec* X, const G3Vec* Y);
G3Vec G3ArcP0(const G3Arc* arc);
G3Vec G3ArcW(const G3Arc* arc);
G3Vec G3ArcP1(const G3Arc* arc);

// New 3-D curve, or null when memory is exhausted, the frame is not orthonormal or the
// type is not a line, arc or polyline.
G3Curve* G3CurveFromPlanar(const GeoCurve* curve, const G3Vec* O, const G3Vec* X, const G3Vec* Y);
// New 2-D curve with its box, or null as above.
GeoCurve* G3CurveToPlanar(const G3Curve* curve, const G3Vec* O, const G3Vec* X, const G3Vec* Y);
// The turn (1 counter-clockwise, -1 clockwise, 0 degenerate) and the non-negative sweep of
// a 3-D arc seen in a frame: what its projection by G3CurveToPlanar would give, without
// making it. 0 (outputs untouched) for a curve that is not an arc, a frame that is not
// orthonormal or a projection that is not finite.
int G3ArcInFrame(const G3Curve* curve, const G3Vec* O, const G3Vec* X, const G3Vec* Y, int* turn,
                 double* sweep);

// out[0] the point, out[1..n] derivatives; 0 (out untouched) for an unknown type or when
// the point cannot be evaluated.
int G3CurveEvalDerivs(const G3Curve* curve, double t, int n, G3Vec* out);
int G3CurveEval(const G3Curve* curve, double t, G3Vec* out);
int G3CurveStartPoint(const G3Curve* curve, G3Vec* out);
int G3CurveEndPoint(const G3Curve* curve, G3Vec* out);
// Box of an arc over [t0, t1] within [0, 1].
G3Box* G3ArcBoxRange(const G3Arc* arc, double t0, double t1, G3Box* box);

// The plane N.P = d holding the curve. status: 0 planar, 1 degenerate (a line, collinear
// points, a straight arc), 2 not planar. Returns 1 when the status is 0; N and d are
// written only then. Outputs other than status may be null.
int G3CurvePlane(const G3Curve* curve, G3Vec* normal, double* d, int* status);

// NULL-safe: geometry and record.
void G3CurveFree(G3Curve* curve);
void G3PlineFree(void* pline);
