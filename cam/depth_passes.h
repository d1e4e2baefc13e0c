// Engraving depth passes: the contours of a toolpath cut level by level from the top of
// the stock down to the final depth, recorded as toolpath elements. The tool centre runs on
// the drawn curves (no radius offset).
#pragma once

#include <vector>

struct GeoList;
struct ToolpathParams;
struct TpBuilder;

// Levels stay far below this; more means parameters that would never finish cutting.
enum { ENGRAVE_MAX_LEVELS = 100000 };

// The cutting levels of one contour, top down: top - increment, top - 2 increment, ...
// the finish level once (with a finish pass; never below the final depth), then on to the
// final depth, taken exactly.
// Empty when the increment is not positive, a value is not a number or the levels would
// exceed ENGRAVE_MAX_LEVELS.
std::vector<double> EngraveLevels(const ToolpathParams* params);

// Chains the curves (lines, arcs, polylines; taken over: the list is left empty) into
// contours and appends one element list per contour to out, the first starting the job.
// 1; 0 when there are no curves or no levels (nothing appended, the curves untouched).
int MakeEngravePasses(GeoList* curves, const ToolpathParams* params, GeoList* out);
// The moves of one contour at the builder's cutting level. 1.
int EmitContourPass(const GeoList* contour, TpBuilder* builder, GeoList* out);
// Frees every curve, every contour list and the outer list.
void FreeListOfLists(GeoList* contours);
