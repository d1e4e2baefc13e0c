// Evaluation and measures through the curve record.
#include "kernel/geo_curve.h"

#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

int CornerEvalDerivs(const GeoCorner* c, double t, int n, GeoPt2* out)
{
    const double z = g_geoZeroTol;
    GeoPt2 d1;
    if (n >= 1) {
        if (std::fabs(t) <= z)
            d1 = c->in;
        else if (std::fabs(t - 1) <= z)
            d1 = c->out;
        else
            return 0;
    }
    out[0] = c->point;
    if (n >= 1)
        out[1] = d1;
    for (int k = 2; k <= n; ++k)
        out[k] = GeoPt2{0, 0};
    return 1;
}

}  // namespace

int CrvEvalDerivs(const GeoCurve* curve, const GeoParam* param, int n, GeoPt2* out)
{
    if (!curve)
        return 0;
    const double t = param->t;
    switch (curve->type) {
    case CRV_LINE: return LineEvalDerivs(CrvLine(curve), t, n, out);
    case CRV_ARC: return ArcEvalDerivs(CrvArc(curve), t, n, out);
    case CRV_PLINE: return PlineEvalDerivs(CrvPline(curve), t, n, out);
    case CRV_CORNER: return CornerEvalDerivs(CrvCorner(curve), t, n, out);
    default: return 0;
    }
}

int CrvEvalAt(const GeoCurve* curve, const GeoParam* param, GeoPt2* out)
{
    return CrvEvalDerivs(curve, param, 0, out);
}

int CrvPointTangent(const GeoCurve* curve, double t, GeoPt2* point, GeoPt2* tangent)
{
    if (!curve)
        return 0;
    switch (curve->type) {
    case CRV_LINE: return LinePointTangent(CrvLine(curve), t, point, tangent);
    case CRV_ARC: return ArcPointTangent(CrvArc(curve), t, point, tangent);
    case CRV_PLINE: return PlinePointTangent(CrvPline(curve), t, point, tangent);
    case CRV_CORNER: {
        GeoPt2 d[2];
        if (!CornerEvalDerivs(CrvCorner(curve), t, 1, d))
            return 0;
        if (point)
            *point = d[0];
        if (tangent)
            *tangent = d[1];
        return 1;
    }
    default: return 0;
    }
}

int CrvStartPoint(const GeoCurve* curve, GeoPt2* out)
{
    if (!curve)
        return 0;
    return CrvPointTangent(curve, curve->start.t, out, nullptr);
}

int CrvEndPoint(const GeoCurve* curve, GeoPt2* out)
{
    if (!curve)
        return 0;
    return CrvPointTangent(curve, curve->end.t, out, nullptr);
}

int CrvStartPointTangent(const GeoCurve* curve, GeoPt2* point, GeoPt2* tangent)
{
    if (!curve)
        return 0;
    return CrvPointTangent(curve, curve->start.t, point, tangent);
}

int CrvEndPointTangent(const GeoCurve* curve, GeoPt2* point, GeoPt2* tangent)
{
    if (!curve)
        return 0;
    return CrvPointTangent(curve, curve->end.t, point, tangent);
}

int CrvTangentAt(const GeoCurve* curve, double t, GeoPt2* out)
{
    return CrvPointTangent(curve, t, nullptr, out);
}

int CrvStartTangent(const GeoCurve* curve, GeoPt2* out)
{
    if (!curve)
        return 0;
    return CrvTangentAt(curve, curve->start.t, out);
}

int CrvEndTangent(const GeoCurve* curve, GeoPt2* out)
{
    if (!curve)
        return 0;
    return CrvTangentAt(curve, curve->end.t, out);
}

double CrvLength(const GeoCurve* curve)
{
    if (!curve)
        return 0.0;
    const double a = curve->start.t, b = curve->end.t;
    switch (curve->type) {
    case CRV_LINE: return LineLength(CrvLine(curve), a, b);
    case CRV_ARC: return ArcLength(CrvArc(curve), a, b);
    case CRV_PLINE: return PlineLength(CrvPline(curve), a, b);
    default: return 0.0;
    }
}

int CrvIsFullCircle(const GeoCurve* curve)
{
    if (!curve)
        return 0;
    const double z = g_geoZeroTol;
    return curve->type == CRV_ARC && curve->start.t <= z && curve->end.t >= 2 - z;
}

int CrvIsClosed(const GeoCurve* curve)
{
    if (!curve)
        return 0;
    switch (curve->type) {
    case CRV_LINE:
    case CRV_ARC:
    case CRV_PLINE: break;
    default: return 0;
    }
    if (std::fabs(curve->end.t - curve->start.t) <= g_geoZeroTol)
        return 1;
    if (CrvIsFullCircle(curve))
        return 1;
    if (curve->type == CRV_PLINE) {
        GeoPt2 a, b;
        return CrvStartPoint(curve, &a) && CrvEndPoint(curve, &b) && GeoPtEqual(&a, &b);
    }
    return 0;
}
