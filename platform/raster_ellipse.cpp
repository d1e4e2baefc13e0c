// Ellipses by rows: each row of the inscribed ellipse is one span; a pixel of a span is
// an outline pixel when it ends its span or has no neighbour above or below inside the
// ellipse. Every pixel is therefore either outline or inside, combined once.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

struct Ellipse {
    int64_t left, top, right, bottom;  // pixels [left, right - 1] x [top, bottom - 1]
    double cx, cy, ax, ay;

    // The row's pixels inside the ellipse; false when none.
    bool Row(int64_t y, int64_t* xa, int64_t* xb) const
    {
        if (y < top || y >= bottom)
            return false;
        const double v = (double(y) - cy) / ay;
        const double h = ax * std::sqrt(std::max(0.0, 1 - v * v));
        *xa = std::max<int64_t>(left, int64_t(std::ceil(cx - h)));
        *xb = std::min<int64_t>(right - 1, int64_t(std::floor(cx + h)));
        return *xa <= *xb;
    }
};

double Angle(double x, double y, double cx, double cy)
{
    const double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + kTwoPi : a;
}
}  // namespace

void RasterEllipse(const RasterImage& img, const RasterClip& clip, int64_t left, int64_t top,
                   int64_t right, int64_t bottom, const RasterEllipseStyle& st)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    Ellipse e{left, top, right, bottom, (double(left) + double(right) - 1) / 2,
              (double(top) + double(bottom) - 1) / 2, (double(right) - double(left)) / 2,
              (double(bottom) - double(top)) / 2};
    double a0 = 0, sweep = kTwoPi;
    if (st.arc) {
        a0 = Angle(st.sx, st.sy, e.cx, e.cy);
        sweep = std::fmod(Angle(st.ex, st.ey, e.cx, e.cy) - a0 + kTwoPi, kTwoPi);
        if (sweep == 0)
            sweep = kTwoPi;
    }
    const uint32_t pen = st.pen & 0xFFFFFF, brush = st.brush & 0xFFFFFF;
    for (int c = 0; c < clip.count; ++c) {
        const RasterRect& k = clip.rects[c];
        const int64_t y0 = std::max<int64_t>(k.top, top), y1 = std::min<int64_t>(k.bottom, bottom);
        for (int64_t y = y0; y < y1; ++y) {
            int64_t xa, xb, ua = 0, ub = -1, da = 0, db = -1;
            if (!e.Row(y, &xa, &xb))
                continue;
            const bool up = e.Row(y - 1, &ua, &ub), down = e.Row(y + 1, &da, &db);
            uint32_t* row = img.bits + y * img.stride;
            const int64_t x0 = std::max<int64_t>(k.left, xa), x1 = std::min<int64_t>(k.right - 1, xb);
            for (int64_t x = x0; x <= x1; ++x) {
                const bool outline = x == xa || x == xb || !up || x < ua || x > ub || !down ||
                                     x < da || x > db;
                uint32_t color;
                if (outline && st.hasPen) {
                    if (st.arc &&
                        std::fmod(Angle(double(x), double(y), e.cx, e.cy) - a0 + kTwoPi, kTwoPi) > sweep)
                        continue;
                    color = pen;
                } else if (st.hasBrush && !st.arc) {
                    color = brush;
                } else {
                    continue;
                }
                row[x] = 0xFF000000u | RasterRop2(st.rop2, color, row[x] & 0xFFFFFF);
            }
        }
    }
}
