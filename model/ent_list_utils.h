// Small operations on entity lists and the database that the view, the selection task
// and the editing commands share.
#pragma once

#include "kernel/geo_types.h"
#include "model/database.h"

class CDBItem;
class CPt2;
class CViewport;
struct GeoList;

// The selected top-level items appended to list (created when null), or null when nothing
// is selected (a given list is then left untouched). With a filter, refused items are
// taken out again and deselected through vp; null when none is left (a list made here is
// freed). With highlight, the selection also becomes highlighted.
GeoList* DbTakeSelection(CDatabase* db, CViewport* vp, GeoList* list, DbItemFilter filter, int highlight);
// The box of the items' extents; an empty list leaves the empty box (1e99, 1e99)-(-1e99, -1e99).
GeoBox& DbListExtents(const GeoList* list, GeoBox& box);
// Selected items whose group is not selected.
int DbCountSelectedTop(const CDatabase* db);
// 1 when every entity of the list lies on the layer of the one before it.
int DbSameLayer(const GeoList* list);
// The item of the list nearest to point by its hit test, or null when none is hit.
CDBItem* DbFindNearest(const GeoList* list, const CPt2& point);
