// The undo record of an edit that replaces entities by others (trim/extend, fillet,
// break, explode): the old entities are deleted softly and the new ones added. Undo
// deletes the new side and brings the old side back; Redo the reverse. An old entity that
// was a member of a group is out of it while the change stands (see CGroupSeat).
#pragma once

#include "model/group_seat.h"
#include "model/undo.h"

#include <vector>

class CDatabase;
class CViewport;
struct GeoList;
struct GeoListNode;

class CUndoReplace : public CUndo {
    DECLARE_DYNAMIC(CUndoReplace)
public:
    // Takes the nodes of both lists (either may be null); the caller's lists are left empty.
    // Old entities already deleted (the change made before the record) leave their groups.
    CUndoReplace(UINT descriptionId, GeoList* oldEntities, GeoList* newEntities, CDatabase* db, CViewport* vp);
    // Destroys the absent side: the new entities when undone, else the old ones (and a
    // group they left empty).
    ~CUndoReplace() override;

    int Undo() override;
    int Redo() override;

protected:
    // Destroys the absent side now (once: the side is emptied).
    void DestroyAbsent();
    CDatabase* Database() const { return m_db; }
    const GeoList* NewEntities() const { return m_new; }

private:
    GeoList* m_old;   // owned, the entities only while absent
    GeoList* m_new;
    CDatabase* m_db;  // not owned
    CViewport* m_vp;  // not owned
    std::vector<CGroupSeat> m_seats;  // the old entities' places in their groups
};

// The undo record of a paste or an import: a replace with no old side, plus the layers
// that came with the new entities, which leave and rejoin the drawing with them.
class CUndoMerge : public CUndoReplace {
    DECLARE_DYNAMIC(CUndoMerge)
public:
    // Takes the nodes of both lists; the caller's lists are left empty.
    CUndoMerge(UINT descriptionId, CDatabase* db, CViewport* vp, GeoList* newEntities, GeoList* newLayers);
    // When undone the layers are destroyed too, after the entities that used them.
    ~CUndoMerge() override;

    int Undo() override;
    int Redo() override;

private:
    // A layer whose name was taken while the merge stood undone: its entities go onto the
    // drawing's layer of that name and the layer object is dropped.
    void Rehome(GeoListNode* node);

    GeoList* m_layers;  // owned, the layers only while undone
};
