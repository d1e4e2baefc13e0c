// Fillets: the arc of radius r tangent to two curves near their closest ends, found from
// the tangent lines at those ends and refined by damped Newton steps. Tangent points may
// lie on a curve's extension (a line's carrier), which the caller trims or extends to.
#pragma once

#include "kernel/geo_curve.h"
#include "kernel/geo_param.h"
#include "kernel/geo_types.h"

// One evaluation of a curve: point, first and second derivative.
struct FilletEval {
    GeoPt2 d[3];
};

// 1 with the tangent points and the centre, or 0 (parallel end tangents, r not positive,
// no convergence). The params (each may be null) receive the tangent points' parameters.
int CrvFillet(const GeoCurve* c1, const GeoCurve* c2, double r, GeoParam* param1,
              GeoParam* param2, GeoPt2* tangent1, GeoPt2* tangent2, GeoPt2* centre);
int FilletSolveBoth(const GeoCurve* c1, GeoParam* param1, const GeoCurve* c2, GeoParam* param2,
                    double r, GeoPt2* tangent1, GeoPt2* tangent2, GeoPt2* centre);
// 0 unless both curves are free to move; 0 when the two points meet.
int FilletSolve(const GeoParam* start1, const GeoCurve* c1, int free1, const GeoCurve* c2,
                const GeoParam* start2, int free2, double r, GeoPt2* tangent1, GeoParam* param1,
                GeoPt2* tangent2, GeoParam* param2, GeoPt2* centre);
// One Newton step moving the curve's point towards the foot of the centre; 1 when
// converged (or when the curve is not free). ev is evaluated again at the new param.
int FilletStep(const GeoPt2* centre, const GeoCurve* curve, FilletEval* ev, GeoParam* param,
               int free);
// t moved into a closed curve's range by whole turns, or onto an arc's circle (0 to 2).
double FilletWrapParam(const GeoCurve* curve, double t);
double FilletDistToLine(const GeoPt2* point, const FilletEval* ev);
double FilletBlend(const FilletEval* ev1, const GeoPt2* point, const FilletEval* ev2);
