/*
 * Draws laid-out text by replaying its points as lines and arcs on a viewport. The sink keeps its
 * state in the layout record, where it reads the kind of segment and the previous point. The
 * public functions each bracket their drawing with BeginDraw and EndDraw, and these pairs nest
 * when a text draws an arc and the arc its polyline.
 */
#include "model/text_draw.h"

#include "model/pt2.h"
#include "model/text_arc.h"
#include "model/text_layout.h"
#include "model/viewport.h"
#include "model/vw_mapping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxStep = 0.5235987755982988;  // 30 degrees
constexpr double kTwoPi = 6.283185307179586;
constexpr int kStepsPerPolyline = 63;
// A text zoomed far in could ask for millions of steps per arc; beyond this the steps grow.
constexpr double kMaxSteps = 4096;

int TextDrawSink(TextLayoutRec* t, const GeoPt2* p, int isMove)
{
    if (isMove) {
        VwMoveTo(t->mapping, *p);
        return 1;
    }
    switch (t->segState) {
    case TEXT_SEG_LINE:
        VwLineTo(t->mapping, *p);
        break;
    case TEXT_SEG_CONTROL:
        // Here last is still the end of the previous segment. The layout overwrites it with the
        // control point after this call, so the segment's end finds its start in segStart and its
        // control in last.
        t->segStart = t->last;
        break;
    case TEXT_SEG_QUAD:
        // The quadratic is approximated by the circular arc through its start, parameter mid point
        // and end.
        DrawArc3Points(t->segStart, QuadMidPoint(t->segStart, t->last, *p), *p, t->viewport);
        break;
    case TEXT_SEG_ARC:
        DrawArc3Points(t->segStart, t->last, *p, t->viewport);
        break;
    default:
        break;
    }
    return 1;
}

}  // namespace

void DrawArc3Points(const GeoPt2& start, const GeoPt2& mid, const GeoPt2& end, CViewport* vp)
{
    if (!vp || !vp->BeginDraw())
        return;
    GeoPt2 c;
    if (CircleFrom3Points(start, mid, end, c))
        DrawArcPolyline(CcwAngle(c, start, end) > CcwAngle(c, start, mid) ? 1 : -1, start, c, vp, end);
    else
        VwDrawLine(vp->GetMapping(), start, end);
    vp->EndDraw();
}

void DrawArcPolyline(int dir, const GeoPt2& start, const GeoPt2& centre, CViewport* vp, const GeoPt2& end)
{
    if (!vp || !vp->BeginDraw())
        return;
    VwMapping* m = vp->GetMapping();
    const double ccw = CcwAngle(centre, start, end);
    // When start and end coincide, the counter-clockwise sweep is 0 and the clockwise one a full
    // turn.
    const double sweep = dir < 0 ? kTwoPi - ccw : ccw;
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    // With pixel size 0.01 and radius 10 the step is 0.08, so a quarter turn takes ceil(19.6) = 20
    // steps, the last one shorter.
    double step = std::min(VwPixelSize(m) * 80 / radius, kMaxStep);
    double steps = std::ceil(sweep / step);
    // Negated so that NaN also becomes one step, a straight line to end.
    if (!(steps >= 1))
        steps = 1;
    if (steps > kMaxSteps) {
        steps = kMaxSteps;
        step = sweep / steps;
    }
    if (dir < 0)
        step = -step;
    const int n = int(steps);
    const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    POINT pts[kStepsPerPolyline + 1];
    VwWorldToDevice(m, start, pts[0]);
    int count = 1;
    for (int k = 1; k <= n; ++k) {
        GeoPt2 p = end;
        if (k < n)
            p = GeoPt2{centre.x + radius * std::cos(a0 + k * step), centre.y + radius * std::sin(a0 + k * step)};
        VwWorldToDevice(m, p, pts[count++]);
        // The buffer is full at 64 points: 100 steps give one polyline of 63 steps and one of 37.
        if (count == kStepsPerPolyline + 1 || k == n) {
            VwPolylinePixels(m, pts, count);
            pts[0] = pts[count - 1];  // the next polyline starts where this one ended
            count = 1;
        }
    }
    // The next VwLineTo of a glyph continues from this position.
    VwMoveTo(m, end);
    vp->EndDraw();
}

void TextDraw(const CFontAttr* font, double widthFactor, double height, double angle, int mirror,
              const CPt2& insertion, const char* text, CViewport* vp)
{
    if (!vp || !vp->BeginDraw())
        return;
    TextLayout(widthFactor, height, angle, mirror, insertion, text, vp, TextDrawSink, nullptr, font);
    vp->EndDraw();
}
