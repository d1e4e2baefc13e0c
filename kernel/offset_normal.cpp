// The offset point and its derivatives: C + d N with N the right-hand unit normal.
#include "kernel/geo_offset.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

namespace {

const int kRows = OFF_MAX_DERIVS + 1;

// Derivatives of the speed s = len C' from (s^2)^(k) = sum C(k, i) C^(i+1) . C^(k+1-i).
void OffSpeedDerivs(const GeoPt2* c, int n, const double* binom, double* s)
{
    for (int k = 1; k <= n; ++k) {
        double rhs = 0;
        for (int i = 0; i <= k; ++i)
            rhs += binom[k * kRows + i] * GeoDot(&c[i + 1], &c[k + 1 - i]);
        for (int i = 1; i < k; ++i)
            rhs -= binom[k * kRows + i] * s[i] * s[k - i];
        s[k] = rhs / (2 * s[0]);
    }
}

// Derivatives of N = P / s with P = perp C': P^(k) = sum C(k, i) N^(i) s^(k-i).
void OffNormalDerivs(const GeoPt2* c, int n, const double* binom, const double* s, GeoPt2* N)
{
    for (int k = 0; k <= n; ++k) {
        GeoPt2 p;
        GeoPerp(&c[k + 1], &p);
        for (int i = 0; i < k; ++i)
            GeoAddScaled(&p, &N[i], -binom[k * kRows + i] * s[k - i], &p);
        GeoScale(&p, 1 / s[0], &N[k]);
    }
}

}  // namespace

int OffCurveDerivs(const GeoPt2* derivs, double d, int n, GeoPt2* out)
{
    if (n < 0 || n > OFF_MAX_DERIVS)
        return 0;
    double s[kRows];
    s[0] = GeoLen(&derivs[1]);
    if (s[0] <= g_geoZeroTol)
        return 0;
    double binom[kRows * kRows];
    GeoBinomialTable(kRows, binom);
    GeoPt2 N[kRows];
    OffSpeedDerivs(derivs, n, binom, s);
    OffNormalDerivs(derivs, n, binom, s, N);
    for (int k = 0; k <= n; ++k)
        GeoAddScaled(&derivs[k], &N[k], d, &out[k]);
    return 1;
}

int OffStartPoint(double d, GeoPt2* out, const double* seg)
{
    GeoPt2 c[2];
    ArcEval(seg, 0.0, &c[0], &c[1]);
    return OffCurveDerivs(c, d, 0, out);
}
