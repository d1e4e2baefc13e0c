#include "model/undo_view.h"

#include "model/db_view.h"

IMPLEMENT_DYNAMIC(CUndoView, CUndo)

CUndoView::CUndoView(UINT descriptionId, CDBView* view, const GeoBox* after)
    : CUndo(descriptionId), m_view(view), m_previousBefore(view->GetPreviousWindow()),
      m_currentBefore(view->GetCurrentWindow())
{
    if (after) {
        m_after = *after;
        m_afterKnown = 1;
    }
}

void CUndoView::SetAfterState()
{
    m_after = m_view->GetCurrentWindow();
    m_afterKnown = 1;
}

int CUndoView::Undo()
{
    m_view->SetWindows(m_previousBefore, m_currentBefore);
    m_view->InvalidateAll();
    return 1;
}

int CUndoView::Redo()
{
    if (!m_afterKnown)
        return 0;
    m_view->SetWindows(m_currentBefore, m_after);
    m_view->InvalidateAll();
    return 1;
}
