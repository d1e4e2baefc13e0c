// The undo record of a curve trimmed or extended in place: it keeps one kernel curve and
// exchanges it with the entity's on every Undo and Redo, so the calls alternate between
// the two curves. The command builds it with the new curve and applies it at once.
#pragma once

#include "model/undo.h"

class CCurve;
class CGroup;
class CViewport;
struct GeoCurve;

class CUndoModifyCurve : public CUndo {
    DECLARE_DYNAMIC(CUndoModifyCurve)
public:
    // Takes over curve. A segment's polyline (owner) has its extents made again after
    // every exchange, since they are what picks and box selections test first.
    CUndoModifyCurve(UINT descriptionId, CCurve* entity, GeoCurve* curve, CViewport* view, CGroup* owner = nullptr);
    ~CUndoModifyCurve() override;  // frees the kept curve

    int Undo() override;
    int Redo() override;  // the same exchange

private:
    CCurve* m_entity;   // not owned
    GeoCurve* m_curve;  // owned
    CViewport* m_view;
    CGroup* m_owner;  // not owned
};
