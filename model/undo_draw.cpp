#include "model/undo_draw.h"

#include "model/database.h"
#include "model/db_entity.h"
#include "model/viewport.h"
#include "platform/messages.h"
#include "platform/wnd.h"

IMPLEMENT_DYNAMIC(CUndoDraw, CUndo)

CUndoDraw::CUndoDraw(UINT descriptionId, CDBEntity* entity, CDatabase* db, CViewport* view, const CPt2& before,
                     int hasBefore, const CPt2& after, int hasAfter)
    : CUndo(descriptionId), m_db(db), m_view(view), m_entity(entity), m_hasBefore(hasBefore ? 1 : 0),
      m_hasAfter(hasAfter ? 1 : 0), m_before(hasBefore ? before : CPt2()), m_after(hasAfter ? after : CPt2())
{
}

CUndoDraw::~CUndoDraw()
{
    if (IsUndone() && m_db)
        m_db->DeleteEntity(m_entity, nullptr);
}

void CUndoDraw::SetBasePoint(int has, CPt2* point)
{
    if (CWnd* wnd = m_view ? m_view->GetWnd() : nullptr)
        wnd->SendMessage(WM_SET_BASE_POINT, WPARAM(has), LPARAM(point));
}

int CUndoDraw::Undo()
{
    m_entity->Delete(m_view);
    SetBasePoint(m_hasBefore, &m_before);
    return 1;
}

int CUndoDraw::Redo()
{
    m_entity->Undelete(m_view);
    SetBasePoint(m_hasAfter, &m_after);
    return 1;
}
