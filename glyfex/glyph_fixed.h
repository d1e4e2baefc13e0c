// 16.16 fixed-point helpers of the outline walk.
#pragma once
#include <cstdint>

struct GlyphFixedPt {
    int32_t x;
    int32_t y;
};

// Integer part, plus 1 when the fraction is at least one half.
inline int32_t GlyphFixedToInt(int32_t v)
{
    return (v >> 16) + ((v & 0xFFFF) >= 0x8000 ? 1 : 0);
}

// Integer part, rounded towards minus infinity.
inline int32_t GlyphFixedFloor(int32_t v)
{
    return v >> 16;
}

// Midpoint of each coordinate, rounded towards zero.
inline GlyphFixedPt GlyphFixedMid(GlyphFixedPt a, GlyphFixedPt b)
{
    return {int32_t((int64_t(a.x) + b.x) / 2), int32_t((int64_t(a.y) + b.y) / 2)};
}
