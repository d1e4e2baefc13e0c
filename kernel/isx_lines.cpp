// Intersection kernels of lines: line-line, line-circle and coincident lines.
#include "kernel/isx_internal.h"

#include "kernel/geo_arc.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

// Sum of absolute coordinates, between the length and 1.42 times the length; it scales tolerances
// without a square root.
double L1(const GeoPt2* v)
{
    return std::fabs(v->x) + std::fabs(v->y);
}

// Not normalised: one unit of line parameter is the full distance between the defining points.
GeoPt2 LineDir(const GeoLine* l)
{
    return GeoPt2{l->x1 - l->x0, l->y1 - l->y0};
}

GeoPt2 LineAt(const GeoLine* l, double t)
{
    GeoPt2 p;
    LineEvalDerivs(l, t, 0, &p);
    return p;
}

double ProjectT(const GeoLine* l, const GeoPt2* q)
{
    const GeoPt2 p0 = LineP0(l), p1 = LineP1(l);
    return GeoProjectOnLine(&p0, &p1, q, nullptr);
}

// Direction of the range P -> Q along its dominant coordinate (y on a tie).
bool SameDirection(const GeoPt2* P, const GeoPt2* Q, const GeoPt2* R, const GeoPt2* S)
{
    // The larger coordinate difference gives a dependable sign; the smaller may be only rounding
    // noise. The ranges must be parallel for the comparison to mean anything.
    const bool useX = std::fabs(Q->x - P->x) > std::fabs(Q->y - P->y);
    const double a = useX ? Q->x - P->x : Q->y - P->y;
    const double b = useX ? S->x - R->x : S->y - R->y;
    return (a > 0) == (b > 0);
}

// Appends hits to the caller's four arrays. There is no bounds check; the overlap code below stops
// at two.
struct Hits {
    double* t1;
    double* t2;
    GeoPt2* points;
    int* kinds;
    int n;
    void Add(double u, double v, const GeoPt2& p, int kind)
    {
        t1[n] = u;
        t2[n] = v;
        points[n] = p;
        kinds[n] = kind;
        ++n;
    }
};

}  // namespace

// Intersects the infinite lines, so parameters may fall outside 0 to 1. Returns 1, 0 for parallel
// lines, or -1 for coincident ones; without a crossing only flag is written. point and flag may be
// null.
int IsxLineLine(const GeoLine* l1, const GeoLine* l2, double* t1, double* t2, GeoPt2* point,
                int* kind, int* flag)
{
    if (flag)
        *flag = 0;
    const GeoPt2 d1 = LineDir(l1), d2 = LineDir(l2);
    const GeoPt2 p0 = LineP0(l1), q0 = LineP0(l2);
    GeoPt2 w;
    GeoSub(&q0, &p0, &w);
    const double c = GeoCross(&d1, &d2);
    // Scaling by both lengths makes this a test of angle, not of size. A line of no length also
    // ends here, so the divisions by c below are never reached with c = 0. The second test
    // compares the distance of l2's start from l1 with the point tolerance.
    if (L1(&d2) * L1(&d1) * g_geoZeroTol >= std::fabs(c))
        return std::fabs(GeoCross(&d1, &w)) <= L1(&d1) * g_geoPointTol ? -1 : 0;
    *t1 = GeoCross(&w, &d2) / c;
    *t2 = GeoCross(&w, &d1) / c;
    if (point)
        *point = LineAt(l1, *t1);
    *kind = 1;
    return 1;
}

int IsxLineArc(const GeoLine* line, const GeoArc* arc, double* tl, double* ta, GeoPt2* points,
               int* kinds, int* flags)
{
    GeoPt2 centre;
    if (!ArcCenter(arc->seg, &centre)) {
        // IsxSegLine takes the arc's segment first, so the parameter arrays are passed in swapped
        // order.
        const int n = IsxSegLine(arc->seg, line, ta, tl, points, kinds);
        for (int i = 0; flags && i < n; ++i)
            flags[i] = 0;
        return n;
    }
    const GeoPt2 d = LineDir(line);
    const double len = GeoLen(&d);
    if (GeoIsZero(&d))
        return 0;  // no direction: the dispatch meets such a line as a point
    const double tol = g_geoPointTol;
    const double R = ArcRadius(arc->seg);
    const GeoPt2 p0 = LineP0(line), p1 = LineP1(line);
    GeoPt2 F;
    GeoProjectOnLine(&p0, &p1, &centre, &F);
    const double a = GeoDist(&centre, &F);
    if (R - a < -tol)
        return 0;
    // Half the chord, divided by len because d is not a unit vector. For radius 5 at the origin
    // and the line (-10,3) to (10,3), a = 3 and h = 4/20 = 0.2, giving (4,3) and (-4,3) at line
    // parameters 0.7 and 0.3. The larger line parameter thus comes first.
    const double h = R - a > 0 ? std::sqrt(R * R - a * a) / len : 0.0;
    GeoPt2 cand[2];
    GeoAddScaled(&F, &d, h, &cand[0]);
    GeoAddScaled(&F, &d, -h, &cand[1]);
    // The flag marks a near tangency that still has two separate hits. If they merge below, kind 2
    // says so instead and the flag is cleared.
    int ncand = 2, kind = 1, flag = R - a < tol ? 1 : 0;
    if (GeoDist(&cand[0], &cand[1]) <= tol) {
        GeoMid(&cand[0], &cand[1], &cand[0]);
        ncand = 1;
        kind = 2;
        flag = 0;
    }
    int n = 0;
    for (int i = 0; i < ncand; ++i) {
        double t;
        if (!ArcProject(arc, 0.0, 2.0, &cand[i], &t, nullptr))
            continue;
        tl[n] = ProjectT(line, &cand[i]);
        ta[n] = t;
        points[n] = cand[i];
        kinds[n] = kind;
        if (flags)
            flags[n] = flag;
        ++n;
    }
    return n;
}

// Finds the ends of the common part of two ranges on coincident lines, as at most two hits. Needs
// a <= b and c <= d, since the range tests compare in that order. Kind -2 bounds an overlap and -1
// marks ranges that merely touch end to end.
int IsxLineLineOverlap(const GeoLine* l1, double a, double b, const GeoLine* l2, double c,
                       double d, double* t1, double* t2, GeoPt2* points, int* kinds)
{
    const double z = g_geoZeroTol;
    const GeoPt2 P = LineAt(l1, a), Q = LineAt(l1, b), R = LineAt(l2, c), S = LineAt(l2, d);
    Hits hits{t1, t2, points, kinds, 0};
    const bool single1 = GeoPtEqual(&P, &Q), single2 = GeoPtEqual(&R, &S);
    if (single1 && single2) {
        if (GeoPtEqual(&P, &R))
            hits.Add(a, c, P, -2);
        return hits.n;
    }
    // One range is a single point: it gives one hit if it projects into the other range, bounds
    // included.
    if (single1 || single2) {
        const GeoPt2& p = single1 ? P : R;
        const double t = ProjectT(single1 ? l2 : l1, &p);
        const double lo = single1 ? c : a, hi = single1 ? d : b;
        if (t >= lo && t <= hi) {
            if (single1)
                hits.Add(a, t, P, -2);
            else
                hits.Add(t, c, R, -2);
        }
        return hits.n;
    }
    const bool same = SameDirection(&P, &Q, &R, &S);
    double t = ProjectT(l2, &P);
    if (t >= c && t <= d)
        hits.Add(a, t, P, -2);
    t = ProjectT(l2, &Q);
    if (t >= c && t <= d)
        hits.Add(b, t, Q, -2);
    // l2's ends: a second hit that repeats the first is an end touch when it sits at the
    // end of l1 where l2 comes in, otherwise only a duplicate.
    const struct {
        const GeoPt2* p;
        double t2;
        double touchEnd;
    } ends[2] = {{&R, c, same ? b : a}, {&S, d, same ? a : b}};
    for (const auto& e : ends) {
        // Two hits already bound the common part, as when l1 lies wholly inside l2.
        if (hits.n >= 2)
            break;
        t = ProjectT(l1, e.p);
        if (!(t >= a && t <= b))
            continue;
        // For l1 over x 0 to 1 and l2 over 1 to 2, l2's start repeats the hit at b and the ranges
        // only touch. For 0 to 3 and 0 to 1 it repeats the hit at a, so it is skipped and l2's end
        // supplies the second hit.
        if (hits.n == 1 && std::fabs(t - t1[0]) <= z) {
            if (std::fabs(t1[0] - e.touchEnd) <= z) {
                kinds[0] = -1;
                return 1;
            }
            continue;
        }
        hits.Add(t, e.t2, *e.p, -2);
    }
    if (hits.n == 1 && same)
        kinds[0] = -1;
    return IsxSortByParam(t1, t2, points, kinds, hits.n);
}
