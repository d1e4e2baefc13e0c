#include "kernel/geo_tess.h"
#include "model/vw_mapping.h"
#include "platform/dc.h"

#include <cmath>

HDC VwSetDC(VwMapping* m, HDC dc)
{
    if (!m)
        return nullptr;
    HDC previous = m->dc;
    m->dc = dc;
    return previous;
}

namespace {
// A move (line false) or a line to a device point.
void Step(VwMapping* m, const POINT& p, bool line)
{
    if (!m || !m->dc)
        return;
    if (line)
        m->dc->LineTo(p);
    else
        m->dc->MoveTo(p);
}

void StepNormalized(VwMapping* m, const double n[2], bool line)
{
    POINT p{0, 0};
    if (m)
        VwNormalizedToPixel(m, n, p);
    Step(m, p, line);
}

void StepWorld(VwMapping* m, const GeoPt2& w, bool line)
{
    POINT p{0, 0};
    if (m)
        VwWorldToDevice(m, w, p);
    Step(m, p, line);
}
}  // namespace

void VwMoveToPixel(VwMapping* m, const POINT& p)
{
    Step(m, p, false);
}

void VwLineToPixel(VwMapping* m, const POINT& p)
{
    Step(m, p, true);
}

void VwMoveToNormalized(VwMapping* m, const double n[2])
{
    StepNormalized(m, n, false);
}

void VwLineToNormalized(VwMapping* m, const double n[2])
{
    StepNormalized(m, n, true);
}

void VwMoveTo(VwMapping* m, const GeoPt2& p)
{
    StepWorld(m, p, false);
}

void VwLineTo(VwMapping* m, const GeoPt2& p)
{
    StepWorld(m, p, true);
}

void VwDrawLine(VwMapping* m, const GeoPt2& a, const GeoPt2& b)
{
    VwMoveTo(m, a);
    VwLineTo(m, b);
}

void VwPolylinePixels(VwMapping* m, const POINT* pts, int n)
{
    if (m && m->dc && n > 1)
        m->dc->Polyline(pts, n);
}

int VwPolylineCallback(const GeoPt2* pts, int n, void* user)
{
    VwMapping* m = static_cast<VwMapping*>(user);
    POINT pixels[TES_BATCH];
    if (n > TES_BATCH)
        n = TES_BATCH;
    for (int i = 0; i < n; ++i)
        VwWorldToDevice(m, pts[i], pixels[i]);
    VwPolylinePixels(m, pixels, n);
    return 1;
}

int VwDrawCurve(VwMapping* m, const GeoCurve* c, const GeoParam* from, const GeoParam* to)
{
    if (!m || !m->dc || !c)
        return 0;
    const GeoPt2 centre{m->centre[0], m->centre[1]};
    const double size = 2 * (std::fabs(m->u[0]) + std::fabs(m->u[1]) + std::fabs(m->v[0]) + std::fabs(m->v[1]));
    return CrvTessellate(c, from, to, m->pixelSize, &centre, size, VwPolylineCallback, m);
}
