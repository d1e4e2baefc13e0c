// The two-stroke arrowheads of the measure read-outs: both strokes run back from the tip,
// each of the given length, at plus and minus the half-angle from the reversed direction.
#pragma once

#include "model/pt2.h"

class CViewport;

void DrawArrowHead(CViewport* vp, const CPt2& tip, const CPt2& direction, double length, double halfAngle);
void InvalidateArrowHead(CViewport* vp, const CPt2& tip, const CPt2& direction, double length, double halfAngle);
// The far ends of the two strokes (the direction need not be a unit vector; a zero one
// gives both ends at the tip).
void ArrowHeadEnds(const CPt2& tip, const CPt2& direction, double length, double halfAngle, CPt2 ends[2]);
