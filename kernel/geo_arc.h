// Arc curves: one bulge segment plus a degenerate flag. t in [0, 1] runs along the stored
// segment, t in (1, 2] along the complementary arc (P1 back to P0, bulge 1/b) at t - 1; a
// full circle is a half circle over [0, 2]. A degenerate arc stands for one point, the
// centre of its segment, which is then only a carrier.
#pragma once

#include "kernel/geo_param.h"
#include "kernel/geo_types.h"

struct GeoArc {
    double seg[5];  // x0, y0, bulge, x1, y1
    int degenerate;
};

// Records from the arc pool; ArcFree is NULL-safe and fits LstDestroyWith.
GeoArc* ArcAlloc(void);
void ArcFree(void* arc);

GeoArc* ArcSetBulge(const GeoPt2* p0, const GeoPt2* p1, double b, GeoArc* out);
// Returns the end parameter: 2 for a sweep of at least 2 pi - zero tolerance (a full
// circle from a0), else 1. A radius within the point tolerance makes a degenerate arc.
double ArcSetCRA(const GeoPt2* centre, double r, double a0, double sweep, int dir, GeoArc* out);
GeoArc* ArcNewCRA(const GeoPt2* centre, double r, double a0, double sweep, int dir,
                  GeoParam* end);
GeoArc* ArcSetCircle(const GeoPt2* centre, double r, GeoArc* out);
GeoArc* ArcNewCircle(const GeoPt2* centre, double r);
GeoArc* ArcSetCircleThrough(const GeoPt2* centre, const GeoPt2* p, GeoArc* out);
GeoArc* ArcNewCircleThrough(const GeoPt2* centre, const GeoPt2* p);
GeoArc* ArcNew3Pt(const GeoPt2* start, const GeoPt2* mid, const GeoPt2* end);
// Null (nothing allocated) when start and end are not at one distance from the centre.
GeoArc* ArcNewCSE(const GeoPt2* centre, const GeoPt2* start, const GeoPt2* end, int dir);
GeoArc* ArcCopyInto(const GeoArc* src, GeoArc* dst);
GeoArc* ArcCopy(const GeoArc* src);

// t <= 0 evaluates at 0, t >= 2 at 2. Returns what the segment evaluator returns.
int ArcEvalDerivs(const GeoArc* arc, double t, int n, GeoPt2* out);
int ArcPointTangent(const GeoArc* arc, double t, GeoPt2* point, GeoPt2* tangent);
double ArcLength(const GeoArc* arc, double a, double b);
// Non-negative swept angle of [a, b].
double ArcSweep(const GeoArc* arc, double a, double b);
double ArcSweepOf(const GeoArc* arc, double a, double b);  // 0 when degenerate
double ArcRadiusOf(const GeoArc* arc);                     // 0 when degenerate, -1 straight
int ArcDirectionOf(const GeoArc* arc);                     // 1 ccw, -1 cw, 0 degenerate
GeoPt2* ArcCenterOf(const GeoArc* arc, GeoPt2* out);       // null for a straight segment
int ArcIsDegenerate(const GeoArc* arc);
// The used range [a, b] as one segment, its ends taken with the arc's own evaluation (so
// also beyond 1). 0 for a degenerate arc or a range of a whole turn.
int ArcGetSegment(const GeoArc* arc, double a, double b, GeoPt2* p0, GeoPt2* p1, double* bulge);
GeoArc* ArcComplementCopy(const GeoArc* src, GeoArc* dst);  // null for a straight segment
GeoArc* ArcReverseCopy(const GeoArc* src, GeoArc* dst);
GeoBox* ArcBox(const GeoArc* arc, double a, double b, GeoBox* box);

// Hit test over [a, b] (aperture as |dx| + |dy|, Euclidean distance out).
int ArcDistanceWithin(const GeoArc* arc, double a, double b, const GeoPt2* q, double m,
                      double* t, double* dist);
// Nearest point over [a, b]; a degenerate arc projects as its point.
int ArcProject(const GeoArc* arc, double a, double b, const GeoPt2* q, double* t, GeoPt2* foot);

// dst holds a copy of src on entry. Offsetting inwards past the centre leaves a degenerate
// copy (result 1); a degenerate arc grows again only outwards (result 0 otherwise).
int ArcOffset(const GeoArc* src, double d, GeoArc* dst);
int ArcOffsetDegenerate(const GeoArc* src, double d, GeoArc* dst);

GeoArc* ArcTranslate(const GeoArc* src, const GeoPt2* v, GeoArc* dst);
GeoArc* ArcScale(const GeoArc* src, const GeoPt2* o, double f, GeoArc* dst);
GeoArc* ArcRotateCS(const GeoArc* src, const GeoPt2* centre, double c, double s, GeoArc* dst);
GeoArc* ArcMirror(const GeoArc* src, const GeoPt2* point, const GeoPt2* normal, GeoArc* dst);
