// FreeType outlines in the native TrueType outline format.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

// Appends one polygon per contour of outline (26.6 points) to out: its start is the first
// point when that is on the curve, else the last when that is, else the midpoint of the
// two; runs of on-curve points become line records, runs of off-curve points with the
// point that ends them quadratic (or cubic) spline records, the start closing a contour
// that ends off the curve. Contours of one point are left out. False when the outline is
// malformed or a point does not fit the 16.16 format.
bool FontOutlineToNative(const FT_Outline& outline, std::vector<unsigned char>* out);
