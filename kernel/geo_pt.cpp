#include "kernel/geo_pt.h"

#include "kernel/geo_tol.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
const double kTwoPi = 2 * kPi;
const double kHalfPi = 1.570796326794897;       // as the drawing files expect, not M_PI/2
const double kThreeHalfPi = 4.7123889803846915;

}  // namespace

GeoPt2* GeoSetPt(double x, double y, GeoPt2* out)
{
    out->x = x;
    out->y = y;
    return out;
}

GeoPt2* GeoCopyPt(const GeoPt2* src, GeoPt2* dst)
{
    *dst = *src;
    return dst;
}

GeoPt2* GeoAdd(const GeoPt2* a, const GeoPt2* b, GeoPt2* out)
{
    return GeoSetPt(a->x + b->x, a->y + b->y, out);
}

GeoPt2* GeoSub(const GeoPt2* a, const GeoPt2* b, GeoPt2* out)
{
    return GeoSetPt(a->x - b->x, a->y - b->y, out);
}

GeoPt2* GeoAddScaled(const GeoPt2* a, const GeoPt2* b, double s, GeoPt2* out)
{
    return GeoSetPt(a->x + s * b->x, a->y + s * b->y, out);
}

GeoPt2* GeoScale(const GeoPt2* v, double s, GeoPt2* out)
{
    return GeoSetPt(s * v->x, s * v->y, out);
}

GeoPt2* GeoNeg(const GeoPt2* v, GeoPt2* out)
{
    return GeoSetPt(-v->x, -v->y, out);
}

GeoPt2* GeoMid(const GeoPt2* a, const GeoPt2* b, GeoPt2* out)
{
    return GeoSetPt((a->x + b->x) / 2, (a->y + b->y) / 2, out);
}

GeoPt2* GeoPerp(const GeoPt2* v, GeoPt2* out)
{
    return GeoSetPt(v->y, -v->x, out);
}

double GeoCross(const GeoPt2* a, const GeoPt2* b)
{
    return a->x * b->y - a->y * b->x;
}

double GeoDot(const GeoPt2* a, const GeoPt2* b)
{
    return a->x * b->x + a->y * b->y;
}

double GeoLen(const GeoPt2* v)
{
    return std::hypot(v->x, v->y);
}

double GeoLen2(const GeoPt2* v)
{
    return v->x * v->x + v->y * v->y;
}

double GeoDist(const GeoPt2* a, const GeoPt2* b)
{
    return std::hypot(a->x - b->x, a->y - b->y);
}

double GeoDist2(const GeoPt2* a, const GeoPt2* b)
{
    const GeoPt2 d = {a->x - b->x, a->y - b->y};
    return GeoLen2(&d);
}

int GeoIsZero(const GeoPt2* v)
{
    return std::fabs(v->x) <= g_geoPointTol && std::fabs(v->y) <= g_geoPointTol;
}

int GeoPtEqual(const GeoPt2* a, const GeoPt2* b)
{
    return std::fabs(a->x - b->x) <= g_geoPointTol && std::fabs(a->y - b->y) <= g_geoPointTol;
}

int GeoUnit(const GeoPt2* v, GeoPt2* out)
{
    const double l1 = std::fabs(v->x) + std::fabs(v->y);
    if (!(l1 > g_geoZeroTol))
        return 0;
    const GeoPt2 s = {v->x / l1, v->y / l1};
    const double len = GeoLen(&s);
    GeoSetPt(s.x / len, s.y / len, out);
    return 1;
}

int GeoScaleL1(const GeoPt2* v, GeoPt2* out)
{
    const double l1 = std::fabs(v->x) + std::fabs(v->y);
    if (!(l1 > g_geoPointTol))
        return 0;
    GeoSetPt(v->x / l1, v->y / l1, out);
    return 1;
}

double GeoSinAngle(const GeoPt2* a, const GeoPt2* b)
{
    const double la = GeoLen(a);
    const double lb = GeoLen(b);
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    return GeoCross(a, b) / (la * lb);
}

double GeoCosAngle(const GeoPt2* a, const GeoPt2* b)
{
    const double la = GeoLen(a);
    const double lb = GeoLen(b);
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    return GeoDot(a, b) / (la * lb);
}

double GeoAngleBetween(const GeoPt2* a, const GeoPt2* b)
{
    return GeoAngle(GeoSinAngle(a, b), GeoCosAngle(a, b));
}

double GeoAngle(double y, double x)
{
    const double tol = g_geoPointTol;
    const bool xZero = std::fabs(x) <= tol;
    const bool yZero = std::fabs(y) <= tol;
    if (xZero && yZero)
        return 0.0;
    if (xZero)
        return y > 0 ? kHalfPi : kThreeHalfPi;
    if (yZero)
        return x > 0 ? 0.0 : kPi;
    const double d = std::atan2(y, x);
    return d < -g_geoZeroTol ? d + kTwoPi : d;
}

GeoPt2* GeoRotateVecCS(const GeoPt2* v, double c, double s, GeoPt2* out)
{
    return GeoSetPt(c * v->x - s * v->y, s * v->x + c * v->y, out);
}

GeoPt2* GeoRotatePtCS(const GeoPt2* p, const GeoPt2* centre, double c, double s, GeoPt2* out)
{
    const GeoPt2 o = *centre;
    GeoPt2 d;
    GeoSub(p, &o, &d);
    GeoRotateVecCS(&d, c, s, &d);
    return GeoAdd(&o, &d, out);
}

GeoPt2* GeoRotateVec(const GeoPt2* v, double angle, GeoPt2* out)
{
    return GeoRotateVecCS(v, std::cos(angle), std::sin(angle), out);
}

GeoPt2* GeoRotatePt(const GeoPt2* p, const GeoPt2* centre, double angle, GeoPt2* out)
{
    return GeoRotatePtCS(p, centre, std::cos(angle), std::sin(angle), out);
}

GeoPt2* GeoMirrorPt(const GeoPt2* p, const GeoPt2* q, const GeoPt2* n, GeoPt2* out)
{
    const double k = 2 * ((p->x - q->x) * n->x + (p->y - q->y) * n->y);
    return GeoSetPt(p->x - k * n->x, p->y - k * n->y, out);
}

GeoPt2* GeoMirrorVec(const GeoPt2* v, const GeoPt2* n, GeoPt2* out)
{
    const double k = 2 * GeoDot(v, n);
    return GeoSetPt(v->x - k * n->x, v->y - k * n->y, out);
}

double GeoProjectOnLine(const GeoPt2* p0, const GeoPt2* p1, const GeoPt2* q, GeoPt2* out)
{
    const GeoPt2 a = *p0;
    GeoPt2 d, w;
    GeoSub(p1, &a, &d);
    GeoSub(q, &a, &w);
    double t = 0.0;
    if (!GeoIsZero(&d))
        t = GeoDot(&d, &w) / GeoLen2(&d);
    if (out)
        GeoAddScaled(&a, &d, t, out);
    return t;
}

int GeoSegmentCoords(const GeoPt2* p0, const GeoPt2* p1, const GeoPt2* q, double* along,
                     double* across)
{
    GeoPt2 d, w;
    GeoSub(p1, p0, &d);
    GeoSub(q, p0, &w);
    if (GeoIsZero(&d))
        return 0;
    const double l2 = GeoLen2(&d);
    *along = GeoDot(&d, &w) / l2;
    *across = GeoCross(&d, &w) / l2;
    return 1;
}

double* GeoCopyDoubles(const double* src, int n, double* dst)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i];
    return dst;
}

void GeoBinomialTable(int n, double* table)
{
    for (int i = 0; i < n; ++i) {
        double* row = table + i * n;
        row[0] = 1.0;
        row[i] = 1.0;
        for (int j = 1; j < i; ++j)
            row[j] = table[(i - 1) * n + j - 1] + table[(i - 1) * n + j];
    }
}

int GeoPtFinite(const GeoPt2* p)
{
    return std::isfinite(p->x) && std::isfinite(p->y);
}
