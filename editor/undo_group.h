// The undo record of grouping (created 1), and of ungrouping and exploding a polyline
// (created 0). It keeps the group entity and, while the group is dissolved, its members;
// Undo and Redo switch between the grouped and the dissolved state.
#pragma once

#include "model/undo.h"

class CDatabase;
class CGroup;
class CViewport;
struct GeoList;

class CUndoGroup : public CUndo {
    DECLARE_DYNAMIC(CUndoGroup)
public:
    // Starts with no members of its own: the group holds them.
    CUndoGroup(UINT descriptionId, int created, CGroup* group, CDatabase* db, CViewport* vp);
    // Destroys the group entity when, in the record's state, it is not part of the drawing;
    // the members stay in the database either way.
    ~CUndoGroup() override;

    int Undo() override;  // 1
    int Redo() override;  // 1

    // The members leave the group and stand alone; the group is deleted softly.
    void Dissolve();
    // The group comes back with the same members.
    void Regroup();

private:
    // The members change their look: polyline segments stand alone or not, and each is
    // painted again as it now is.
    void MarkMembers(int grouped);

    CDatabase* m_db;   // not owned
    CViewport* m_vp;   // not owned
    CGroup* m_group;   // owned only while it is out of the drawing
    int m_created;
    GeoList* m_members;  // while dissolved; empty while grouped
};
