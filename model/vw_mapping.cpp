#include "model/vw_mapping.h"

#include "kernel/geo_tol.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
double Dot3(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Len3(const double a[3])
{
    return std::sqrt(Dot3(a, a));
}

void Set3(double out[3], double x, double y, double z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// Half the normalised extent less the 2-pixel margin; a device too small for margins has none.
double HalfLessMargin(double lo, double hi, int pixels)
{
    const double half = (hi - lo) / 2;
    const double e = half - 2.0 / pixels;
    return e > 0 ? e : half;
}

int ToPixel(double v)
{
    if (!(v == v))
        return 0;
    if (v > VW_PIXEL_LIMIT)
        v = VW_PIXEL_LIMIT;
    else if (v < -VW_PIXEL_LIMIT)
        v = -VW_PIXEL_LIMIT;
    return int(v);  // towards zero
}
}  // namespace

VwMapping* VwCreate(double cx, double cy, double w, double h, int devW, int devH)
{
    const double centre[3] = {cx, cy, 0};
    const double u[3] = {w / 2, 0, 0};
    const double v[3] = {0, h / 2, 0};
    return VwCreateFromAxes(centre, u, v, devW, devH);
}

VwMapping* VwCreateFromAxes(const double centre[3], const double u[3], const double v[3], int devW, int devH)
{
    VwMapping* m = static_cast<VwMapping*>(std::calloc(1, sizeof(VwMapping)));
    if (!m)
        return nullptr;
    std::memcpy(m->centre, centre, sizeof m->centre);
    std::memcpy(m->u, u, sizeof m->u);
    std::memcpy(m->v, v, sizeof m->v);
    m->normRect[2] = 1;
    m->normRect[3] = 1;
    if (!VwSetDeviceSize(m, devW, devH)) {
        VwFree(m);
        return nullptr;
    }
    return m;
}

void VwFree(VwMapping* m)
{
    std::free(m);
}

int VwStoreDeviceSize(VwMapping* m, int w, int h)
{
    if (!m)
        return 0;
    m->devWidth = w < 1 ? 1 : w;
    m->devHeight = h < 1 ? 1 : h;
    m->aspect = double(m->devWidth) / m->devHeight;
    return 1;
}

VwMapping* VwSetDeviceSize(VwMapping* m, int w, int h)
{
    if (!VwStoreDeviceSize(m, w, h))
        return nullptr;
    return VwComputeMapping(m) ? m : nullptr;
}

VwMapping* VwRecompute(VwMapping* m)
{
    return m ? VwSetDeviceSize(m, m->devWidth, m->devHeight) : nullptr;
}

int VwComputeMapping(VwMapping* m)
{
    if (!m || m->devWidth <= 0 || m->devHeight <= 0)
        return 0;
    const double x0 = m->normRect[0], y0 = m->normRect[1], x1 = m->normRect[2], y1 = m->normRect[3];
    const double E = HalfLessMargin(x0, x1, m->devWidth);
    const double F = HalfLessMargin(y0, y1, m->devHeight);
    const double* u = m->u;
    const double* v = m->v;
    const double* c = m->centre;
    const double sx = Len3(u) / E;
    const double sy = Len3(v) * m->aspect / F;
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
        return 0;
    const double G = sx > sy ? 1.0 : sx / sy;
    const double I = sx > sy ? sy / sx : 1.0;

    const double X = Dot3(u, u), C = Dot3(v, v), J = Dot3(u, v);
    const double Y = C * X - J * J;
    if (!(Y > 0) || !std::isfinite(Y))
        return 0;
    for (int i = 0; i < 3; ++i) {
        m->forward[0][i] = G * E * (C * u[i] - J * v[i]) / Y;
        m->forward[1][i] = -(F * I * (X * v[i] - J * u[i]) / Y);
    }
    m->forward[0][3] = (x1 - x0) / 2 - G * E * (C * Dot3(u, c) - J * Dot3(v, c)) / Y;
    m->forward[1][3] = F * I * (X * Dot3(v, c) - J * Dot3(u, c)) / Y + (y1 - y0) / 2;
    for (int i = 0; i < 3; ++i) {
        const double p = u[i] / (G * E), q = v[i] / (-(F * I));
        m->inverse[i][0] = p;
        m->inverse[i][1] = q;
        m->inverse[i][2] = c[i] - (x0 + x1) / 2 * p - (y0 + y1) / 2 * q;
    }
    for (int i = 0; i < 3; ++i) {
        m->u[i] /= G;
        m->v[i] /= I;
    }
    double sum = 0;
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 3; ++i)
            sum += std::fabs(m->forward[r][i]);
    m->pixelSize = 1.0 / (sum * (m->devWidth + m->devHeight));
    return 1;
}

void VwFitRect(VwMapping* m, const GeoBox& box, double factor)
{
    if (!m)
        return;
    const double w = std::fabs(box.xmax - box.xmin), h = std::fabs(box.ymax - box.ymin);
    Set3(m->centre, (box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2, 0);
    Set3(m->u, (w > m->pixelSize ? w : m->pixelSize) * factor / 2, 0, 0);
    Set3(m->v, 0, (h > m->pixelSize ? h : m->pixelSize) * factor / 2, 0);
    VwRecompute(m);
}

void VwZoomToRect(VwMapping* m, const GeoBox& box)
{
    VwFitRect(m, box, 1.0);
}

void VwGetCenter(const VwMapping* m, GeoPt2& out)
{
    out = GeoPt2{m->centre[0], m->centre[1]};
}

void VwGetSize(const VwMapping* m, double* w, double* h)
{
    if (w)
        *w = 2 * Len3(m->u);
    if (h)
        *h = 2 * Len3(m->v);
}

void VwGetExtents(const VwMapping* m, GeoBox& out)
{
    double w, h;
    VwGetSize(m, &w, &h);
    out = GeoBox{m->centre[0] - w / 2, m->centre[1] - h / 2, m->centre[0] + w / 2, m->centre[1] + h / 2};
}

void VwSetSize(VwMapping* m, double w, double h)
{
    if (!m)
        return;
    const double sizes[2] = {w, h};
    double* axes[2] = {m->u, m->v};
    for (int k = 0; k < 2; ++k) {
        const double len = Len3(axes[k]);
        if (sizes[k] > g_geoZeroTol && len > 0)
            for (int i = 0; i < 3; ++i)
                axes[k][i] *= sizes[k] / 2 / len;
    }
    VwRecompute(m);
}

double VwPixelSize(const VwMapping* m)
{
    return m->pixelSize;
}

void VwGetMatrix(const VwMapping* m, double out[8])
{
    std::memcpy(out, m->forward, 8 * sizeof(double));
}

void VwSetMatrix(VwMapping* m, const double in[8])
{
    std::memcpy(m->forward, in, 8 * sizeof(double));
}

void VwApplyTransform(VwMapping* m, const double xf[6])
{
    for (int r = 0; r < 2; ++r) {
        double* row = m->forward[r];
        const double a = row[0], b = row[1];
        row[0] = a * xf[0] + b * xf[3];
        row[1] = a * xf[1] + b * xf[4];
        row[3] += a * xf[2] + b * xf[5];
    }
}

void VwWorldToNormalized(const VwMapping* m, const GeoPt2& p, double n[2])
{
    for (int r = 0; r < 2; ++r)
        n[r] = m->forward[r][0] * p.x + m->forward[r][1] * p.y + m->forward[r][3];
}

void VwNormalizedToPixel(const VwMapping* m, const double n[2], POINT& out)
{
    out.x = ToPixel(m->devWidth * n[0] + 0.5);
    out.y = ToPixel(m->devHeight * n[1] + 0.5);
}

void VwWorldToDevice(const VwMapping* m, const GeoPt2& p, POINT& out)
{
    double n[2];
    VwWorldToNormalized(m, p, n);
    VwNormalizedToPixel(m, n, out);
}

void VwPixelToNormalized(const VwMapping* m, const POINT& p, double n[2])
{
    n[0] = double(p.x) / m->devWidth;
    n[1] = double(p.y) / m->devHeight;
}

void VwDeviceToWorld(const VwMapping* m, const POINT& p, GeoPt2& out)
{
    double n[2];
    VwPixelToNormalized(m, p, n);
    out.x = m->inverse[0][0] * n[0] + m->inverse[0][1] * n[1] + m->inverse[0][2];
    out.y = m->inverse[1][0] * n[0] + m->inverse[1][1] * n[1] + m->inverse[1][2];
}
