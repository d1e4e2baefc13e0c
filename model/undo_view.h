// The undo record of a zoom or pan (kept only while "UndoViewActions" is on): the view's
// previous and current windows before the change and the window after it.
#pragma once

#include "kernel/geo_types.h"
#include "model/undo.h"

class CDBView;

class CUndoView : public CUndo {
    DECLARE_DYNAMIC(CUndoView)
public:
    // Copies the view's windows; after, when given, is the window the change shows.
    CUndoView(UINT descriptionId, CDBView* view, const GeoBox* after = nullptr);
    // The view's present window becomes the window after: for a command that changes the
    // window after making the record.
    void SetAfterState();

    int Undo() override;
    // 0 while the window after is not known.
    int Redo() override;

private:
    CDBView* m_view;  // not owned
    GeoBox m_previousBefore;
    GeoBox m_currentBefore;
    GeoBox m_after{0, 0, 0, 0};
    int m_afterKnown = 0;
};
