// The undo record of moving, rotating or scaling entities: a transform callback with two
// stored points. Undo calls it with (P1, P2); Redo with (P2, P1) when swap is 1, else with
// (P1, P2 with its components exchanged). So a move keeps the undo vector in P1 and the
// redo vector in P2, and a rotation or scaling keeps the centre in P1 and the undo and
// redo values in the two components of P2.
#pragma once

#include "model/pt2.h"
#include "model/undo.h"

class CDBEntity;
class CViewport;
struct GeoList;

typedef int (*UndoTransformFn)(CDBEntity* entity, const CPt2& a, const CPt2& b);

int UndoMoveCallback(CDBEntity* entity, const CPt2& a, const CPt2& b);    // move by a
int UndoRotateCallback(CDBEntity* entity, const CPt2& a, const CPt2& b);  // about a by b.x radians
int UndoScaleCallback(CDBEntity* entity, const CPt2& a, const CPt2& b);   // about a by b.x

class CUndoModify : public CUndo {
    DECLARE_DYNAMIC(CUndoModify)
public:
    // The list is copied; the caller keeps its own.
    CUndoModify(UINT descriptionId, UndoTransformFn transform, const GeoList* entities, CViewport* vp,
                const CPt2& p1, const CPt2& p2, int swap);
    ~CUndoModify() override;

    int Undo() override;
    int Redo() override;

private:
    void Apply(const CPt2& a, const CPt2& b);

    UndoTransformFn m_transform;
    CViewport* m_vp;         // not owned
    GeoList* m_entities;     // own copy of the list; the entities are not owned
    CPt2 m_p1;
    CPt2 m_p2;
    int m_swap;
};
