// Whether two picked entities can be filleted: two free curves that are not the same nor
// both circles, or two segments of one polyline that follow each other (or have one arc,
// an earlier fillet, between them).
#pragma once

#include "platform/windef.h"

class CDBEntity;
class CDatabase;

enum {
    IDS_FILLET_SAME_ENTITY = 2430,
    IDS_FILLET_TWO_CIRCLES = 2431,
    IDS_FILLET_PLINE_WITH_ITSELF = 2432,
    IDS_FILLET_TWO_PLINES = 2433,
    IDS_FILLET_SEGMENTS_APART = 2434,
};

// 0 when the pair can be filleted, else the string id of the message saying why not. For
// two segments of one polyline, *first and *second are swapped when that makes the first
// come before the second along the polyline.
UINT FilletCheckPair(CDBEntity** first, CDBEntity** second, CDatabase* db);
