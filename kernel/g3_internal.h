// Vector arithmetic, frames and 3-D bulge segments (nine doubles P0, W, P1) (internal).
#pragma once

#include "kernel/geo_curve3.h"

G3Vec G3Add(const G3Vec& a, const G3Vec& b);
G3Vec G3Sub(const G3Vec& a, const G3Vec& b);
G3Vec G3Scale(const G3Vec& a, double s);
double G3Dot(const G3Vec& a, const G3Vec& b);
G3Vec G3Cross(const G3Vec& a, const G3Vec& b);
double G3Len(const G3Vec& a);

// A plane frame: O + u X + v Y.
struct G3Frame {
    G3Vec O, X, Y;
};
G3Vec G3LiftPt(const G3Frame* f, const GeoPt2* p);
G3Vec G3LiftVec(const G3Frame* f, const GeoPt2* v);
GeoPt2 G3ProjectPt(const G3Frame* f, const G3Vec* p);

G3Vec G3SegP0(const double* seg);
G3Vec G3SegW(const double* seg);
G3Vec G3SegP1(const double* seg);
void G3SegSet(const G3Vec& p0, const G3Vec& w, const G3Vec& p1, double* seg);
// A 2-D bulge segment lifted, and a 3-D one projected back (bulge sign from the normal).
void G3ArcSegFromPlanar(const G3Frame* f, const double* seg2, double* seg3);
void G3ArcSegToPlanar(const G3Frame* f, const double* seg3, double* seg2);
// Point and derivatives 0..n at t in [0, 1] of the rational form; 0 when the weight vanishes.
int G3SegEval(const double* seg, double t, int n, G3Vec* out);
// The rest of the circle: P1 to P0 with bulge vector -W / |W|^2; 0 for a straight segment.
int G3SegComplement(const double* seg, double* out);
// Centre and radius; 0 for a straight segment (no centre).
int G3SegCentre(const double* seg, G3Vec* centre, double* radius);
void G3BoxFromPt(G3Box* box, const G3Vec& p);
void G3BoxAddPt(G3Box* box, const G3Vec& p);
void G3BoxUnion(G3Box* box, const G3Box& other);
// Box of the segment over [t0, t1] within [0, 1].
G3Box* G3SegBoxRange(const double* seg, double t0, double t1, G3Box* box);
