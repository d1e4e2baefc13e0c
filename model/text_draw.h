// Drawing laid-out text on a viewport: lines as they come, arcs as fixed-step polylines.
#pragma once

#include "kernel/geo_types.h"

class CFontAttr;
class CPt2;
class CViewport;

void TextDraw(const CFontAttr* font, double widthFactor, double height, double angle, int mirror,
              const CPt2& insertion, const char* text, CViewport* vp);

// The arc from start through mid to end; a straight line when they lie in a row.
void DrawArc3Points(const GeoPt2& start, const GeoPt2& mid, const GeoPt2& end, CViewport* vp);
// The arc about centre from start to end, counter-clockwise for dir > 0, else clockwise,
// in steps of min(80 pixel sizes / radius, 30 degrees), as polylines of at most 63 steps
// that share their joining points; the current position ends at end.
void DrawArcPolyline(int dir, const GeoPt2& start, const GeoPt2& centre, CViewport* vp, const GeoPt2& end);
