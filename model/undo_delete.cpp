#include "model/undo_delete.h"

#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/undo_entities.h"

IMPLEMENT_DYNAMIC(CUndoDelete, CUndo)

CUndoDelete::CUndoDelete(UINT descriptionId, int isDelete, const GeoList* entities, CDatabase* db, CViewport* vp)
    : CUndo(descriptionId), m_db(db), m_vp(vp), m_entities(LstDuplicate(entities)), m_isDelete(isDelete ? 1 : 0)
{
}

CUndoDelete::~CUndoDelete()
{
    // Absent: deleted entities whose deletion stands, added ones whose addition is undone.
    if (IsUndone() != m_isDelete)
        UndoDestroyEntities(m_db, m_entities);
    LstDestroy(m_entities);
}

void CUndoDelete::SetDeleted(int deleted)
{
    for (GeoListNode* n = LstHead(m_entities); n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        if (deleted)
            item->Delete(m_vp);
        else
            item->Undelete(m_vp);
    }
}

int CUndoDelete::Undo()
{
    SetDeleted(!m_isDelete);
    return 1;
}

int CUndoDelete::Redo()
{
    SetDeleted(m_isDelete);
    return 1;
}
