#include "kernel/geo_tol.h"

#include <cmath>

double g_geoPointTol = 1e-5;
double g_geoZeroTol = 1e-6;
double g_geoFineTol = 1e-8;

void GeoSetZeroTol(double x)
{
    // A zero, negative or non-finite tolerance would poison every later ratio.
    if (!(x > 0.0) || !std::isfinite(x))
        return;
    g_geoPointTol = g_geoPointTol * x / g_geoZeroTol;
    g_geoZeroTol = x;
    g_geoFineTol = 0.01 * x;
}

double GeoZeroTol(void)
{
    return g_geoZeroTol;
}

double GeoTolRatio(void)
{
    return g_geoPointTol / g_geoZeroTol;
}
