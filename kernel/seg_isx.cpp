// Intersection kernels of bulge segments: segment-segment through the implicit circle
// function, segment-line, coincident segments, and a point on a segment.
#include "kernel/isx_internal.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_line.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_solve.h"
#include "kernel/geo_tol.h"

#include <cmath>
#include <initializer_list>

namespace {

double L1(const GeoPt2& v)
{
    return std::fabs(v.x) + std::fabs(v.y);
}

GeoPt2 Chord(const double* seg)
{
    return GeoPt2{seg[ARC_X1] - seg[ARC_X0], seg[ARC_Y1] - seg[ARC_Y0]};
}

// Accepts roots up to the zero tolerance outside [0, 1]; NaN fails both comparisons.
bool RootUsable(double t)
{
    const double z = g_geoZeroTol;
    return t >= -z && t <= 1 + z;
}

// The solver snaps roots near the segment's ends onto them; two Newton steps on the
// quadratic put a simple root back where the carriers really cross.
double PolishRoot(double B0, double B1, double B2, double t, int mult)
{
    // Only simple roots are polished: at a double root the derivative vanishes too, and the Newton
    // step would be unreliable.
    for (int i = 0; mult == 1 && i < 2; ++i) {
        const double u = 1 - t;
        const double f = B0 * u * u + 2 * B1 * t * u + B2 * t * t;
        const double df = 2 * ((B1 - B0) * u + (B2 - B1) * t);
        // Written as a negation so that a NaN slope also ends the iteration.
        if (!(std::fabs(df) > 0))
            break;
        const double next = t - f / df;
        if (!std::isfinite(next))
            break;
        t = next;
    }
    return t;
}

double Clamp01(double t)
{
    return t < 0 ? 0.0 : (t > 1 ? 1.0 : t);
}

// A segment of no length against another: its point, when that lies on the other.
int PointSegHits(const double* s1, const double* s2, double* t1s, double* t2s, GeoPt2* points,
                 int* kinds)
{
    // If both segments are points, s1 supplies the point and both parameters come out as 0.
    const bool first = IsxSegIsPoint(s1) != 0;
    const GeoPt2 p = first ? ArcP0(s1) : ArcP0(s2);
    double t;
    if (!IsxPointOnSeg(&p, first ? s2 : s1, &t))
        return 0;
    t1s[0] = first ? 0.0 : t;
    t2s[0] = first ? t : 0.0;
    points[0] = p;
    kinds[0] = 2;
    return 1;
}

// Both segments on one carrier line or circle?
int CoincidentCarriers(const double* s1, const double* s2)
{
    // Answers -1 for a shared carrier and 0 otherwise, so IsxSegSeg can return the result directly
    // as its hit count.
    const double tol = g_geoPointTol;
    GeoPt2 c1, c2;
    if (ArcCenter(s1, &c1) && ArcCenter(s2, &c2))
        return GeoPtEqual(&c1, &c2) && std::fabs(ArcRadius(s1) - ArcRadius(s2)) <= tol ? -1 : 0;
    const GeoPt2 D1 = Chord(s1), D2 = Chord(s2);
    const GeoPt2 A = {s1[ARC_X0] - s2[ARC_X0], s1[ARC_Y0] - s2[ARC_Y0]};
    const double c = std::fabs(GeoCross(&D1, &D2));
    // A cross product divided by the chord length is a distance; comparing with len * tol avoids
    // the division. For D1 = (10, 0), D2 = (4, 0) and A = (3, 2), c is 0 but the offset product is
    // 20, so the lines are parallel and apart; A = (3, 0) would give -1.
    for (const GeoPt2* D : {&D1, &D2}) {
        const double len = GeoLen(D);
        if (c <= len * tol)
            return std::fabs(GeoCross(D, &A)) <= len * tol ? -1 : 0;
    }
    return 0;
}

}  // namespace

// Looks at the end points only; the bulge plays no part.
int IsxSegIsPoint(const double* seg)
{
    const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
    return GeoPtEqual(&p0, &p1);
}

// For a segment of no length *t is set to 0 even when the answer is no; for other segments *t is
// written only on a hit.
int IsxPointOnSeg(const GeoPt2* q, const double* seg, double* t)
{
    const GeoPt2 p0 = ArcP0(seg);
    if (IsxSegIsPoint(seg)) {
        *t = 0.0;
        return GeoPtEqual(q, &p0);
    }
    GeoPt2 foot;
    double u;
    if (!ArcParamOfPoint(seg, q, &u, &foot) || !GeoPtEqual(q, &foot))
        return 0;
    *t = Clamp01(u);
    return 1;
}

// Puts the parametric form of s1 into the implicit carrier function of s2, which leaves a
// quadratic in s1's parameter. A return of -1 means that both lie on one carrier, and the caller
// must then use IsxSegSegOverlap.
int IsxSegSeg(const double* s1, const double* s2, double* t1s, double* t2s, GeoPt2* points,
              int* kinds)
{
    double s1s, w1, s2s, w2;
    ArcHalfSweepSinCos(s1[ARC_B], &s1s, &w1);
    ArcHalfSweepSinCos(s2[ARC_B], &s2s, &w2);
    const GeoPt2 D1 = Chord(s1), D2 = Chord(s2);
    // One common scale for both segments keeps the coefficients independent of drawing size; the
    // early return prevents a division by zero.
    const double f = std::hypot(L1(D1), L1(D2));
    if (f <= g_geoPointTol)
        return 0;
    const GeoPt2 a = {(s1[ARC_X0] - s2[ARC_X0]) / f, (s1[ARC_Y0] - s2[ARC_Y0]) / f};
    const GeoPt2 e = {(s1[ARC_X1] - s2[ARC_X0]) / f, (s1[ARC_Y1] - s2[ARC_Y0]) / f};
    const GeoPt2 d = {D2.x / f, D2.y / f};
    // Zero on the carrier of s2, with the start of s2 as origin: X = 0 and X = d, its two ends,
    // both give 0.
    auto F = [&](const GeoPt2& X) {
        return s2s * (GeoLen2(&X) - GeoDot(&X, &d)) + w2 * GeoCross(&X, &d);
    };
    const double ad = GeoDot(&a, &d), ed = GeoDot(&e, &d);
    const double axd = GeoCross(&a, &d), exd = GeoCross(&e, &d);
    const double B0 = F(a), B2 = F(e);
    // For two straight segments this is the mean of B0 and B2, and the quadratic becomes linear:
    // B0 = 1, B2 = -1 gives B1 = 0 and the root 0.5.
    const double B1 =
        0.5 * (s2s * (2 * (s1s * GeoCross(&a, &e) + w1 * GeoDot(&a, &e)) - w1 * (ad + ed) +
                      s1s * (exd - axd)) +
               w2 * (w1 * (axd + exd) + s1s * (ed - ad)));
    double roots[2];
    int mults[2];
    const int m = GeoSolveBernstein2(B0, B1, B2, roots, mults);
    // A negative count means the quadratic could not single out roots, so the geometry is tested
    // directly.
    if (m < 0)
        return CoincidentCarriers(s1, s2);
    int n = 0;
    for (int i = 0; i < m; ++i) {
        // Roots a rounding step outside the segment still belong to its end vertex; they
        // are kept as they are, so the point stays on both carriers.
        const double t = PolishRoot(B0, B1, B2, roots[i], mults[i]);
        if (!RootUsable(t))
            continue;
        GeoPt2 X;
        double u;
        // The root places X on the carrier of s2 only; ArcParamOfPoint must still find its
        // parameter on s2 itself.
        ArcEval(s1, t, &X, nullptr);
        if (!ArcParamOfPoint(s2, &X, &u, nullptr))
            continue;
        t1s[n] = t;
        t2s[n] = u;
        points[n] = X;
        kinds[n] = mults[i];
        ++n;
    }
    return n;
}

int IsxSegSegPair(const double* s1, const double* s2, double* t1s, double* t2s, GeoPt2* points,
                  int* kinds)
{
    if (IsxSegIsPoint(s1) || IsxSegIsPoint(s2))
        return PointSegHits(s1, s2, t1s, t2s, points, kinds);
    // The segment with the longer chord supplies the unknown parameter. In the swapped call the
    // output arrays are swapped too, so t1s still belongs to s1.
    if (L1(Chord(s1)) > L1(Chord(s2)))
        return IsxSegSeg(s1, s2, t1s, t2s, points, kinds);
    return IsxSegSeg(s2, s1, t2s, t1s, points, kinds);
}

int IsxSegLine(const double* seg, const GeoLine* line, double* ts, double* tl, GeoPt2* points,
               int* kinds)
{
    const GeoPt2 P0 = LineP0(line);
    GeoPt2 u = {line->x1 - line->x0, line->y1 - line->y0};
    // Scaling the direction keeps the size of G independent of how far apart the line's two points
    // are.
    GeoScaleL1(&u, &u);
    if (IsxSegIsPoint(seg)) {
        // The segment is its point: on the line when the foot is.
        GeoPt2 p = ArcP0(seg), foot;
        const double t = LineProject(line, &p, &foot);
        if (!GeoPtEqual(&p, &foot))
            return 0;
        ts[0] = 0.0;
        tl[0] = t;
        points[0] = p;
        kinds[0] = 2;
        return 1;
    }
    auto G = [&](const GeoPt2& X) {
        const GeoPt2 r = {X.x - P0.x, X.y - P0.y};
        return GeoCross(&r, &u);
    };
    double s, w;
    ArcHalfSweepSinCos(seg[ARC_B], &s, &w);
    const GeoPt2 D = Chord(seg);
    const double B0 = G(ArcP0(seg)), B2 = G(ArcP1(seg));
    // For a straight segment this is the mean of the end values: B0 = 3, B2 = -1 gives B1 = 1 and
    // the root 0.75, where a linear change from 3 to -1 reaches zero.
    const double B1 = (s * GeoDot(&u, &D) + w * (B0 + B2)) / 2;
    double roots[2];
    int mults[2];
    const int m = GeoSolveBernstein2(B0, B1, B2, roots, mults);
    // The whole segment lies along the line, so its chord can stand for it in the overlap routine.
    if (m < 0) {
        GeoLine chord;
        const GeoPt2 p0 = ArcP0(seg), p1 = ArcP1(seg);
        LineSet(&p0, &p1, &chord);
        return IsxLineLineOverlap(&chord, 0.0, 1.0, line, 0.0, 1.0, ts, tl, points, kinds);
    }
    int n = 0;
    for (int i = 0; i < m; ++i) {
        const double t = PolishRoot(B0, B1, B2, roots[i], mults[i]);
        if (!RootUsable(t))
            continue;
        ArcEval(seg, t, &points[n], nullptr);
        ts[n] = t;
        tl[n] = LineProject(line, &points[n], nullptr);
        kinds[n] = mults[i];
        ++n;
    }
    return n;
}

// The ends of a common stretch are ends of one segment lying on the other. For s1 from 0 to 4 and
// s2 from 2 to 6 on one axis, the hits are (0.5, 0) and (1, 0.5).
int IsxSegSegOverlap(const double* s1, const double* s2, double* t1s, double* t2s,
                     GeoPt2* points, int* kinds)
{
    const double z = g_geoZeroTol;
    int n = 0;
    const struct {
        const double* from;
        double t;
        const double* onto;
        bool first;
    } cands[4] = {{s1, 0, s2, true}, {s1, 1, s2, true}, {s2, 0, s1, false}, {s2, 1, s1, false}};
    for (int i = 0; i < 4; ++i) {
        // Both ends of s1 lie on s2, so the stretch is already bounded.
        if (i == 2 && n >= 2)
            break;
        const GeoPt2 p = cands[i].t == 0 ? ArcP0(cands[i].from) : ArcP1(cands[i].from);
        double u;
        if (!ArcParamOfPoint(cands[i].onto, &p, &u, nullptr))
            continue;
        t1s[n] = cands[i].first ? cands[i].t : u;
        t2s[n] = cands[i].first ? u : cands[i].t;
        points[n] = p;
        // Kind -1 marks an end meeting an end, -2 an end inside the other segment.
        kinds[n] = std::fabs(u) <= z || std::fabs(u - 1) <= z ? -1 : -2;
        // A shared end turns up once from each segment; leaving n unchanged lets the next
        // candidate overwrite the repeat.
        if (kinds[n] == -1 && !IsxIsNewEndHit(n, t2s, t1s, -1))
            continue;
        ++n;
    }
    if (n == 2 && kinds[0] == -1 && kinds[1] == -1) {
        auto at = [z](double u, double v, double a, double b) {
            return std::fabs(u - a) <= z && std::fabs(v - b) <= z;
        };
        const bool ends = at(t1s[0], t2s[0], 0, 0) && at(t1s[1], t2s[1], 1, 1);
        const bool s1Only = at(t1s[0], t2s[0], 0, 0) && at(t1s[1], t2s[1], 1, 0);
        const bool reversed = at(t1s[0], t2s[0], 0, 1) && at(t1s[1], t2s[1], 1, 0);
        if (ends || s1Only || reversed) {
            kinds[0] = kinds[1] = -2;
            if (s1Only)
                t2s[1] = 1.0;
        }
    }
    return IsxSortByParam(t1s, t2s, points, kinds, n);
}
