// Evaluation of bulge segments through their homogeneous control points
// (P0, 1), (H, w), (P1, 1).
#include "kernel/geo_bulge.h"

#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

// x and y carry the weight as a factor, so the plane point is (x / w, y / w).
struct Homog {
    double x, y, w;
};

// Power-form coefficients A + B t + C t^2 of the homogeneous curve.
void ArcHomogPower(const double* seg, Homog* A, Homog* B, Homog* C)
{
    double mid[3];
    ArcMidControl(seg, mid);
    const Homog first = {seg[ARC_X0], seg[ARC_Y0], 1.0};
    const Homog middle = {mid[0], mid[1], mid[2]};
    const Homog last = {seg[ARC_X1], seg[ARC_Y1], 1.0};
    *A = first;
    *B = {2 * (middle.x - first.x), 2 * (middle.y - first.y), 2 * (middle.w - first.w)};
    *C = {first.x - 2 * middle.x + last.x, first.y - 2 * middle.y + last.y,
          first.w - 2 * middle.w + last.w};
}

// Homogeneous value and derivatives 0..n at t.
void ArcHomogDerivs(const double* seg, double t, int n, Homog* out)
{
    Homog A, B, C;
    ArcHomogPower(seg, &A, &B, &C);
    // The homogeneous curve is quadratic, so its derivatives above the second are zero; those of
    // the divided curve are not, and ArcRationalDerivs still works them out.
    for (int k = 0; k <= n; ++k) {
        Homog& h = out[k];
        if (k == 0)
            h = {A.x + t * (B.x + t * C.x), A.y + t * (B.y + t * C.y), A.w + t * (B.w + t * C.w)};
        else if (k == 1)
            h = {B.x + 2 * C.x * t, B.y + 2 * C.y * t, B.w + 2 * C.w * t};
        else if (k == 2)
            h = {2 * C.x, 2 * C.y, 2 * C.w};
        else
            h = {0, 0, 0};
    }
}

// Leibniz: P(k) = (X(k) - sum_{i=1..k} C(k,i) W(i) P(k-i)) / W.
int ArcRationalDerivs(const Homog* h, int n, const double* binom, GeoPt2* out)
{
    const double W = h[0].w;
    // At t = 0.5 the weight is 1 / (1 + b * b), so a very large bulge brings it close to zero.
    if (std::fabs(W) <= g_geoZeroTol)
        return 0;
    // Each order uses the lower ones already divided and stored in out, so k has to rise from 0.
    for (int k = 0; k <= n; ++k) {
        double x = h[k].x, y = h[k].y;
        for (int i = 1; i <= k; ++i) {
            // Row k starts at k * (n + 1), which ties this index to the size n + 1 that
            // ArcEvalHigher passes to GeoBinomialTable.
            const double f = binom[k * (n + 1) + i] * h[i].w;
            x -= f * out[k - i].x;
            y -= f * out[k - i].y;
        }
        out[k].x = x / W;
        out[k].y = y / W;
    }
    return 1;
}

}  // namespace

GeoPt2 ArcP0(const double* seg)
{
    return GeoPt2{seg[ARC_X0], seg[ARC_Y0]};
}

GeoPt2 ArcP1(const double* seg)
{
    return GeoPt2{seg[ARC_X1], seg[ARC_Y1]};
}

// H is kept multiplied by its weight, so it stays finite for a half circle, where w is 0 and the
// control point itself lies at infinity. From (1, 0) to (-1, 0) with bulge 1 the result is (0, 1,
// 0).
double* ArcMidControl(const double* seg, double out[3])
{
    double s, w;
    ArcHalfSweepSinCos(seg[ARC_B], &s, &w);
    const double dx = seg[ARC_X1] - seg[ARC_X0];
    const double dy = seg[ARC_Y1] - seg[ARC_Y0];
    // H = w (P0 + P1) / 2 + (s / 2) N with N = (D.y, -D.x).
    out[0] = w * (seg[ARC_X0] + seg[ARC_X1]) / 2 + s / 2 * dy;
    out[1] = w * (seg[ARC_Y0] + seg[ARC_Y1]) / 2 - s / 2 * dx;
    out[2] = w;
    return out;
}

int ArcEval(const double* seg, double t, GeoPt2* point, GeoPt2* deriv)
{
    Homog h[2];
    ArcHomogDerivs(seg, t, 1, h);
    const GeoPt2 p = {h[0].x / h[0].w, h[0].y / h[0].w};
    if (point)
        *point = p;
    if (deriv) {
        // This is the quotient rule with the divided point put back in: (X' - W' P) / W. It is a
        // rate in t, not a unit tangent.
        deriv->x = (h[1].x - h[1].w * p.x) / h[0].w;
        deriv->y = (h[1].y - h[1].w * p.y) / h[0].w;
    }
    return 1;
}

int ArcEvalN(const double* seg, double t, int n, GeoPt2* out)
{
    // Up to the first derivative no work block is needed. A negative n gives the point alone here,
    // while ArcEvalHigher refuses it.
    if (n <= 1)
        return ArcEval(seg, t, &out[0], n == 1 ? &out[1] : nullptr);
    return ArcEvalHigher(seg, t, out, n);
}

// out needs room for n + 1 entries. The result is 0 for a negative n, a failed allocation or a
// weight too close to zero.
int ArcEvalHigher(const double* seg, double t, GeoPt2* out, int n)
{
    if (n < 0)
        return 0;
    const size_t rows = static_cast<size_t>(n) + 1;
    // One block: the homogeneous derivatives, then the binomial table.
    void* work = MemAlloc(rows * sizeof(Homog) + rows * rows * sizeof(double));
    if (!work)
        return 0;
    Homog* h = static_cast<Homog*>(work);
    double* binom = reinterpret_cast<double*>(h + rows);
    ArcHomogDerivs(seg, t, n, h);
    GeoBinomialTable(n + 1, binom);
    // The outcome is held in ok so that the block is freed on success and failure alike.
    const int ok = ArcRationalDerivs(h, n, binom, out);
    MemFree(work);
    return ok;
}
