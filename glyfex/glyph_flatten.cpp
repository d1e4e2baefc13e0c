#include "glyfex/glyph_flatten.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A point in 1/64 units; 64 bits so that the differencing cannot overflow on odd input.
struct Pt64 {
    int64_t x;
    int64_t y;
};

int AutomaticLevel(Pt64 p0, Pt64 p1, Pt64 p2)
{
    int64_t ax = std::llabs(p0.x - 2 * p1.x + p2.x);
    int64_t ay = std::llabs(p0.y - 2 * p1.y + p2.y);
    int64_t r = 2 * std::max(ax, ay) + std::min(ax, ay);
    int level = 1;
    while (r > 128) {
        r >>= 2;
        level++;
    }
    return std::min(level, GLYPH_LEVEL_MAX);
}

int32_t ToDevice(int64_t v, int level)
{
    int64_t scale = int64_t(1) << (2 * level);
    return int32_t((((v + scale / 2) >> (2 * level)) + 3) >> 6);
}

// Forward differencing at the scale 4^level: B(k/n), k = 1 to n = 2^level.
void Difference(GlyphIntPt* out, Pt64 p0, Pt64 p1, Pt64 p2, int level, int* count)
{
    int n = 1 << level;
    Pt64 a = {p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y};
    Pt64 v = {p0.x * (int64_t(1) << (2 * level)), p0.y * (int64_t(1) << (2 * level))};
    Pt64 d = {a.x - (p0.x - p1.x) * (int64_t(2) << level), a.y - (p0.y - p1.y) * (int64_t(2) << level)};
    for (int k = 0; k < n; k++) {
        v.x += d.x;
        v.y += d.y;
        d.x += 2 * a.x;
        d.y += 2 * a.y;
        out[(*count)++] = {ToDevice(v.x, level), ToDevice(v.y, level)};
    }
}

// Deep levels are split at t = 1/2 first, which keeps the differencing's scale small.
void Subdivide(GlyphIntPt* out, Pt64 p0, Pt64 p1, Pt64 p2, int level, int* count)
{
    if (level < 6) {
        Difference(out, p0, p1, p2, level, count);
        return;
    }
    Pt64 q1 = {(p0.x + p1.x + 1) >> 1, (p0.y + p1.y + 1) >> 1};
    Pt64 r1 = {(p1.x + p2.x + 1) >> 1, (p1.y + p2.y + 1) >> 1};
    Pt64 mid = {(p0.x + 2 * p1.x + p2.x + 2) >> 2, (p0.y + 2 * p1.y + p2.y + 2) >> 2};
    Subdivide(out, p0, q1, mid, level - 1, count);
    Subdivide(out, mid, r1, p2, level - 1, count);
}

Pt64 To64ths(GlyphFixedPt p)
{
    return {int64_t(p.x >> 10), int64_t(p.y >> 10)};
}

}  // namespace

int GlyphFlattenQuad(GlyphIntPt* out, GlyphFixedPt start, GlyphFixedPt control, GlyphFixedPt end,
                     int level, int* count)
{
    Pt64 p0 = To64ths(start), p1 = To64ths(control), p2 = To64ths(end);
    if (level == GLYPH_LEVEL_AUTO)
        level = AutomaticLevel(p0, p1, p2);
    if (level < 1 || level > GLYPH_LEVEL_MAX || *count + (1 << level) > GLYPH_FLATTEN_MAX)
        return 0;
    Subdivide(out, p0, p1, p2, level, count);
    return 1;
}
