// What the curve-editing command tests share: polylines to draw, and the drawing read back
// as short texts ("line 1,3 4,3", "arc c4,3 r1 2,3 4,4", "circle c4,3 r1", polylines as
// "pline open|closed" and their members) that tables can compare.
#pragma once

#include "kernel/geo_types.h"

#include <string>
#include <vector>

class CDBEntity;
class CPline;
class ViewHarness;

CPline* NewPolyline(const std::vector<GeoPt2>& pts, bool closed);
// One entity, coordinates rounded to 6 decimals.
std::string ShapeOf(const CDBEntity* entity);
// Every live entity outside groups, sorted.
std::vector<std::string> Shapes(ViewHarness& h);
// After a command's one change, ended with ESC: its one record, and Undo and Redo giving
// the drawing before and after it.
void ExpectUndoneAndRedone(ViewHarness& h, const char* description, const std::vector<std::string>& before,
                           const std::vector<std::string>& after);
// Nothing marked: no highlight or selection left behind.
bool NothingMarked(ViewHarness& h);
