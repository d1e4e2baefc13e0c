// The process-wide tolerances. Every tolerance test is inclusive (within when
// tol >= |value|) and per coordinate unless a function says otherwise.
#pragma once

extern double g_geoPointTol;  // coordinates: equal points, zero vectors, box overlap (1e-5)
extern double g_geoZeroTol;   // parameters and normalised quantities (1e-6)
extern double g_geoFineTol;   // fillet convergence (1e-8)

// Sets the zero tolerance to x (ignored unless finite and > 0), keeping point tolerance / zero tolerance as it was and
// making the fine tolerance 0.01 x.
void GeoSetZeroTol(double x);
double GeoZeroTol(void);
double GeoTolRatio(void);
