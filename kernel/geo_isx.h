// Curve intersections. Results are GeoIsx records appended to a caller's list, which the
// caller frees with MemFreeBlock. Kinds: 1 a crossing (simple root), 2 a touching point
// (double root), -2 a bound of the common part of coincident carriers, -1 an end touch of
// coincident carriers (their ranges meet end to end in one point).
// A curve that is only a point (a degenerate arc, a line or polyline of no length) meets
// another curve in that point when it lies on it (kind 2); its own parameter is the start
// of its range.
#pragma once

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_param.h"
#include "kernel/geo_types.h"

struct GeoIsx {
    GeoPt2 point;
    double gap;  // every producer stores 0
    GeoParam param1;
    GeoParam param2;
    int kind;
    int nearTangent;  // the curves are within the point tolerance of touching here
};

// Intersections within the two used ranges; returns the number appended. A curve against
// itself gives its self-crossings (polylines only).
int CrvIntersect(const GeoCurve* c1, const GeoCurve* c2, GeoList* list);
// Intersections of the carriers (lines infinite, arcs whole circles, polylines whole);
// -1 with nothing appended when the carriers coincide (two lines or two arcs).
int CrvIntersectAll(const GeoCurve* c1, const GeoCurve* c2, GeoList* list);
int IsxSelf(const GeoCurve* curve, GeoList* list);
// Overlap bounds of two coincident lines / arcs, param1 on b and param2 on a.
int IsxLineOverlap(const GeoCurve* a, const GeoCurve* b, GeoList* list);
int IsxArcOverlap(const GeoCurve* a, const GeoCurve* b, GeoList* list);

// Record helpers. IsxAdd merges with a near-equal record among the last n of the list
// (those of the current curve pair) instead of appending; returns 1 when appended, 0 when
// merged or out of memory.
int IsxAdd(GeoList* list, int n, const GeoParam* p1, const GeoParam* p2, const GeoPt2* point,
           double gap, int kind, int flag);
void IsxSwapParams(GeoList* list, int n);
// Removes (and frees) among the last n records those whose param (1 or 2) sits at the end
// param with a positive kind; returns how many.
int IsxRemoveEndHits(int which, int n, const GeoParam* end, GeoList* list);
int IsxSortByParam(double* t1s, double* t2s, GeoPt2* points, int* kinds, int n);
int IsxIsNewEndHit(int n, const double* t2s, const double* t1s, int kind);

// Carrier kernels: up to two hits (four for the overlaps); -1 for coincident carriers.
int IsxLineLine(const GeoLine* l1, const GeoLine* l2, double* t1, double* t2, GeoPt2* point,
                int* kind, int* flag);
int IsxLineArc(const GeoLine* line, const GeoArc* arc, double* tl, double* ta, GeoPt2* points,
               int* kinds, int* flags);
int IsxArcArc(const GeoArc* a1, const GeoArc* a2, double* t1, double* t2, GeoPt2* points,
              int* kinds, int* flags);
int IsxLineLineOverlap(const GeoLine* l1, double a, double b, const GeoLine* l2, double c,
                       double d, double* t1, double* t2, GeoPt2* points, int* kinds);
int IsxArcArcOverlap(const GeoArc* a1, double a, double b, const GeoArc* a2, double c, double d,
                     double* t1, double* t2, GeoPt2* points, int* kinds);

// Segment kernels on bulge segments, parameters in [0, 1] of each segment. A segment
// whose chord has no length is its point.
int IsxSegSegPair(const double* s1, const double* s2, double* t1s, double* t2s, GeoPt2* points,
                  int* kinds);
int IsxSegSeg(const double* s1, const double* s2, double* t1s, double* t2s, GeoPt2* points,
              int* kinds);
int IsxSegLine(const double* seg, const GeoLine* line, double* ts, double* tl, GeoPt2* points,
               int* kinds);
int IsxSegSegOverlap(const double* s1, const double* s2, double* t1s, double* t2s,
                     GeoPt2* points, int* kinds);

// Polyline loops: append records with global polyline parameters and return how many.
// A hit that repeats one of the last n records in both parameters (the shared vertex of
// two segments) is not appended; a negative kind then passes to that record. period2 2
// makes second parameters 0 and 2 equal (the two ends of a full circle).
int IsxAddSegHit(double t1, int span1, double t2, int span2, const GeoPt2* point, int kind,
                 GeoList* list, int n, double period2);
int IsxPlineLine(const GeoPline* pline, const GeoLine* line, GeoList* list);
// With complement, the arc's complement (t + 1) is intersected too.
int IsxPlineArc(const GeoPline* pline, const double* seg, int withComplement, GeoList* list);
int IsxPlinePline(const GeoPline* a, const GeoPline* b, GeoList* list);
// Self-crossings: pairs of different segments whose two global parameters differ by more
// than the point tolerance.
int IsxPlineSelf(const GeoPline* pline, GeoList* list);
