#include "model/undo_modify.h"

#include "kernel/geo_list.h"
#include "model/db_entity.h"
#include "model/undo_entities.h"

IMPLEMENT_DYNAMIC(CUndoModify, CUndo)

int UndoMoveCallback(CDBEntity* entity, const CPt2& a, const CPt2&)
{
    return entity->Move(a);
}

int UndoRotateCallback(CDBEntity* entity, const CPt2& a, const CPt2& b)
{
    return entity->Rotate(a, b.x);
}

int UndoScaleCallback(CDBEntity* entity, const CPt2& a, const CPt2& b)
{
    return entity->Scale(a, b.x);
}

CUndoModify::CUndoModify(UINT descriptionId, UndoTransformFn transform, const GeoList* entities, CViewport* vp,
                         const CPt2& p1, const CPt2& p2, int swap)
    : CUndo(descriptionId), m_transform(transform), m_vp(vp), m_entities(LstDuplicate(entities)), m_p1(p1), m_p2(p2),
      m_swap(swap)
{
}

CUndoModify::~CUndoModify()
{
    LstDestroy(m_entities);
}

void CUndoModify::Apply(const CPt2& a, const CPt2& b)
{
    for (GeoListNode* n = LstHead(m_entities); n; n = LstTail(n)) {
        auto* entity = static_cast<CDBEntity*>(LstData(n));
        UndoRedraw(entity, m_vp, 0);
        m_transform(entity, a, b);
        UndoRedraw(entity, m_vp, 1);
    }
}

int CUndoModify::Undo()
{
    Apply(m_p1, m_p2);
    return 1;
}

int CUndoModify::Redo()
{
    if (m_swap)
        Apply(m_p2, m_p1);
    else
        Apply(m_p1, CPt2(m_p2.y, m_p2.x));
    return 1;
}
