// The undo record of a drawing command: one new entity, and the last point of relative
// input before and after it was drawn, so that undoing a line lets the next one start
// where the undone one did.
#pragma once

#include "model/pt2.h"
#include "model/undo.h"

class CDatabase;
class CDBEntity;
class CViewport;

class CUndoDraw : public CUndo {
    DECLARE_DYNAMIC(CUndoDraw)
public:
    // A point is kept only when its flag is set.
    CUndoDraw(UINT descriptionId, CDBEntity* entity, CDatabase* db, CViewport* view, const CPt2& before,
              int hasBefore, const CPt2& after, int hasAfter);
    // Destroys the entity while its drawing stands undone.
    ~CUndoDraw() override;

    // Deletes the entity and hands the view the point before.
    int Undo() override;
    // Brings it back and hands the view the point after.
    int Redo() override;

private:
    void SetBasePoint(int has, CPt2* point);

    CDatabase* m_db;  // not owned
    CViewport* m_view;
    CDBEntity* m_entity;
    int m_hasBefore;
    int m_hasAfter;
    CPt2 m_before;
    CPt2 m_after;
};
