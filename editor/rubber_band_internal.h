// Helpers shared by the figure procedures.
#pragma once

#include "model/pt2.h"
#include "platform/windef.h"

class CViewport;
class CSelState;
struct GeoCurve;

inline CPt2 BandMidpoint(const CPt2& a, const CPt2& b)
{
    return CPt2((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// A number label: FormatPrecision's "%.^lf" of value at the point, placement flags.
void BandNumberLabel(CViewport* vp, const CPt2& at, int flags, double value);
// The status text of the task's view window (WM_STATUS_TEXT, wParam 0).
void BandStatusText(CSelState* task, const char* text);
// Draws the curve through the viewport and frees it; nothing for null.
void BandDrawAndFree(CViewport* vp, GeoCurve* curve);
