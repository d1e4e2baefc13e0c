// Projection and hit test through the curve record.
#include "kernel/geo_curve.h"

#include "kernel/geo_tol.h"

int CrvProject(const GeoCurve* curve, const GeoPt2* q, GeoParam* param, GeoPt2* foot)
{
    if (!curve)
        return 0;
    const double a = curve->start.t, b = curve->end.t, z = g_geoZeroTol;
    double t = 0.0;
    int ok = 0;
    switch (curve->type) {
    case CRV_LINE:
        t = LineProject(CrvLine(curve), q, foot);
        if (param)
            *param = GeoParam{t, 1};
        return t >= a - z && t <= b + z;
    case CRV_ARC: ok = ArcProject(CrvArc(curve), a, b, q, &t, foot) && t >= a && t <= b; break;
    case CRV_PLINE: ok = PlineProject(CrvPline(curve), a, b, q, &t, foot); break;
    default: return 0;
    }
    if (ok && param) {
        param->t = t;
        CrvFixSpan(curve, param);
    }
    return ok;
}

int CrvDistanceWithin(const GeoCurve* curve, const GeoPt2* q, double m, GeoParam* param,
                      double* dist)
{
    if (!curve)
        return 0;
    const double a = curve->start.t, b = curve->end.t;
    double t = 0.0, d = 1e99;  // the polyline search needs a start above m
    int hit = 0;
    switch (curve->type) {
    case CRV_LINE: hit = LineDistanceWithin(CrvLine(curve), a, b, q, m, &t, &d); break;
    case CRV_ARC: hit = ArcDistanceWithin(CrvArc(curve), a, b, q, m, &t, &d); break;
    case CRV_PLINE: hit = PlineDistanceWithin(CrvPline(curve), a, b, q, m, &t, &d); break;
    default: return 0;
    }
    if (!hit)
        return 0;
    if (param) {
        param->t = t;
        CrvFixSpan(curve, param);
    }
    if (dist)
        *dist = d;
    return 1;
}
