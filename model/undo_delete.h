// The undo record of entities deleted (is-delete 1) or added (is-delete 0: copy, mirror,
// offset) by one command. Undo undeletes deleted entities and deletes added ones; Redo
// does the reverse.
#pragma once

#include "model/undo.h"

class CDatabase;
class CViewport;
struct GeoList;

class CUndoDelete : public CUndo {
    DECLARE_DYNAMIC(CUndoDelete)
public:
    // The list is copied; the caller keeps its own.
    CUndoDelete(UINT descriptionId, int isDelete, const GeoList* entities, CDatabase* db, CViewport* vp);
    // Destroys the listed entities while they are out of the drawing.
    ~CUndoDelete() override;

    int Undo() override;
    int Redo() override;

private:
    void SetDeleted(int deleted);

    CDatabase* m_db;      // not owned
    CViewport* m_vp;      // not owned
    GeoList* m_entities;  // own copy of the list
    int m_isDelete;
};
