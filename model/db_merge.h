// Paste and Import: a temporary database merged into the drawing as one undoable step,
// without degenerate entities and without entities the drawing already holds.
#pragma once

#include "platform/cmdtarget.h"

#include <cstddef>

class CDatabase;
class CDBEntity;
class CDBItem;
class CViewport;
struct GeoList;

// Moves src into dst (src is left empty). newEntities receives the entities that arrived,
// newLayers the layers that came with them; with select they are selected. 1 when merged,
// 0 when memory ran out (what was moved so far stays).
int DbMerge(CDatabase* dst, CDatabase* src, CViewport* vp, int renameLayers, GeoList* newEntities,
            GeoList* newLayers, int select);
// DbMerge under the settings "RenameDuplicateLayers" and "SelectOnImport". When anything
// arrived, one CUndoMerge goes to the viewport's window (WM_ADD_UNDO), which takes it
// over. 0 when the merge failed, else 1.
int DbMergeWithUndo(CDatabase* doc, CDatabase* src, UINT descriptionId, CViewport* vp);
// Reads the block into a temporary database and merges it with the description "Paste";
// 0 when the block is malformed or the merge failed (the drawing is then unchanged or
// keeps what was merged).
int DbPasteClipboard(const unsigned char* data, size_t size, CDatabase* doc, CViewport* vp);
// Deletes curves no longer than the zero tolerance, groups without members and empty
// texts, pass after pass until a pass deletes nothing.
void DbRemoveDegenerate(CDatabase* db);
// Takes the entity out of its group, then deletes it from db (erased through vp when given).
int DbDeleteEntity(CDatabase* db, CDBItem* entity, CViewport* vp);
// The first live entity of list other than entity that is a duplicate of it, or null.
CDBEntity* DbFindEqual(const CDBEntity* entity, const GeoList* list);
void ShowUndoMemoryError();
