// Small root solvers. Roots ascending, each with a multiplicity (1 or 2).
// Results: the number of roots written, 0, or -1 when every coefficient vanishes.
#pragma once

// a x + b = 0. mult (may be null) is set to 0, then to 1 with a root.
int GeoSolveLinear(double a, double b, double* root, int* mult);
// a x^2 + b x + c = 0.
int GeoSolveQuadratic(double a, double b, double c, double roots[2], int mults[2]);
// a (1-t)^2 + 2 b t (1-t) + c t^2 = 0; roots outside [0, 1] are returned as they are.
int GeoSolveBernstein2(double a, double b, double c, double roots[2], int mults[2]);
