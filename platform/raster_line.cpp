// Lines are stepped along their major axis with the closed form of Bresenham's rule, so
// that a line is clipped by solving for the first and last step inside each clip
// rectangle: coordinates far outside the image cost nothing and cannot overflow.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

typedef __int128 Wide;

static Wide FloorDiv(Wide a, Wide b)  // b > 0
{
    Wide q = a / b;
    if ((a % b) != 0 && a < 0)
        --q;
    return q;
}

static Wide CeilDiv(Wide a, Wide b)  // b > 0
{
    return -FloorDiv(-a, b);
}

static int64_t Narrow(Wide v)
{
    constexpr int64_t limit = int64_t(1) << 62;
    return v < -limit ? -limit : v > limit ? limit : int64_t(v);
}

static inline void Plot(const RasterImage& img, int64_t x, int64_t y, uint32_t color, int rop2)
{
    uint32_t* p = img.bits + y * img.stride + x;
    *p = 0xFF000000u | RasterRop2(rop2, color, *p & 0xFFFFFF);
}

void RasterLine(const RasterImage& img, const RasterClip& clip, int64_t x0, int64_t y0, int64_t x1,
                int64_t y1, uint32_t color, int rop2, const RasterDash* dash, int64_t* dashPos)
{
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int64_t a = xMajor ? adx : ady, b = xMajor ? ady : adx;
    const int64_t styleStart = dashPos ? *dashPos : 0;
    if (dashPos)
        *dashPos += a;
    if (a == 0)
        return;
    const int64_t majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    const int smaj = majorDelta > 0 ? 1 : -1;
    const int smin = minorDelta > 0 ? 1 : minorDelta < 0 ? -1 : 0;
    const int64_t M0 = xMajor ? x0 : y0, m0 = xMajor ? y0 : x0;
    const bool styled = dash && dash->period > 0;
    const int64_t phase0 = styled ? styleStart % dash->period : 0;
    color &= 0xFFFFFF;

    for (int c = 0; c < clip.count; ++c) {
        const RasterRect& k = clip.rects[c];
        const int64_t majLo = xMajor ? k.left : k.top, majHi = (xMajor ? k.right : k.bottom) - 1;
        const int64_t minLo = xMajor ? k.top : k.left, minHi = (xMajor ? k.bottom : k.right) - 1;
        // Steps i in [0, a) whose major coordinate lies inside the rectangle.
        int64_t ilo = smaj > 0 ? majLo - M0 : M0 - majHi;
        int64_t ihi = smaj > 0 ? majHi - M0 : M0 - majLo;
        ilo = std::max<int64_t>(ilo, 0);
        ihi = std::min<int64_t>(ihi, a - 1);
        // The minor offset at step i is floor((2 i b + a) / 2a); keep it inside too.
        const int64_t klo = smin >= 0 ? minLo - m0 : m0 - minHi;
        const int64_t khi = smin >= 0 ? minHi - m0 : m0 - minLo;
        if (b == 0) {
            if (klo > 0 || khi < 0)
                continue;
        } else {
            ilo = std::max(ilo, Narrow(CeilDiv(Wide(2) * a * klo - a, Wide(2) * b)));
            ihi = std::min(ihi, Narrow(CeilDiv(Wide(2) * a * (Wide(khi) + 1) - a, Wide(2) * b) - 1));
        }
        if (ilo > ihi)
            continue;
        const Wide n = Wide(2) * ilo * b + a;
        const int64_t k0 = int64_t(n / (Wide(2) * a));
        int64_t rem = int64_t(n % (Wide(2) * a));
        const int64_t phase = styled ? (phase0 + ilo % dash->period) % dash->period : 0;
        const int64_t maj = M0 + smaj * ilo, mn = m0 + smin * k0;
        const int64_t x = xMajor ? maj : mn, y = xMajor ? mn : maj;
        // Step through the image by pointer: the major step every pixel, the minor step
        // whenever the error term wraps.
        const int64_t majStep = xMajor ? smaj : smaj * int64_t(img.stride);
        const int64_t minStep = xMajor ? smin * int64_t(img.stride) : smin;
        uint32_t* p = img.bits + y * img.stride + x;
        const int64_t count = ihi - ilo + 1;
        auto walk = [&](auto op) {
            int64_t ph = phase;
            for (int64_t i = 0; i < count; ++i) {
                if (!styled || ph < dash->on)
                    op(p, color);
                else if (dash->fillGaps)
                    op(p, dash->gapColor & 0xFFFFFF);
                rem += 2 * b;
                p += majStep;
                if (rem >= 2 * a) {
                    rem -= 2 * a;
                    p += minStep;
                }
                if (styled && ++ph == dash->period)
                    ph = 0;
            }
        };
        if (rop2 == 13)
            walk([](uint32_t* q, uint32_t c) { *q = 0xFF000000u | c; });
        else if (rop2 == 7)
            walk([](uint32_t* q, uint32_t c) { *q ^= c; });
        else
            walk([rop2](uint32_t* q, uint32_t c) { *q = 0xFF000000u | RasterRop2(rop2, c, *q & 0xFFFFFF); });
    }
}

namespace {
struct Span {
    double lo, hi;
    bool empty() const { return !(lo < hi); }
};

Span Unite(Span s, Span t)
{
    if (s.empty())
        return t;
    if (t.empty())
        return s;
    return Span{std::min(s.lo, t.lo), std::max(s.hi, t.hi)};
}

// Points of the horizontal line at height y closer than r to (cx, cy).
Span DiscSpan(double cx, double cy, double r, double y)
{
    const double v = r * r - (y - cy) * (y - cy);
    if (v <= 0)
        return Span{0, 0};
    const double h = std::sqrt(v);
    return Span{cx - h, cx + h};
}

// Points of the line at height y within r of the segment A-B: the two end discs and the
// band between them. A capsule is convex, so the union of the pieces is one interval.
Span CapsuleSpan(double ax, double ay, double bx, double by, double r, double y)
{
    Span s = Unite(DiscSpan(ax, ay, r, y), DiscSpan(bx, by, r, y));
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0)
        return s;
    const double len = std::sqrt(len2);
    const double py = y - ay;
    // Band: |(x - ax) dy - py dx| < r len and 0 <= (x - ax) dx + py dy <= len2.
    double lo = -INFINITY, hi = INFINITY;
    if (dy != 0) {
        const double c0 = (py * dx - r * len) / dy, c1 = (py * dx + r * len) / dy;
        lo = std::min(c0, c1);
        hi = std::max(c0, c1);
    } else if (std::fabs(py) * len >= r * len) {
        return s;
    }
    if (dx != 0) {
        const double t0 = -py * dy / dx, t1 = (len2 - py * dy) / dx;
        lo = std::max(lo, std::min(t0, t1));
        hi = std::min(hi, std::max(t0, t1));
    } else {
        const double t = py * dy;
        if (t < 0 || t > len2)
            return s;
    }
    return Unite(s, Span{ax + lo, ax + hi});
}
}  // namespace

void RasterWidePath(const RasterImage& img, const RasterClip& clip, const int64_t* xy, int n,
                    int width, uint32_t color, int rop2)
{
    if (n < 1 || width < 1 || clip.count < 1)
        return;
    const double r = width / 2.0, c = (width % 2) ? 0.5 : 0.0;
    // Bounds: the path's box grown by the half width, inside the clip's box.
    int64_t bl = clip.rects[0].left, bt = clip.rects[0].top;
    int64_t br = clip.rects[0].right, bb = clip.rects[0].bottom;
    for (int i = 1; i < clip.count; ++i) {
        bl = std::min<int64_t>(bl, clip.rects[i].left);
        bt = std::min<int64_t>(bt, clip.rects[i].top);
        br = std::max<int64_t>(br, clip.rects[i].right);
        bb = std::max<int64_t>(bb, clip.rects[i].bottom);
    }
    int64_t pl = xy[0], pr = xy[0], pt = xy[1], pb = xy[1];
    for (int i = 1; i < n; ++i) {
        pl = std::min(pl, xy[2 * i]);
        pr = std::max(pr, xy[2 * i]);
        pt = std::min(pt, xy[2 * i + 1]);
        pb = std::max(pb, xy[2 * i + 1]);
    }
    const int64_t grow = width / 2 + 2;
    bl = std::max(bl, pl - grow);
    br = std::min(br, pr + grow);
    bt = std::max(bt, pt - grow);
    bb = std::min(bb, pb + grow);
    if (bl >= br || bt >= bb)
        return;
    const int64_t mw = br - bl;
    std::vector<uint8_t> mask(size_t(mw * (bb - bt)), 0);
    for (int i = 0; i < std::max(1, n - 1); ++i) {
        const int j = n > 1 ? i + 1 : i;
        const double ax = double(xy[2 * i]) + c, ay = double(xy[2 * i + 1]) + c;
        const double bx = double(xy[2 * j]) + c, by = double(xy[2 * j + 1]) + c;
        const int64_t top = std::max<int64_t>(bt, int64_t(std::floor(std::min(ay, by) - r)) - 1);
        const int64_t bottom = std::min<int64_t>(bb, int64_t(std::ceil(std::max(ay, by) + r)) + 1);
        for (int64_t y = top; y < bottom; ++y) {
            const Span s = CapsuleSpan(ax, ay, bx, by, r, double(y) + 0.5);
            if (s.empty())
                continue;
            // Pixels whose centre x + 0.5 lies strictly inside the span.
            const double first = std::floor(s.lo - 0.5) + 1, last = std::ceil(s.hi - 0.5) - 1;
            const int64_t xs = std::max<int64_t>(bl, int64_t(std::max(first, double(bl))));
            const int64_t xe = std::min<int64_t>(br - 1, int64_t(std::min(last, double(br))));
            if (xs <= xe)
                std::fill_n(mask.begin() + (y - bt) * mw + (xs - bl), xe - xs + 1, uint8_t(1));
        }
    }
    color &= 0xFFFFFF;
    for (int k = 0; k < clip.count; ++k) {
        const RasterRect& q = clip.rects[k];
        for (int64_t y = std::max<int64_t>(q.top, bt); y < std::min<int64_t>(q.bottom, bb); ++y)
            for (int64_t x = std::max<int64_t>(q.left, bl); x < std::min<int64_t>(q.right, br); ++x)
                if (mask[size_t((y - bt) * mw + (x - bl))])
                    Plot(img, x, y, color, rop2);
    }
}
