#include "model/arrowhead.h"

#include "model/viewport.h"

#include <cmath>

namespace {

CPt2 Rotated(const CPt2& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return CPt2(v.x * c - v.y * s, v.x * s + v.y * c);
}

GeoBox BoxOf(const CPt2& a, const CPt2& b)
{
    return GeoBox{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

}  // namespace

void ArrowHeadEnds(const CPt2& tip, const CPt2& direction, double length, double halfAngle, CPt2 ends[2])
{
    const double norm = std::hypot(direction.x, direction.y);
    const double k = norm > 0 ? length / norm : 0;
    const CPt2 v = Rotated(CPt2(direction.x * k, direction.y * k), halfAngle);
    ends[0] = CPt2(tip.x - v.x, tip.y - v.y);
    const CPt2 w = Rotated(CPt2(ends[0].x - tip.x, ends[0].y - tip.y), -2 * halfAngle);
    ends[1] = CPt2(tip.x + w.x, tip.y + w.y);
}

void DrawArrowHead(CViewport* vp, const CPt2& tip, const CPt2& direction, double length, double halfAngle)
{
    CPt2 ends[2];
    ArrowHeadEnds(tip, direction, length, halfAngle, ends);
    if (!vp->BeginDraw())
        return;
    vp->DrawLine(ends[0], tip);
    vp->DrawLine(tip, ends[1]);
    vp->EndDraw();
}

void InvalidateArrowHead(CViewport* vp, const CPt2& tip, const CPt2& direction, double length, double halfAngle)
{
    CPt2 ends[2];
    ArrowHeadEnds(tip, direction, length, halfAngle, ends);
    vp->InvalidateWorld(BoxOf(tip, ends[0]));
    vp->InvalidateWorld(BoxOf(tip, ends[1]));
}
