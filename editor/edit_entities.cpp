#include "editor/edit_entities.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/undo_delete.h"
#include "model/undo_replace.h"
#include "platform/messages.h"
#include "platform/wnd.h"

void SetEntityHighlight(CDBEntity* entity, CViewport* vp, int highlighted)
{
    if (entity && (entity->IsHighlighted() != 0) != (highlighted != 0))
        entity->ToggleMarks(entity->IsDeleted() ? nullptr : vp, DB_MARK_HIGHLIGHTED);
}

CDBEntity* EditedEntity(CDatabase* db, CDBEntity* picked)
{
    if (!picked || !picked->TestFlags(DB_FLAG_SEGMENT) || !db)
        return picked;
    CDBItem* owner = db->FindById(picked->GetGroupId());
    return owner && owner->GetType() == DB_ITEM_PLINE ? static_cast<CDBEntity*>(owner) : picked;
}

GeoCurve* EditedCurve(const CDBEntity* entity, int* built)
{
    *built = 0;
    if (!entity)
        return nullptr;
    if (entity->GetType() == DB_ITEM_CURVE)
        return static_cast<const CCurve*>(entity)->GetCurve();
    if (entity->GetType() != DB_ITEM_PLINE)
        return nullptr;
    *built = 1;
    return static_cast<const CPline*>(entity)->BuildKernelCurve();
}

CEditResults::CEditResults(CDatabase* db, CViewport* vp) : m_db(db), m_vp(vp), m_olds(LstCreate()), m_news(LstCreate())
{
}

CEditResults::~CEditResults()
{
    LstDestroy(m_olds);
    LstDestroy(m_news);
}

void CEditResults::Add(CDBEntity* entity)
{
    if (!entity)
        return;
    m_db->AddEntity(entity, 0, entity->GetLayer());
    if (m_vp)
        entity->Draw(m_vp, VP_DRAW);
    LstAppend(m_news, entity);
}

void CEditResults::Replace(CDBEntity* old)
{
    old->Delete(m_vp);
    LstAppend(m_olds, old);
}

bool CEditResults::Empty() const
{
    return m_news->count == 0;
}

void CEditResults::SendReplace(UINT descriptionId)
{
    if (!Empty())
        SendMessage(m_vp ? m_vp->GetWnd() : nullptr, WM_ADD_UNDO, 0,
                    LPARAM(new CUndoReplace(descriptionId, m_olds, m_news, m_db, m_vp)));
}

void CEditResults::SendAdded(UINT descriptionId)
{
    if (!Empty())
        SendMessage(m_vp ? m_vp->GetWnd() : nullptr, WM_ADD_UNDO, 0,
                    LPARAM(new CUndoDelete(descriptionId, 0, m_news, m_db, m_vp)));
}
