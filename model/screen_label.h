// Short texts drawn next to a world point on a drawing window (rubber-band lengths,
// radii, measured distances and angles). On an XOR context a label is combined with the
// window so that drawing it twice removes it. Labels are not database items: their owners
// draw, erase and invalidate them.
#pragma once

#include "model/pt2.h"
#include "platform/windef.h"

class CFont;
class CViewport;

// Placement flags: the label's lower left corner is at the point unless these centre it.
enum { LABEL_CENTER_V = 1, LABEL_CENTER_H = 2 };

// Largest label size accepted from the settings: the XOR bitmap follows it.
constexpr int LABEL_MAX_SIZE = 40;

// The label font, remade when "StatusTextSize" changed since it was made; the small
// interface font while the size is 0.
CFont* LabelFont();
// The label's pixel rectangle: lines end at CR or LF (a run of them is one break); as wide
// as the widest line and as high as all lines together.
void LabelRect(const char* text, const CPt2& at, CViewport* vp, int flags, RECT& out);
// Draws the label in the "StatusTextColor" colour, or the viewport's pen colour when
// usePenColor is set. Returns the result of ending the viewport's drawing.
int LabelDraw(const char* text, const CPt2& at, CViewport* vp, int flags, int usePenColor);
void LabelInvalidate(const char* text, const CPt2& at, CViewport* vp, int flags);
