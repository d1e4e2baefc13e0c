#include "model/group_seat.h"

#include "model/database.h"
#include "model/db_item.h"
#include "model/ent_group.h"
#include "model/undo_entities.h"

CGroupSeat::CGroupSeat(CDatabase* db, CDBEntity* entity) : m_db(db), m_entity(entity)
{
    CDBItem* owner = db && entity->GetGroupId() ? db->FindById(entity->GetGroupId()) : nullptr;
    if (!owner || owner->GetType() != DB_ITEM_GROUP)
        return;
    m_group = static_cast<CGroup*>(owner);
    m_index = m_group->MemberIndex(entity);
    if (m_index < 0)
        m_group = nullptr;
}

void CGroupSeat::Leave(CViewport* vp)
{
    if (!m_group || !m_group->RemoveMember(m_entity))
        return;
    m_emptied = m_group->GetMemberCount() == 0;
    if (m_emptied)
        m_group->Delete(vp);
    UndoRefreshGroups(m_db, m_group);
}

void CGroupSeat::Retake()
{
    if (!m_group || m_entity->GetGroupId() == m_group->GetId())
        return;
    if (m_emptied)
        m_group->Undelete(nullptr);
    m_group->InsertMember(m_entity, m_index);
    m_emptied = false;
    UndoRefreshGroups(m_db, m_entity);
}

void CGroupSeat::DestroyEmptied()
{
    if (m_emptied && m_group->GetGroupId() == 0)
        m_db->DeleteEntity(m_group, nullptr);
    m_emptied = false;
}
