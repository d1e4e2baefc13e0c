// Flattening of one quadratic segment into integer points.
#pragma once
#include "glyfex/glyph_fixed.h"

// The most points one segment flattens into (level 8).
constexpr int GLYPH_FLATTEN_MAX = 256;
constexpr int GLYPH_LEVEL_AUTO = -1;
constexpr int GLYPH_LEVEL_MAX = 8;

struct GlyphIntPt {
    int32_t x;
    int32_t y;
};

// Flattens (start, control, end) at level (1 to 8, or GLYPH_LEVEL_AUTO to choose from the
// curvature) into out from index *count on; *count grows by the 2^level points written.
// A segment that would not fit in GLYPH_FLATTEN_MAX points writes nothing (result 0).
int GlyphFlattenQuad(GlyphIntPt* out, GlyphFixedPt start, GlyphFixedPt control, GlyphFixedPt end,
                     int level, int* count);
