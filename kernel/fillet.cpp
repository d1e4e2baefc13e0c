// Fillets between two curves: the starting estimate from the end tangents, the Newton
// refinement of the two tangent points.
#include "kernel/geo_fillet.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

const int kMaxIterations = 20;
const double kMaxStep = 0.2;

int Evaluate(const GeoCurve* c, const GeoParam* p, FilletEval* ev)
{
    return CrvEvalDerivs(c, p, 2, ev->d);
}

// The centre at distance r from both tangent lines, on the side of line 1 that holds P2
// and the side of line 2 that holds P1. 0 for parallel tangents.
int CentreFromLines(const FilletEval* e1, const FilletEval* e2, const GeoPt2* D, double r,
                    GeoPt2* centre)
{
    GeoPt2 U1, U2;
    if (!GeoUnit(&e1->d[1], &U1) || !GeoUnit(&e2->d[1], &U2))
        return 0;
    const double c = GeoCross(&U1, &U2);
    if (std::fabs(c) <= g_geoZeroTol)
        return 0;
    const double s1 = GeoCross(&U1, D) < 0 ? -r : r;
    const double A0 = GeoCross(D, &U2);
    const double s2 = A0 > 0 ? r : -r;
    const double A = (A0 + GeoDot(&U1, &U2) * s1 - s2) / c;
    const GeoPt2 n1 = {-U1.y, U1.x};
    GeoAddScaled(&e1->d[0], &U1, A, centre);
    GeoAddScaled(centre, &n1, s1, centre);
    return 1;
}

// The points are one diameter apart: the circle through one tangent at the other.
void CentreOnDiameter(const FilletEval* e1, const FilletEval* e2, GeoPt2* centre)
{
    GeoPt2 a, b;
    const bool ha = GeoCircleCenterTangent(&e1->d[0], &e1->d[1], &e2->d[0], &a) != 0;
    const bool hb = GeoCircleCenterTangent(&e2->d[0], &e2->d[1], &e1->d[0], &b) != 0;
    if (ha && hb)
        GeoMid(&a, &b, centre);
    else if (ha || hb)
        *centre = ha ? a : b;
    else
        GeoMid(&e1->d[0], &e2->d[0], centre);
}

// The end of a curve nearest the other curve's chosen end, with the tangent pointing into
// the curve.
struct FilletEnd {
    GeoParam param;
    GeoPt2 point;
    GeoPt2 inward;
    double sign;  // +1 moving into the curve raises t (its start), -1 lowers it (its end)
};

bool EndOf(const GeoCurve* c, bool atEnd, FilletEnd* e)
{
    e->param = atEnd ? c->end : c->start;
    e->sign = atEnd ? -1 : 1;
    GeoPt2 T;
    const int ok = atEnd ? CrvEndPointTangent(c, &e->point, &T) : CrvStartPointTangent(c, &e->point, &T);
    GeoScale(&T, e->sign, &e->inward);
    return ok != 0;
}

}  // namespace

double FilletWrapParam(const GeoCurve* curve, double t)
{
    if (curve->type == CRV_ARC && !CrvIsClosed(curve)) {
        // An arc's tangent point may lie on its circle beyond either end: the circle's
        // parameter runs round through 2 back to 0.
        t = std::fmod(t, 2.0);
        return t < 0 ? t + 2.0 : t;
    }
    if (!CrvIsClosed(curve))
        return t;
    const double a = curve->start.t, b = curve->end.t;
    if (t < a)
        return t + (b - a);
    if (t > b)
        return t - (b - a);
    return t;
}

double FilletDistToLine(const GeoPt2* point, const FilletEval* ev)
{
    GeoPt2 u, w;
    if (!GeoUnit(&ev->d[1], &u))
        return GeoDist(point, &ev->d[0]);
    GeoSub(point, &ev->d[0], &w);
    return std::fabs(GeoDot(&w, &u));
}

double FilletBlend(const FilletEval* ev1, const GeoPt2* point, const FilletEval* ev2)
{
    const double a = FilletDistToLine(point, ev1), b = FilletDistToLine(point, ev2);
    const double tol = g_geoPointTol;
    if (a <= tol && b <= tol)
        return 0.0;
    const double hi = std::fmax(a, b), lo = std::fmin(a, b);
    return hi * std::sqrt(1 + (lo / hi) * (lo / hi));
}

int FilletStep(const GeoPt2* centre, const GeoCurve* curve, FilletEval* ev, GeoParam* param,
               int free)
{
    if (!free)
        return 1;
    const GeoPt2 &P = ev->d[0], &P1 = ev->d[1], &P2 = ev->d[2];
    GeoPt2 w;
    GeoSub(&P, centre, &w);
    const double g = GeoDot(&w, &P1);
    const double scale = (std::fabs(P1.x) + std::fabs(P1.y)) * (std::fabs(w.x) + std::fabs(w.y));
    const double q = scale > 0 ? g / scale : (g == 0 ? 0.0 : 1.0);
    const double den = GeoDot(&w, &P2) + GeoLen2(&P1);
    double step = den != 0 ? -g / den : 0.0;
    if (!std::isfinite(step))
        step = 0.0;
    step = std::fmax(-kMaxStep, std::fmin(kMaxStep, step));
    param->t = FilletWrapParam(curve, param->t + step);
    Evaluate(curve, param, ev);
    return std::fabs(step) <= g_geoFineTol && std::fabs(q) <= g_geoZeroTol;
}

int FilletSolve(const GeoParam* start1, const GeoCurve* c1, int free1, const GeoCurve* c2,
                const GeoParam* start2, int free2, double r, GeoPt2* tangent1, GeoParam* param1,
                GeoPt2* tangent2, GeoParam* param2, GeoPt2* centre)
{
    if (!free1 || !free2 || !(r > 0) || !std::isfinite(r))
        return 0;
    const double z = g_geoZeroTol;
    GeoParam p1 = *start1, p2 = *start2;
    p1.t = FilletWrapParam(c1, p1.t);
    p2.t = FilletWrapParam(c2, p2.t);
    FilletEval e1, e2;
    if (!Evaluate(c1, &p1, &e1) || !Evaluate(c2, &p2, &e2))
        return 0;
    GeoPt2 C = {0, 0};
    bool done = false;
    for (int it = 0; it < kMaxIterations && !done; ++it) {
        GeoPt2 D;
        GeoSub(&e2.d[0], &e1.d[0], &D);
        if (std::fabs(D.x / r) <= z && std::fabs(D.y / r) <= z)
            return 0;  // the points have met
        const double f = r * r / GeoLen2(&D) - 0.25;
        if (std::fabs(f) <= z) {
            CentreOnDiameter(&e1, &e2, &C);
            FilletStep(&C, c1, &e1, &p1, 1);
            FilletStep(&C, c2, &e2, &p2, 1);
            GeoMid(&e1.d[0], &e2.d[0], &C);
            done = true;
            break;
        }
        if (f < 0) {
            if (!CentreFromLines(&e1, &e2, &D, r, &C))
                return 0;
        } else {
            GeoPt2 M, off = {D.y, -D.x}, a, b;
            GeoMid(&e1.d[0], &e2.d[0], &M);
            GeoAddScaled(&M, &off, std::sqrt(f), &a);
            GeoAddScaled(&M, &off, -std::sqrt(f), &b);
            C = FilletBlend(&e1, &a, &e2) < FilletBlend(&e1, &b, &e2) ? a : b;
        }
        const int ok1 = FilletStep(&C, c1, &e1, &p1, 1);
        const int ok2 = FilletStep(&C, c2, &e2, &p2, 1);
        done = ok1 && ok2;
    }
    if (!done)
        return 0;
    *tangent1 = e1.d[0];
    *tangent2 = e2.d[0];
    *centre = C;
    if (param1)
        *param1 = p1;
    if (param2)
        *param2 = p2;
    return 1;
}

int FilletSolveBoth(const GeoCurve* c1, GeoParam* param1, const GeoCurve* c2, GeoParam* param2,
                    double r, GeoPt2* tangent1, GeoPt2* tangent2, GeoPt2* centre)
{
    const GeoParam s1 = *param1, s2 = *param2;
    return FilletSolve(&s1, c1, 1, c2, &s2, 1, r, tangent1, param1, tangent2, param2, centre);
}

int CrvFillet(const GeoCurve* c1, const GeoCurve* c2, double r, GeoParam* param1,
              GeoParam* param2, GeoPt2* tangent1, GeoPt2* tangent2, GeoPt2* centre)
{
    if (!c1 || !c2 || !(r > 0) || !std::isfinite(r))
        return 0;
    GeoPt2 s1, e1, s2, e2;
    if (!CrvStartPoint(c1, &s1) || !CrvEndPoint(c1, &e1) || !CrvStartPoint(c2, &s2) ||
        !CrvEndPoint(c2, &e2))
        return 0;
    // The closest pair of ends; a later pair wins only when strictly closer.
    const struct {
        const GeoPt2* a;
        const GeoPt2* b;
        bool end1, end2;
    } pairs[4] = {{&s1, &s2, false, false}, {&e1, &s2, true, false},
                  {&s1, &e2, false, true}, {&e1, &e2, true, true}};
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        if (GeoDist2(pairs[i].a, pairs[i].b) < GeoDist2(pairs[best].a, pairs[best].b))
            best = i;
    }
    FilletEnd a, b;
    if (!EndOf(c1, pairs[best].end1, &a) || !EndOf(c2, pairs[best].end2, &b))
        return 0;
    const GeoPt2 &T1 = a.inward, &T2 = b.inward;
    GeoPt2 w;
    GeoSub(&b.point, &a.point, &w);
    const double o = GeoLen(&T1), m = GeoLen(&T2), u = GeoCross(&T1, &T2);
    if (m * g_geoZeroTol * o >= std::fabs(u))
        return 0;  // parallel end tangents
    // r cot(phi / 2) along each tangent, phi the angle between them: (m o + T1.T2) r / u
    // per unit of u (m o - T1.T2 would give r tan(phi / 2), right only at 90 degrees).
    double v = (m * o + GeoDot(&T1, &T2)) * r;
    if (u < 0)
        v = -v;
    const double d1 = (GeoCross(&w, &T2) + v / o) / u;
    const double d2 = (GeoCross(&w, &T1) + v / m) / u;
    GeoParam p1 = a.param, p2 = b.param;
    p1.t += a.sign * d1;
    p2.t += b.sign * d2;
    GeoPt2 t1, t2, c;
    if (!FilletSolveBoth(c1, &p1, c2, &p2, r, &t1, &t2, &c))
        return 0;
    *tangent1 = t1;
    *tangent2 = t2;
    *centre = c;
    if (param1)
        *param1 = p1;
    if (param2)
        *param2 = p2;
    return 1;
}
