#include "editor/measure_readout.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"
#include "model/arrowhead.h"
#include "model/screen_label.h"
#include "model/viewport.h"
#include "shell/settings/cad_settings.h"
#include "shell/settings/number_format.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kArrowPixels = 15;
constexpr double kDistanceArrowHalfAngle = 0.5235987755982989;
constexpr double kAngleArrowHalfAngle = 0.7853981633974485;
constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr int kLabelFlags = LABEL_CENTER_V | LABEL_CENTER_H;

// n status-text sizes in world units.
double TextSizes(CViewport* vp, double n)
{
    return n * GetCadSettings().statusTextSize * vp->PixelSize();
}

double ArrowLength(CViewport* vp)
{
    return vp->PixelsToWorld(kArrowPixels);
}

GeoBox BoxOf(const CPt2& a, const CPt2& b)
{
    return GeoBox{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

// The arc of the read-out: start angle, sweep and radius from O, A and B.
struct AngleFigure {
    double start, sweep, radius;
};

AngleFigure FigureOf(const CPt2& o, const CPt2& a, const CPt2& b)
{
    const double a0 = std::atan2(a.y - o.y, a.x - o.x);
    double sweep = std::atan2(b.y - o.y, b.x - o.x) - a0;
    while (sweep < 0)
        sweep += 2 * M_PI;
    while (sweep >= 2 * M_PI)
        sweep -= 2 * M_PI;
    return {a0, sweep, std::hypot(b.x - o.x, b.y - o.y) / 2};
}

// Arrowheads at both ends of the arc, pointing along it outward.
template <class Arrow>
void ArcArrows(CViewport* vp, const CPt2& o, const AngleFigure& f, Arrow arrow)
{
    const double a1 = f.start + f.sweep;
    const CPt2 s(o.x + f.radius * std::cos(f.start), o.y + f.radius * std::sin(f.start));
    const CPt2 e(o.x + f.radius * std::cos(a1), o.y + f.radius * std::sin(a1));
    arrow(vp, s, CPt2(std::sin(f.start), -std::cos(f.start)), ArrowLength(vp), kAngleArrowHalfAngle);
    arrow(vp, e, CPt2(-std::sin(a1), std::cos(a1)), ArrowLength(vp), kAngleArrowHalfAngle);
}

}  // namespace

void MeasFormatDistance(CViewport* vp, const CPt2& a, const CPt2& b, bool threeLines, std::string& text, CPt2& at)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    char buffer[160];
    if (threeLines)
        FormatPrecision(buffer, sizeof buffer, "%.^lf\n%.^lfdx\n%.^lfdy", length, dx, dy);
    else
        FormatPrecision(buffer, sizeof buffer, "%.^lf", length);
    text = buffer;
    CPt2 normal(0, 1);
    if (!a.IsEqual(b))
        normal = CPt2(dy / length, -dx / length);
    const double off = TextSizes(vp, threeLines ? 4.5 : 1.5);
    at = CPt2((a.x + b.x) / 2 + off * normal.x, (a.y + b.y) / 2 + off * normal.y);
}

int MeasFormatAngle(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b, std::string& text, CPt2& at,
                    GeoCurve** arc)
{
    if (a.IsEqual(o) || b.IsEqual(o))
        return 0;
    const AngleFigure f = FigureOf(o, a, b);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1lf", f.sweep / kRadiansPerDegree);
    text = buffer;
    const bool turned = std::fabs(f.sweep) > g_geoZeroTol && std::fabs(f.sweep - 2 * M_PI) > g_geoZeroTol;
    if (arc && !*arc && turned) {
        const GeoPt2 centre {o.x, o.y};
        *arc = CrvNewArc(&centre, f.radius, f.start, f.sweep, 1);
    }
    // Along the arc's middle, or along OA without an arc.
    const double mid = turned ? f.start + f.sweep / 2 : f.start;
    const double off = TextSizes(vp, 2.5);
    at = CPt2(o.x + off * std::cos(mid), o.y + off * std::sin(mid));
    return 1;
}

void MeasDrawDistance(CViewport* vp, const CPt2& a, const CPt2& b, const CPt2& at, const std::string& text)
{
    if (!vp->BeginDraw())
        return;
    if (!a.IsEqual(b)) {
        vp->DrawLine(a, b);
        DrawArrowHead(vp, a, CPt2(a.x - b.x, a.y - b.y), ArrowLength(vp), kDistanceArrowHalfAngle);
        DrawArrowHead(vp, b, CPt2(b.x - a.x, b.y - a.y), ArrowLength(vp), kDistanceArrowHalfAngle);
    }
    LabelDraw(text.c_str(), at, vp, kLabelFlags, 0);
    vp->EndDraw();
}

void MeasEraseDistance(CViewport* vp, const CPt2& a, const CPt2& b, const CPt2& at, const std::string& text)
{
    if (!a.IsEqual(b)) {
        vp->InvalidateWorld(BoxOf(a, b));
        InvalidateArrowHead(vp, a, CPt2(a.x - b.x, a.y - b.y), ArrowLength(vp), kDistanceArrowHalfAngle);
        InvalidateArrowHead(vp, b, CPt2(b.x - a.x, b.y - a.y), ArrowLength(vp), kDistanceArrowHalfAngle);
    }
    LabelInvalidate(text.c_str(), at, vp, kLabelFlags);
}

void MeasDrawAngle(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b, bool secondSide, const GeoCurve* arc,
                   const CPt2& at, const std::string& text)
{
    if (!vp->BeginDraw())
        return;
    vp->DrawLine(o, a);
    if (secondSide)
        vp->DrawLine(o, b);
    if (arc) {
        vp->DrawCurve(arc);
        ArcArrows(vp, o, FigureOf(o, a, b), DrawArrowHead);
    }
    LabelDraw(text.c_str(), at, vp, kLabelFlags, 0);
    vp->EndDraw();
}

void MeasEraseAngle(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b, const GeoCurve* arc, const CPt2& at,
                    const std::string& text)
{
    vp->InvalidateWorld(BoxOf(o, a));
    vp->InvalidateWorld(BoxOf(o, b));
    if (arc) {
        vp->InvalidateWorld(arc->box);
        ArcArrows(vp, o, FigureOf(o, a, b), InvalidateArrowHead);
    }
    LabelInvalidate(text.c_str(), at, vp, kLabelFlags);
}
