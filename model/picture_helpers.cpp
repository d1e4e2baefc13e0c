#include "model/picture_helpers.h"

#include "kernel/geo_pt.h"
#include "platform/dc.h"

#include <cmath>

namespace {

constexpr double kLabelGap = 50.0;
constexpr int kLabelBox = 100;

// Truncation towards zero, kept inside what the device can take (never undefined).
int DeviceUnit(double v)
{
    constexpr double kLimit = 1073741824.0;  // 2^30
    if (std::isnan(v))
        return 0;
    return int(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, v))));
}

void MoveToPt(CDC* dc, const GeoPt2& p)
{
    dc->MoveTo(DeviceUnit(p.x), DeviceUnit(p.y));
}

void LineToPt(CDC* dc, const GeoPt2& p)
{
    dc->LineTo(DeviceUnit(p.x), DeviceUnit(p.y));
}

void Stroke(CDC* dc, const GeoPt2& a, const GeoPt2& b)
{
    MoveToPt(dc, a);
    LineToPt(dc, b);
}

// The arrowhead whose tip is at tip, pointing along the unit vector u.
void DrawArrowEnd(CDC* dc, const GeoPt2& tip, const GeoPt2& u, double length, double width)
{
    GeoPt2 n, base, side;
    GeoPerp(&u, &n);
    GeoAddScaled(&tip, &u, -length, &base);
    Stroke(dc, tip, *GeoAddScaled(&base, &n, width / 2, &side));
    Stroke(dc, tip, *GeoAddScaled(&base, &n, -width / 2, &side));
    GeoPt2 barFrom, barTo;
    GeoAddScaled(&tip, &n, -width / 2, &barFrom);
    GeoAddScaled(&tip, &n, width / 2, &barTo);
    Stroke(dc, barFrom, barTo);
}

}  // namespace

void DrawSunkenFrame(HDC dc, const RECT& r)
{
    if (!dc)
        return;
    const RECT light{r.left + 1, r.top + 1, r.right, r.bottom};
    const RECT shade{r.left, r.top, r.right - 1, r.bottom - 1};
    dc->FrameRect(&light, GetStockBrush(WHITE_BRUSH));
    dc->FrameRect(&shade, GetStockBrush(GRAY_BRUSH));
}

void DrawDimensionLine(CDC* dc, const std::string& label, double arrowLength, double arrowWidth,
                       const double p1[2], const double p2[2])
{
    if (!dc || !p1 || !p2)
        return;
    const GeoPt2 a{p1[0], p1[1]};
    const GeoPt2 b{p2[0], p2[1]};
    GeoPt2 d, u{0, 0};
    GeoSub(&b, &a, &d);
    const bool hasDirection = GeoUnit(&d, &u) != 0;
    if (hasDirection) {
        DrawArrowEnd(dc, b, u, arrowLength, arrowWidth);
        GeoPt2 back;
        DrawArrowEnd(dc, a, *GeoNeg(&u, &back), arrowLength, arrowWidth);
    }

    const double distance = GeoLen(&d);
    if (hasDirection && distance >= kLabelGap) {
        const double piece = (distance - kLabelGap) / 2;
        GeoPt2 end;
        Stroke(dc, a, *GeoAddScaled(&a, &u, piece, &end));
        Stroke(dc, b, *GeoAddScaled(&b, &u, -piece, &end));
    } else {
        Stroke(dc, a, b);
    }

    RECT box{0, 0, kLabelBox, kLabelBox};
    dc->DrawText(label.c_str(), int(label.size()), &box, DT_CALCRECT | DT_CENTER | DT_NOPREFIX);
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    GeoPt2 mid;
    GeoMid(&a, &b, &mid);
    box.left = DeviceUnit(mid.x) - w / 2;
    box.top = DeviceUnit(mid.y) - h / 2;
    box.right = box.left + w;
    box.bottom = box.top + h;
    dc->DrawText(label.c_str(), int(label.size()), &box, DT_CENTER | DT_NOPREFIX);
}
