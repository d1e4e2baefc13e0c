// The on-screen read-outs of the measure commands: a distance with its arrowed line and a
// three-line or one-line label, and an angle with its two sides, an arrowed arc and the
// label in degrees. Labels sit a multiple of "StatusTextSize" pixels off the figure.
#pragma once

#include "model/pt2.h"

#include <string>

class CViewport;
struct GeoCurve;

// "length\ndx\ndy" (or the length alone) and where its centre goes: beside the midpoint,
// on the clockwise side of A to B.
void MeasFormatDistance(CViewport* vp, const CPt2& a, const CPt2& b, bool threeLines, std::string& text, CPt2& at);
// The counter-clockwise angle from OA to OB in degrees, its label position and, when *arc
// is null and the angle is neither 0 nor a whole turn, the arc of half |OB| about O (the
// caller frees it). 0 when A or B lies on O.
int MeasFormatAngle(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b, std::string& text, CPt2& at,
                    GeoCurve** arc);
void MeasDrawDistance(CViewport* vp, const CPt2& a, const CPt2& b, const CPt2& at, const std::string& text);
void MeasEraseDistance(CViewport* vp, const CPt2& a, const CPt2& b, const CPt2& at, const std::string& text);
// Without the second side when the rubber line shows it.
void MeasDrawAngle(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b, bool secondSide, const GeoCurve* arc,
                   const CPt2& at, const std::string& text);
void MeasEraseAngle(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b, const GeoCurve* arc, const CPt2& at,
                    const std::string& text);
