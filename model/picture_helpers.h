// Small drawing helpers of the dialog pictures: an etched frame, and a dimension line
// with an arrowhead at each end and its label centred on it (the stock picture).
#pragma once

#include "platform/windef.h"

#include <string>

// White frame one pixel right and down, grey frame over the rectangle less one pixel.
void DrawSunkenFrame(HDC dc, const RECT& r);
// In device units (truncated to whole units); the line leaves a 50-unit gap for the
// label. Points that coincide get no arrowheads.
void DrawDimensionLine(CDC* dc, const std::string& label, double arrowLength, double arrowWidth,
                       const double p1[2], const double p2[2]);
