// The geometry behind the editing commands (trim, extend, break, fillet, offset side,
// nearest intersection), kept apart from their interaction. Inputs are never changed:
// results are new kernel curves (owned by the caller) or new entities. "Within tolerance"
// is the kernel's zero tolerance unless a comment says otherwise.
#pragma once

#include "kernel/geo_curve.h"
#include "kernel/geo_isx.h"
#include "model/pt2.h"

// Result codes of the trim and extend operations.
enum {
    CURVE_EDIT_DONE = 0,
    CURVE_EDIT_NO_HIT = 1,        // the curve does not meet the boundary
    CURVE_EDIT_SELF = 2,          // the curve is its own boundary
    CURVE_EDIT_NOTHING_LEFT = 3,  // trim: nothing would remain; extend: no hit on that side
    CURVE_EDIT_CLOSED_ONCE = 4,   // trim: a closed curve meets the boundary only once
    CURVE_EDIT_INNER_SEGMENT = 5  // extend: the picked segment is neither first nor last
};

// Result codes of CurveFillet.
enum {
    CURVE_FILLET_DONE = 0,
    CURVE_FILLET_NO_ARC = 1,       // no fillet arc of that radius exists
    CURVE_FILLET_OUTSIDE = 2,      // a tangent point lies outside the part that would be kept
    CURVE_FILLET_NO_CORNER = 3     // radius 0: the first curve does not meet the second
};

// Which end CurveExtendToBoundary may move.
enum { CURVE_END_EITHER = 0, CURVE_END_START = 1, CURVE_END_END = 2 };

// Removes the picked piece of curve between its neighbouring intersections with boundary.
// On CURVE_EDIT_DONE *kept holds a new curve and *kept2 a second one or null.
int CurveTrimExtend(const GeoCurve* curve, const GeoCurve* boundary, const CPt2& pick,
                    GeoCurve** kept, GeoCurve** kept2);
// Moves an end of curve to the intersection of the two carriers nearest pick.
int CurveExtendToBoundary(const GeoCurve* curve, const GeoCurve* boundary, const CPt2& pick,
                          GeoCurve** out, int whichEnd);
// Fillet of two kernel curves; aCircle / bCircle say that a curve is a circle entity,
// which keeps its geometry. Each out curve is null when that curve stays as it is.
int CurveFilletCurves(const GeoCurve* a, int aCircle, const GeoCurve* b, int bCircle,
                      double radius, const CPt2& pickA, const CPt2& pickB, GeoCurve** newA,
                      GeoCurve** newB, GeoCurve** arc);
// +1 when point lies right of the curve's direction, -1 left, dflt on the curve.
int CurveOffsetSide(const CPt2& point, const GeoCurve* curve, int dflt);

// One curve from b continuing through the closing point into a; both are consumed (also
// on failure, which gives null).
GeoCurve* CurveJoin(GeoCurve* a, GeoCurve* b);
// 1 when the hit's parameter on curve (param1) is the start or end parameter.
int CurveIsxAtEnd(const GeoCurve* curve, const GeoIsx* isx);
// Orders hits by their parameter on the first curve: negative, 0 or positive.
int CurveIsxCompare(const GeoIsx* a, const GeoIsx* b);

// Entity forms. The curve of an entity is its own kernel curve or, for a polyline, one
// built from its members.
class CDBEntity;
struct GeoList;

// The intersection of the carriers of the curve entities of list nearest point (only
// those of the first curve entity with firstOnly); 1 with out set, 0 when there is none.
int CurveNearestIntersection(const GeoList* entities, const CPt2& point, CPt2& out, int firstOnly);
// A new entity for piece (taken over; freed when none can be made) with the colour, layer
// and flags of the curve entity, or of the first member of the polyline, it comes from; it
// is never a polyline segment itself.
CDBEntity* CurvePieceLike(const CDBEntity* source, GeoCurve* piece);
// Two new entities like the given curve or polyline (a polyline's pieces like its first
// member): the piece after the pick's foot and the piece before it. 0, nothing made, when
// the foot is an end point or lies outside the curve.
int CurveBreakAt(const CDBEntity* entity, const CPt2& pick, CDBEntity** after, CDBEntity** before);
// Extends the first member of a polyline at its start or the last one at its end;
// CURVE_EDIT_INNER_SEGMENT for any other member.
int CurveExtendPick(const CDBEntity* pline, const CDBEntity* member, const GeoCurve* boundary, const CPt2& pick,
                    GeoCurve** out);
// CurveFilletCurves on the kernel curves of two curve entities; circles keep their geometry.
int CurveFillet(const CDBEntity* a, const CDBEntity* b, double radius, const CPt2& pickA, const CPt2& pickB,
                GeoCurve** newA, GeoCurve** newB, GeoCurve** arc);
