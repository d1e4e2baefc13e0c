// The curve record: every line, arc, circle and polyline of the system is one GeoCurve
// that owns its geometry. The box is that of the used range [start.t, end.t].
// Spans: on a polyline the start carries the segment that begins at or holds its t, the end
// the segment that ends at or holds its t (an end at vertex k carries k - 1); on an arc
// 0 up to t = 1 and 1 beyond; on a line 1 (a new line's end carries 2).
// Constructors return null when memory is exhausted, the geometry cannot be made or a
// coordinate is not finite; on failure nothing is left allocated.
#pragma once

#include "kernel/geo_arc.h"
#include "kernel/geo_line.h"
#include "kernel/geo_list.h"
#include "kernel/geo_param.h"
#include "kernel/geo_pline.h"
#include "kernel/geo_types.h"

enum { CRV_LINE = 0, CRV_ARC = 1, CRV_PLINE = 2, CRV_CORNER = 6 };

// A corner (no producer in the system): t = 0 is the incoming side, t = 1 the outgoing.
struct GeoCorner {
    GeoPt2 point;
    GeoPt2 in;
    GeoPt2 out;
};

struct GeoCurve {
    int type;
    void* geom;
    GeoBox box;
    GeoParam start;
    GeoParam end;
};

// Typed views of the geometry; null when the curve is of another type.
GeoLine* CrvLine(const GeoCurve* curve);
GeoArc* CrvArc(const GeoCurve* curve);
GeoPline* CrvPline(const GeoCurve* curve);
GeoCorner* CrvCorner(const GeoCurve* curve);

// Constructors.
GeoCurve* CrvNew(void);  // type 0, no geometry, box and range unset
GeoCurve* CrvNewLine(const GeoPt2* p0, const GeoPt2* p1);
// dir 1 counter-clockwise, anything else clockwise; a sweep of at least 2 pi - zero
// tolerance is a full circle from the start angle (end t 2).
GeoCurve* CrvNewArc(const GeoPt2* centre, double radius, double startAngle, double sweep,
                    int dir);
GeoCurve* CrvNewArcBulge(const GeoPt2* p0, const GeoPt2* p1, double bulge);
// Collinear points give an arc record with bulge 0.
GeoCurve* CrvNewArc3Pt(const GeoPt2* start, const GeoPt2* mid, const GeoPt2* end);
GeoCurve* CrvNewCircle(const GeoPt2* centre, double radius);
GeoCurve* CrvNewCircleThrough(const GeoPt2* centre, const GeoPt2* p);
// Equal start and end give the full circle through start; null when start and end lie at
// different distances from the centre.
GeoCurve* CrvNewArcCSE(const GeoPt2* centre, const GeoPt2* start, const GeoPt2* end, int dir);
// Room for capacity vertices, count of them unset; range {0, 0} to {count-1, count-2}.
GeoCurve* CrvNewPline(int capacity, int count);
GeoCurve* CrvNewPlinePts(const GeoPt2* pts, int n);
GeoCurve* CrvNewPlineAt(const GeoPt2* p, int capacity);
GeoCurve* CrvStartPline(const GeoPt2* p);

// Building a polyline curve: each returns the curve, or null (curve unchanged) when it is
// not a polyline, memory is exhausted, a point is not finite or the segment does not touch.
GeoCurve* CrvPlineAddPoint(GeoCurve* curve, const GeoPt2* p);
GeoCurve* CrvPlineAddArc3Pt(GeoCurve* curve, const GeoPt2* mid, const GeoPt2* end);
GeoCurve* CrvPlineClose(GeoCurve* curve);
GeoCurve* CrvPlineAddSegment(GeoCurve* curve, const GeoPt2* start, const GeoPt2* end,
                             double bulge, double tol);
// Appends the used range of a line or arc curve as one segment.
GeoCurve* CrvPlineAddCurve(GeoCurve* curve, const GeoCurve* piece, double tol);
// New line or arc curve for segment (start span + i) covering its share of the used range;
// null past the end span, for an empty last share, or for a curve that is not a polyline.
GeoCurve* CrvPlineSegment(const GeoCurve* curve, int i);
// Appends every CrvPlineSegment to list (made when null); null for a non-polyline or when
// memory is exhausted (a list made here is then freed with its curves).
GeoList* CrvPlineExplode(const GeoCurve* curve, GeoList* list);

// Copy and release.
GeoCurve* CrvAlloc(void);  // from the curve pool, contents unset
// Type, range, box and a deep copy of the geometry into dst (whose own geometry is not
// released); null when the geometry cannot be copied (a corner is never copied).
GeoCurve* CrvCopyInto(const GeoCurve* src, GeoCurve* dst);
GeoCurve* CrvCopy(const GeoCurve* curve);
void CrvFree(GeoCurve* curve);  // NULL-safe, geometry and record
void CrvFreeItem(void* curve);  // CrvFree as a list release function
void CrvFreeGeometry(GeoCurve* curve);

// Evaluation: out[0] the point, out[1..n] derivatives with respect to t. Only param->t
// is used. 0 for an unknown type or when the type's evaluator fails.
int CrvEvalDerivs(const GeoCurve* curve, const GeoParam* param, int n, GeoPt2* out);
int CrvEvalAt(const GeoCurve* curve, const GeoParam* param, GeoPt2* out);
int CrvPointTangent(const GeoCurve* curve, double t, GeoPt2* point, GeoPt2* tangent);
int CrvStartPoint(const GeoCurve* curve, GeoPt2* out);
int CrvEndPoint(const GeoCurve* curve, GeoPt2* out);
int CrvStartPointTangent(const GeoCurve* curve, GeoPt2* point, GeoPt2* tangent);
int CrvEndPointTangent(const GeoCurve* curve, GeoPt2* point, GeoPt2* tangent);
int CrvTangentAt(const GeoCurve* curve, double t, GeoPt2* out);
int CrvStartTangent(const GeoCurve* curve, GeoPt2* out);
int CrvEndTangent(const GeoCurve* curve, GeoPt2* out);

// Measures and queries.
GeoCurve* CrvUpdateBox(GeoCurve* curve);  // NULL-safe; a corner's box is kept
double CrvLength(const GeoCurve* curve);
// Empty range, an arc over [0, 2], or a polyline whose ends meet.
int CrvIsClosed(const GeoCurve* curve);
// An arc over the whole circle (start t <= z, end t >= 2 - z); an empty range is not one.
int CrvIsFullCircle(const GeoCurve* curve);
// Nearest point of the used range. The line's param and foot are written even when its
// foot lies outside the range (result 0).
int CrvProject(const GeoCurve* curve, const GeoPt2* q, GeoParam* param, GeoPt2* foot);
// The hit test: 1 when q lies within m of the used range, with the nearest param and the
// Euclidean distance (each output may be null).
int CrvDistanceWithin(const GeoCurve* curve, const GeoPt2* q, double m, GeoParam* param,
                      double* dist);

// Arc queries: 0 for a curve that is not an arc.
// Radius: 0 for a degenerate arc, -1 for a straight arc record (bulge within z / 4 of 0).
int CrvArcRadius(const GeoCurve* curve, double* out);
int CrvArcCenter(const GeoCurve* curve, GeoPt2* out);  // 0 for a straight arc record
int CrvArcDirection(const GeoCurve* curve, int* out);  // 1 ccw, -1 cw, 0 degenerate
// GeoAngle of (start point - centre): may be in [-zero tolerance, 0), see GeoAngle.
int CrvArcStartAngle(const GeoCurve* curve, double* out);
int CrvArcSweep(const GeoCurve* curve, double* out);  // non-negative sweep of the range
// 1 when the curve is an arc and every requested output (each may be null) was made.
int CrvArcData(const GeoCurve* curve, GeoPt2* centre, double* radius, double* startAngle,
               double* sweep, int* dir);
// The used range of a line or arc as one segment (ends as the curve evaluates them).
int CrvGetSegment(const GeoCurve* curve, GeoPt2* p0, GeoPt2* p1, double* bulge);

// Transforms in place (box refreshed; corners untouched); each returns the curve.
GeoCurve* CrvTranslate(GeoCurve* curve, const GeoPt2* v);
GeoCurve* CrvRotateCS(GeoCurve* curve, const GeoPt2* centre, double c, double s);
GeoCurve* CrvRotate(GeoCurve* curve, const GeoPt2* centre, double angle);
GeoCurve* CrvScale(GeoCurve* curve, const GeoPt2* centre, double factor);
GeoCurve* CrvMirrorNormal(GeoCurve* curve, const GeoPt2* point, const GeoPt2* normal);
GeoCurve* CrvMirrorLine(GeoCurve* curve, const GeoPt2* p0, const GeoPt2* p1);

// Range. The T setters derive the span. Each gives null (curve unchanged) for a t that is
// not finite, and CrvSetRange also when t0 > t1.
GeoCurve* CrvSetStart(GeoCurve* curve, const GeoParam* param);
GeoCurve* CrvSetEnd(GeoCurve* curve, const GeoParam* param);
GeoCurve* CrvSetStartT(GeoCurve* curve, double t);
GeoCurve* CrvSetEndT(GeoCurve* curve, double t);
GeoCurve* CrvSetRange(GeoCurve* curve, double t0, double t1);
// Reverses the direction of travel keeping the same points: a line maps [s, e] to
// [1 - e, 1 - s]; an arc reaching beyond 1 is re-based on its complement so the range
// stays on the circle; a polyline reverses its vertices.
GeoCurve* CrvReverse(GeoCurve* curve);
// Span of a start (or any inner) position, and of an end position, for t on this curve.
GeoParam* CrvFixSpan(const GeoCurve* curve, GeoParam* param);
GeoParam* CrvFixEndSpan(const GeoCurve* curve, GeoParam* param);
GeoParam* CrvParamSetSpan(GeoParam* param);  // span := integer part of t
