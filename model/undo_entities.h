// Entity-list steps shared by the undo records.
#pragma once

class CDatabase;
class CDBItem;
class CViewport;
struct GeoList;

// Erases (mode 0) or draws (mode 1) a live, visible item through vp; nothing otherwise,
// so that an entity on a layer switched off meanwhile never reaches the screen.
void UndoRedraw(CDBItem* item, CViewport* vp, int mode);
// Destroys the listed items through db, leaving out group members (their group destroys
// them), and empties the list, so that a second call destroys nothing.
void UndoDestroyEntities(CDatabase* db, GeoList* items);
// After member changed its shape: the boxes of its group and of the groups holding that
// one in turn, innermost first.
void UndoRefreshGroups(CDatabase* db, const CDBItem* member);
