#include "model/undo_modify_curve.h"

#include "kernel/geo_curve.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/undo_entities.h"

IMPLEMENT_DYNAMIC(CUndoModifyCurve, CUndo)

CUndoModifyCurve::CUndoModifyCurve(UINT descriptionId, CCurve* entity, GeoCurve* curve, CViewport* view,
                                   CGroup* owner)
    : CUndo(descriptionId), m_entity(entity), m_curve(curve), m_view(view), m_owner(owner)
{
}

CUndoModifyCurve::~CUndoModifyCurve()
{
    CrvFree(m_curve);
}

int CUndoModifyCurve::Undo()
{
    UndoRedraw(m_entity, m_view, 0);
    m_curve = m_entity->SwapCurve(m_curve);
    if (m_owner)
        m_owner->UpdateExtents();
    UndoRedraw(m_entity, m_view, 1);
    return 1;
}

int CUndoModifyCurve::Redo()
{
    return Undo();
}
