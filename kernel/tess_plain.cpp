// Plain-mode generators: lines and bulge segments.
#include "kernel/geo_bulge.h"
#include "kernel/geo_tol.h"
#include "kernel/tess_internal.h"

#include <cmath>

namespace {

const double kHalfPi = 1.570796326794897;
// Steps per segment are capped, so a tiny or broken tolerance cannot run away.
const double kMaxSteps = 100000;

int TesSteps(double beta, double phi, double c, double tol)
{
    if (!(c > 1e-5))
        return 1;  // also a NaN chord
    double m;
    if (std::fabs(beta) * c <= tol / 2) {
        m = std::sqrt(c * (std::fabs(phi) / 2) * (1 + beta * beta) / tol);
    } else {
        const double q = std::sqrt(2 * std::fabs(beta) * tol / (c * (1 + beta * beta)));
        const double A = q > 1 ? kHalfPi : std::asin(q);
        m = (std::fabs(phi) / 2) / A;
    }
    if (std::isnan(m))
        return 1;
    return m + 1 < kMaxSteps ? static_cast<int>(m + 1) : static_cast<int>(kMaxSteps);
}

}  // namespace

int TesLine(TesState* st, const GeoLine* line, double t1)
{
    const GeoPt2 p = TesLinePoint(line, st->cursor.t), q = TesLinePoint(line, t1);
    TesPut(st, &p);
    TesPut(st, &q);
    st->cursor.t = t1;
    return 1;
}

int TesArcSeg(TesState* st, const double* seg, double a, double b, int span)
{
    if (TesFull(st)) {
        st->cursor.t = span + a;
        return 0;
    }
    const double beta = seg[ARC_B];
    const double ptol = g_geoPointTol;
    if (std::fabs(a) > ptol || std::fabs(b - 1) > ptol) {
        double sub[5];
        ArcSub(seg, a, b, sub);
        const int before = st->count;
        const int done = TesArcSeg(st, sub, 0, 1, span);
        st->cursor.t = span + ArcSubParamToParam(beta, st->cursor.t - span, a, b);
        if (!done && st->count > before)
            TesPinLast(st, seg, st->cursor.t - span);
        return done;
    }
    const GeoPt2 S = ArcP0(seg), E = ArcP1(seg);
    const double phi = ArcBulgeToSweep(beta);
    const double c = std::hypot(S.x - E.x, S.y - E.y);
    int n = TesSteps(beta, phi, c, st->tol);
    GeoPt2 C;
    if (n > 1 && !ArcCenter(seg, &C))
        n = 1;  // no centre to turn about: straight
    TesPut(st, &S);
    if (TesFull(st)) {
        st->cursor.t = span;
        return 0;
    }
    if (n > 1) {
        const double delta = phi / n;
        const double cs = std::cos(delta), sn = std::sin(delta);
        GeoPt2 v = {S.x - C.x, S.y - C.y};
        for (int i = 1; i < n; ++i) {
            v = GeoPt2{cs * v.x - sn * v.y, sn * v.x + cs * v.y};
            const GeoPt2 p = {C.x + v.x, C.y + v.y};
            TesPut(st, &p);
            if (TesFull(st)) {
                st->cursor.t = span + ArcAngleToParam(i * delta, beta);
                TesPinLast(st, seg, st->cursor.t - span);
                return 0;
            }
        }
    }
    TesPut(st, &E);
    st->cursor.t = span + 1;
    return 1;
}
