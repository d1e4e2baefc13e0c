#include "editor/undo_group.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/ent_group.h"
#include "model/viewport.h"

IMPLEMENT_DYNAMIC(CUndoGroup, CUndo)

CUndoGroup::CUndoGroup(UINT descriptionId, int created, CGroup* group, CDatabase* db, CViewport* vp)
    : CUndo(descriptionId), m_db(db), m_vp(vp), m_group(group), m_created(created ? 1 : 0), m_members(LstCreate())
{
}

CUndoGroup::~CUndoGroup()
{
    // Dissolved: the members are in this record's list and the group holds none.
    const bool dissolved = m_created == IsUndone();
    if (dissolved && m_db)
        m_db->DeleteEntity(m_group, nullptr);
    LstDestroy(m_members);
}

int CUndoGroup::Undo()
{
    m_created ? Dissolve() : Regroup();
    return 1;
}

int CUndoGroup::Redo()
{
    m_created ? Regroup() : Dissolve();
    return 1;
}

void CUndoGroup::MarkMembers(int grouped)
{
    const bool pline = m_group->GetType() == DB_ITEM_PLINE;
    for (GeoListNode* n = LstHead(grouped ? m_group->GetMembers() : m_members); n; n = LstTail(n)) {
        auto* member = static_cast<CDBEntity*>(LstData(n));
        if (pline)
            member->SetFlags(DB_FLAG_SEGMENT, grouped);
        if (m_vp)
            member->Draw(m_vp, VP_ERASE);
        grouped ? member->SetGroup(m_group) : member->ClearGroup();
    }
}

void CUndoGroup::Dissolve()
{
    m_group->Explode(m_members);
    m_group->Delete(m_vp);
    MarkMembers(0);
}

void CUndoGroup::Regroup()
{
    m_group->Undelete(m_vp);
    m_group->AddMembers(m_members);
    LstClear(m_members);
    MarkMembers(1);
}
