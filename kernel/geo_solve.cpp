/*
 * Finds the real roots of linear and quadratic equations, the quadratic in power or Bernstein
 * form. Both quadratic solvers first divide the coefficients by the sum of their absolute values,
 * so the later tests measure relative size. The Bernstein solver splits off a root at t = 0 or t =
 * 1 and otherwise converts to power form, whose solver falls back to the linear one when the
 * square term is negligible.
 */
#include "kernel/geo_solve.h"

#include "kernel/geo_tol.h"

#include <cmath>

namespace {

int GeoSetRoots(double r0, int m0, double r1, int m1, double roots[2], int mults[2], int n)
{
    roots[0] = r0;
    mults[0] = m0;
    if (n > 1) {
        roots[1] = r1;
        mults[1] = m1;
    }
    return n;
}

// One known root k plus the root r of the remaining linear factor (if any).
int GeoKnownRootPlus(double k, double tolB, double p, double q, double roots[2], int mults[2])
{
    const double g = 10 * g_geoZeroTol;
    if (std::fabs(tolB) <= g)
        return GeoSetRoots(k, 2, 0, 0, roots, mults, 1);
    if (std::fabs(p - q) <= g)
        return GeoSetRoots(k, 1, 0, 0, roots, mults, 1);
    // For k = 0 the other factor is p - (p - q) t: a = 0, b = 1, c = -2 gives p = 2/3, q = -2/3
    // and r = 0.5.
    const double r = p / (p - q);
    if (r > k)
        return GeoSetRoots(k, 1, r, 1, roots, mults, 2);
    return GeoSetRoots(r, 1, k, 1, roots, mults, 2);
}

}  // namespace

int GeoSolveLinear(double a, double b, double* root, int* mult)
{
    if (mult)
        *mult = 0;
    if (std::fabs(a) <= g_geoPointTol)
        return std::fabs(b) <= g_geoPointTol ? -1 : 0;
    *root = -b / a;
    if (mult)
        *mult = 1;
    return 1;
}

int GeoSolveQuadratic(double a, double b, double c, double roots[2], int mults[2])
{
    mults[0] = mults[1] = 0;
    const double S = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (S <= g_geoPointTol)
        return -1;
    const double A = a / S, B = b / S, C = c / S;
    const double z = g_geoZeroTol;
    if (std::fabs(A) <= z)
        return GeoSolveLinear(B, C, &roots[0], &mults[0]);
    if (std::fabs(B) <= z) {
        if (std::fabs(C) <= z)
            return GeoSetRoots(0, 2, 0, 0, roots, mults, 1);
        if ((C > 0 && A > 0) || (C <= 0 && A <= 0))
            return 0;
        const double t = std::sqrt(-C / A);
        return GeoSetRoots(-t, 1, t, 1, roots, mults, 2);
    }
    const double h = B / 2;
    const double D = h * h - A * C;
    // Near zero the discriminant counts as zero, so rounding can neither split a double root nor
    // lose it.
    if (std::fabs(D) < z * std::fabs(A) / 2)
        return GeoSetRoots(-h / A, 2, 0, 0, roots, mults, 1);
    if (D < 0)
        return 0;
    const double s = std::sqrt(D);
    const double r0 = (-h - s) / A;
    const double r1 = (s - h) / A;
    // Dividing by a negative A reverses the order of r0 and r1.
    if (A > 0)
        return GeoSetRoots(r0, 1, r1, 1, roots, mults, 2);
    return GeoSetRoots(r1, 1, r0, 1, roots, mults, 2);
}

int GeoSolveBernstein2(double a, double b, double c, double roots[2], int mults[2])
{
    mults[0] = mults[1] = 0;
    const double S = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (S <= g_geoPointTol)
        return -1;
    const double g = 10 * g_geoZeroTol;
    const double h = a / S, m = 2 * b / S, o = c / S;
    if (std::fabs(h) <= g)
        return GeoKnownRootPlus(0.0, b / S, m, o, roots, mults);
    if (std::fabs(o) <= g)
        return GeoKnownRootPlus(1.0, b / S, h, m, roots, mults);
    // Expanded in powers of t; 1, -1, 1 becomes 4/3, -4/3, 1/3 with the double root 0.5.
    return GeoSolveQuadratic(h - m + o, 2 * (b / S - h), h, roots, mults);
}
