// Picking one entity for an editing command: the entities under the selection box around
// a point that pass a filter, and of them the nearest, without changing any mark.
#pragma once

#include "model/database.h"

class CDBItem;
class CPt2;
class CViewport;

// Null when none is under the box. With members, a group's members are looked at rather
// than the group.
CDBItem* PickEntity(CDatabase* db, CViewport* vp, const CPt2& p, DbItemFilter filter, int members);
