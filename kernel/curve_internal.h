// Shared steps of the curve record's operations (internal).
#pragma once

#include "kernel/geo_curve.h"

// Wraps owned geometry in a new curve record of the given type; on failure the geometry
// is released and null returned.
GeoCurve* CrvWrap(int type, void* geom);
// Finishes an arc curve: range [0, endT] with spans by the rule, box refreshed.
GeoCurve* CrvFinishArc(GeoCurve* curve, double endT);
// Sets both ends of the range by the span rules and refreshes the box.
GeoCurve* CrvPutRange(GeoCurve* curve, double t0, double t1);
// Releases geometry of the given type.
void CrvReleaseGeometry(int type, void* geom);
bool CrvFinite(double v);
bool CrvFinitePt(const GeoPt2* p);
