// 3-D bulge segments: P0, bulge vector W, P1.
#include "kernel/g3_internal.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_solve.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

struct Homog3 {
    G3Vec p;
    double w;
};

// Chord, |chord|, |W|, k = 2 / (1 + b^2) and the middle weight w = k - 1.
struct SegShape {
    G3Vec d;
    double c, beta, k, w;
};

SegShape Shape(const double* seg)
{
    SegShape s;
    s.d = G3Sub(G3SegP1(seg), G3SegP0(seg));
    s.c = G3Len(s.d);
    s.beta = G3Len(G3SegW(seg));
    // |W| is tan(sweep / 4), which makes w = cos(sweep / 2): |W| = 1 gives k = 1 and w = 0, a half
    // circle.
    s.k = 2 / (1 + s.beta * s.beta);
    s.w = s.k - 1;
    return s;
}

bool Straight(const SegShape& s)
{
    // For a small bulge 4 |W| is close to the sweep angle. Callers rely on this test before they
    // divide by |W|.
    return std::fabs(4 * s.beta) <= g_geoZeroTol;
}

}  // namespace

G3Vec G3SegP0(const double* seg)
{
    return G3Vec{seg[0], seg[1], seg[2]};
}

G3Vec G3SegW(const double* seg)
{
    return G3Vec{seg[3], seg[4], seg[5]};
}

G3Vec G3SegP1(const double* seg)
{
    return G3Vec{seg[6], seg[7], seg[8]};
}

void G3SegSet(const G3Vec& p0, const G3Vec& w, const G3Vec& p1, double* seg)
{
    const double v[9] = {p0.x, p0.y, p0.z, w.x, w.y, w.z, p1.x, p1.y, p1.z};
    for (int i = 0; i < 9; ++i)
        seg[i] = v[i];
}

void G3ArcSegFromPlanar(const G3Frame* f, const double* seg2, double* seg3)
{
    const GeoPt2 p0 = ArcP0(seg2), p1 = ArcP1(seg2);
    GeoPt2 w;
    ArcBulgeVector(seg2, &w);
    G3SegSet(G3LiftPt(f, &p0), G3LiftVec(f, &w), G3LiftPt(f, &p1), seg3);
}

void G3ArcSegToPlanar(const G3Frame* f, const double* seg3, double* seg2)
{
    const G3Vec p0 = G3SegP0(seg3), p1 = G3SegP1(seg3), W = G3SegW(seg3);
    const GeoPt2 q0 = G3ProjectPt(f, &p0), q1 = G3ProjectPt(f, &p1);
    double b = G3Len(W);
    const G3Vec cross = G3Cross(W, G3Sub(p1, p0));
    G3Vec n;
    // The length of W carries no sign, so the turn direction comes from W x chord against the
    // frame's normal X x Y. When W is within the tolerance its direction is not used and b stays
    // non-negative.
    if (b > g_geoPointTol && G3Normalize(&cross, &n) && G3Dot(n, G3Cross(f->X, f->Y)) < 0)
        b = -b;
    ArcSet(&q0, &q1, b, seg2);
}

int G3SegEval(const double* seg, double t, int n, G3Vec* out)
{
    const SegShape s = Shape(seg);
    const G3Vec P0 = G3SegP0(seg), P1 = G3SegP1(seg);
    // Homogeneous controls (P0, 1), (w (P0 + P1) / 2 + (c k / 2) W, w), (P1, 1).
    const Homog3 first = {P0, 1}, last = {P1, 1};
    // Kept multiplied by its weight, since at w = 0 the control point itself lies at infinity. For
    // (1, 0, 0) to (-1, 0, 0) with W = (0, 1, 0) this is (0, 1, 0) with weight 0, and t = 0.5
    // yields (0, 0.5, 0) / 0.5 = (0, 1, 0).
    const Homog3 mid = {G3Add(G3Scale(G3Add(P0, P1), s.w / 2), G3Scale(G3SegW(seg), s.c * s.k / 2)), s.w};
    // Power form A + B t + C t^2 of the Bernstein polynomial, from which h1 and h2 follow
    // directly.
    const Homog3 A = first;
    const Homog3 B = {G3Scale(G3Sub(mid.p, first.p), 2), 2 * (mid.w - first.w)};
    const Homog3 C = {G3Add(G3Sub(first.p, G3Scale(mid.p, 2)), last.p), first.w - 2 * mid.w + last.w};
    const Homog3 h0 = {G3Add(A.p, G3Scale(G3Add(B.p, G3Scale(C.p, t)), t)), A.w + t * (B.w + t * C.w)};
    const Homog3 h1 = {G3Add(B.p, G3Scale(C.p, 2 * t)), B.w + 2 * C.w * t};
    const Homog3 h2 = {G3Scale(C.p, 2), 2 * C.w};
    // Over [0, 1] the weight is smallest at t = 0.5, where it equals 1 / (1 + |W|^2), so there
    // only a huge bulge ends here; out is then untouched.
    if (std::fabs(h0.w) <= g_geoZeroTol)
        return 0;
    // Leibniz; the weight is quadratic, so only its first two derivatives take part.
    for (int k = 0; k <= n; ++k) {
        G3Vec x = k == 0 ? h0.p : k == 1 ? h1.p : k == 2 ? h2.p : G3Vec{0, 0, 0};
        // Uses the lower orders already in out, so k must run upwards and out needs n + 1 places.
        if (k >= 1)
            x = G3Sub(x, G3Scale(out[k - 1], k * h1.w));
        if (k >= 2)
            x = G3Sub(x, G3Scale(out[k - 2], k * (k - 1) / 2.0 * h2.w));
        out[k] = G3Scale(x, 1 / h0.w);
    }
    return 1;
}

int G3SegComplement(const double* seg, double* out)
{
    const SegShape s = Shape(seg);
    if (Straight(s))
        return 0;
    // The two bulges multiply to 1 and point to opposite sides: W = (0, 0.5, 0) becomes (0, -2,
    // 0).
    G3SegSet(G3SegP1(seg), G3Scale(G3SegW(seg), -1 / (s.beta * s.beta)), G3SegP0(seg), out);
    return 1;
}

int G3SegCentre(const double* seg, G3Vec* centre, double* radius)
{
    const SegShape s = Shape(seg);
    if (Straight(s))
        return 0;
    const double b2 = s.beta * s.beta;
    const G3Vec mid = G3Scale(G3Add(G3SegP0(seg), G3SegP1(seg)), 0.5);
    // Below a half circle the factor is negative and the centre lies opposite W. Chord 2 with W =
    // (0, 0.5, 0) gives factor -1.5, a centre 0.75 below the chord's middle and radius 1.25.
    if (centre)
        *centre = G3Add(mid, G3Scale(G3SegW(seg), s.c * (b2 - 1) / (4 * b2)));
    if (radius)
        *radius = s.c * (1 + b2) / (4 * s.beta);
    return 1;
}

G3Box* G3SegBoxRange(const double* seg, double t0, double t1, G3Box* box)
{
    const G3Vec P0 = G3SegP0(seg), P1 = G3SegP1(seg);
    const double ptol = g_geoPointTol, z = g_geoZeroTol;
    const G3Vec d = G3Sub(P1, P0);
    if (std::fabs(d.x) <= ptol && std::fabs(d.y) <= ptol && std::fabs(d.z) <= ptol) {
        G3BoxFromPt(box, P1);
        return box;
    }
    G3Vec p[1];
    G3SegEval(seg, t0, 0, p);
    G3BoxFromPt(box, p[0]);
    G3SegEval(seg, t1, 0, p);
    G3BoxAddPt(box, p[0]);
    const SegShape s = Shape(seg);
    if (G3Dot(d, d) * (1 + s.beta * s.beta) <= ptol)
        return box;
    const G3Vec W = G3SegW(seg);
    const double di[3] = {d.x, d.y, d.z}, wi[3] = {W.x, W.y, W.z};
    for (int i = 0; i < 3; ++i) {
        double roots[2];
        int mults[2];
        // Bernstein coefficients of the numerator of this coordinate's derivative, up to a common
        // factor; its roots are the extremes. For the half circle with d = (-2, 0, 0) and W = (0,
        // 1, 0), y gives 2, 0, -2 and the root 0.5, the top of the arc.
        const int n = GeoSolveBernstein2(s.w * di[i] + s.c * s.k * wi[i], di[i],
                                         s.w * di[i] - s.c * s.k * wi[i], roots, mults);
        for (int r = 0; r < n; ++r) {
            const double e = roots[r];
            if (e >= -z && e <= 1 + z && e >= t0 - z && e <= t1 + z && G3SegEval(seg, e, 0, p))
                G3BoxAddPt(box, p[0]);
        }
    }
    return box;
}
