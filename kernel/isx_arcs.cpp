// Intersection kernels of circles: two circles, segments without a centre, coincident arcs.
#include "kernel/isx_internal.h"

#include "kernel/geo_arc.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

// Callers must supply arrays with room for this many hits.
const int kMaxHits = 4;

bool PtNear(const GeoPt2& a, const GeoPt2& b)
{
    return GeoPtEqual(&a, &b) != 0;
}

// Strictly between the ends, by more than the zero tolerance. A joint between a stored segment and
// its complement is then reported by the stored segment alone, not twice.
bool Inside(double t)
{
    const double z = g_geoZeroTol;
    return t > z && t < 1 - z;
}

// Segment pairs of two arcs when one has no centre: the stored segments, then the
// complements where they exist, complement hits kept strictly inside and mapped to t + 1.
int ArcArcBySegments(const GeoArc* a1, const GeoArc* a2, double* t1, double* t2,
                     GeoPt2* points, int* kinds)
{
    double c1[5], c2[5];
    const double* s1[2] = {a1->seg, ArcComplement(a1->seg, c1)};
    const double* s2[2] = {a2->seg, ArcComplement(a2->seg, c2)};
    int n = 0;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (!s1[i] || !s2[j])
                continue;
            double u[2], v[2];
            GeoPt2 p[2];
            int k[2];
            const int m = IsxSegSegPair(s1[i], s2[j], u, v, p, k);
            // A negative result for the two stored segments is passed straight on; for a pair with
            // a complement it only skips that pair.
            if (m < 0) {
                if (i == 0 && j == 0)
                    return m;
                continue;
            }
            for (int h = 0; h < m && n < kMaxHits; ++h) {
                if ((i && !Inside(u[h])) || (j && !Inside(v[h])))
                    continue;
                // Parameters run 0 to 1 on the stored segment and 1 to 2 on the complement, so
                // 0.25 on a complement becomes 1.25.
                t1[n] = u[h] + i;
                t2[n] = v[h] + j;
                points[n] = p[h];
                kinds[n] = k[h];
                ++n;
            }
        }
    }
    return n;
}

// Averages two parameters of nearly the same point, minding the wrap of the circle from 2 to 0.
// For 0.01 and 1.99 the mean would be 1, far from the point, so the small one is taken.
double MergedParam(double u, double v)
{
    if (u < 0.5 && v > 1.5)
        return u;
    if (v < 0.5 && u > 1.5)
        return v;
    return (u + v) / 2;
}

bool IsFull(double start, double end)
{
    const double z = g_geoZeroTol;
    return std::fabs(start) <= z && std::fabs(end - 2) <= z;
}

bool NearEnds(double t, double lo, double hi)
{
    const double z = g_geoZeroTol;
    return std::fabs(t - lo) <= z || std::fabs(t - hi) <= z;
}

bool At(double u, double v, double a, double b)
{
    const double z = g_geoZeroTol;
    return std::fabs(u - a) <= z && std::fabs(v - b) <= z;
}

}  // namespace

// Intersects over the whole parameter range 0 to 2 of both arcs; trimming to a curve's own range
// is left to the caller. Returns the number of hits, or -1 when both have the same centre and
// radius. flags may be null.
int IsxArcArc(const GeoArc* a1, const GeoArc* a2, double* t1, double* t2, GeoPt2* points,
              int* kinds, int* flags)
{
    if (a1->degenerate || a2->degenerate)
        return 0;  // points: the dispatch meets them as points
    GeoPt2 C1, C2;
    if (!ArcCenter(a1->seg, &C1) || !ArcCenter(a2->seg, &C2)) {
        const int n = ArcArcBySegments(a1, a2, t1, t2, points, kinds);
        for (int i = 0; flags && i < n; ++i)
            flags[i] = 0;
        return n;
    }
    const double tol = g_geoPointTol;
    const double R1 = ArcRadius(a1->seg), R2 = ArcRadius(a2->seg);
    GeoPt2 e;
    GeoSub(&C2, &C1, &e);
    // Circles with one centre either coincide or never meet. Leaving here also keeps e2 from being
    // zero in the divisions below.
    if (GeoIsZero(&e))
        return std::fabs(R1 - R2) <= tol ? -1 : 0;
    const double e2 = GeoLen2(&e);
    // Lengths are measured in units of the centre distance. l is where the common chord crosses
    // the line of centres and k is half the chord. Centres (0,0) and (6,0) with both radii 5 give
    // l = 0.5, k = 2/3 and candidates (3,4) and (3,-4).
    const double h = R1 * R1 / e2, l = (h + 1 - R2 * R2 / e2) / 2;
    // Rounding at a tangency can push the difference below zero, so k is held at 0. Circles that
    // are apart get this too; the comparison of the projected points sorts them out.
    const double k = h - l * l > 0 ? std::sqrt(h - l * l) : 0.0;
    GeoPt2 M, perp = {-e.y, e.x}, cand[2];
    GeoAddScaled(&C1, &e, l, &M);
    GeoAddScaled(&M, &perp, k, &cand[0]);
    GeoAddScaled(&M, &perp, -k, &cand[1]);
    int n = 0;
    for (const GeoPt2& c : cand) {
        double u, v;
        GeoPt2 f1, f2;
        // A candidate counts only if it projects onto both arcs and the two feet agree within the
        // point tolerance.
        if (!ArcProject(a1, 0.0, 2.0, &c, &u, &f1) || !ArcProject(a2, 0.0, 2.0, &c, &v, &f2) ||
            !PtNear(f1, f2))
            continue;
        t1[n] = u;
        t2[n] = v;
        GeoMid(&f1, &f2, &points[n]);
        kinds[n] = 1;
        if (flags)
            flags[n] = 0;
        ++n;
    }
    // Hits this close are one tangency: they merge into a single record of kind 2.
    if (n == 2 && PtNear(points[0], points[1])) {
        GeoMid(&points[0], &points[1], &points[0]);
        t1[0] = MergedParam(t1[0], t1[1]);
        t2[0] = MergedParam(t2[0], t2[1]);
        kinds[0] = 2;
        return 1;
    }
    if (n == 2 && flags) {
        // Two distinct hits are flagged when the circles are within tolerance of touching, outside
        // or inside. With radii 5 and centres 9.999995 apart the hits lie about 0.01 from each
        // other, yet the flag is set.
        const double L = std::sqrt(e2);
        const int f = std::fabs(L - R1 - R2) <= tol || std::fabs(L - R1 + R2) <= tol ||
                      std::fabs(L + R1 - R2) <= tol;
        flags[0] = flags[1] = f;
    }
    return n;
}

int IsxArcArcOverlap(const GeoArc* a1, double a, double b, const GeoArc* a2, double c, double d,
                     double* t1, double* t2, GeoPt2* points, int* kinds)
{
    const bool full1 = IsFull(a, b), full2 = IsFull(c, d);
    const bool anyFull = full1 || full2;
    int n = 0;
    // Each candidate is an end of one arc projected on the other arc's range.
    const struct {
        const GeoArc* from;
        double t;
        const GeoArc* onto;
        double lo, hi;
        bool first;  // the end belongs to arc 1
    } cands[4] = {{a1, a, a2, c, d, true}, {a1, b, a2, c, d, true},
                  {a2, c, a1, a, b, false}, {a2, d, a1, a, b, false}};
    for (int i = 0; i < 4; ++i) {
        // The ends of the first circle already describe the whole common circle, so those of the
        // second would only repeat them.
        if (i == 2 && full1 && full2 && n >= 2)
            break;
        GeoPt2 p;
        double u;
        ArcPointTangent(cands[i].from, cands[i].t, &p, nullptr);
        if (!ArcProject(cands[i].onto, cands[i].lo, cands[i].hi, &p, &u, nullptr))
            continue;
        t1[n] = cands[i].first ? cands[i].t : u;
        t2[n] = cands[i].first ? u : cands[i].t;
        points[n] = p;
        kinds[n] = !anyFull && NearEnds(u, cands[i].lo, cands[i].hi) ? -1 : -2;
        // Touching ends are found once from each arc. A repeat leaves n unchanged, so the next
        // candidate overwrites its slot.
        if (kinds[n] == -1 && !IsxIsNewEndHit(n, t2, t1, -1))
            continue;
        ++n;
    }
    // Two full circles meet at both ends of the first; the second end is the end of the
    // second circle. Two end touches at both pairs of ends bound one common part.
    if (n == 2 && full1 && full2 && At(t1[0], t2[0], a, c) && At(t1[1], t2[1], b, c)) {
        // Both ends of the first circle project to the second's start, so hits (0,0) and (2,0)
        // become (0,0) and (2,2).
        t2[1] = d;
    } else if (n == 2 && kinds[0] == -1 && kinds[1] == -1 &&
               ((At(t1[0], t2[0], a, c) && At(t1[1], t2[1], b, d)) ||
                (At(t1[0], t2[0], a, d) && At(t1[1], t2[1], b, c)))) {
        kinds[0] = kinds[1] = -2;
    }
    return IsxSortByParam(t1, t2, points, kinds, n);
}
