#include "editor/cmd_copy.h"

#include "editor/etchel_view.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "model/db_view.h"
#include "model/undo_delete.h"
#include "model/viewport.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/wnd.h"

CCopyEntities::CCopyEntities(GeoList* preSelection) : CModEntities(preSelection, 2) {}

void CCopyEntities::Start(CTaskView& host)
{
    StartWithSelection(host, 2001);
}

UINT CCopyEntities::GetCommandId()
{
    return ID_MODIFY_COPY;
}

void CCopyEntities::GetPrompt(std::string& out)
{
    out = m_step == 1 ? "Select reference point for Copy (Hit ESC to Cancel)"
                      : "Select base point for copies (Hit ESC to Cancel)";
}

void CCopyEntities::BeginStep1()
{
    RemoveBkProc(&m_band);
    m_bandOn = 0;
    Resume();
}

void CCopyEntities::BeginStep2()
{
    if (!m_bandOn) {
        m_band.SetAnchor(PointAt(1));
        m_band.SetEntities(m_entities);
        AddBkProc(&m_band);
        m_bandOn = 1;
    }
    Resume();
}

BOOL CCopyEntities::Execute()
{
    const CPt2 d(PointAt(2).x - PointAt(1).x, PointAt(2).y - PointAt(1).y);
    GeoList* copies = LstCreate();
    for (GeoListNode* n = LstHead(m_entities); n && copies; n = LstTail(n)) {
        auto* source = static_cast<CDBEntity*>(LstData(n));
        CDBEntity* copy = source->Clone(nullptr);
        if (!copy)
            continue;
        m_pDb->AddEntity(copy, 0, source->GetLayer());
        copy->Move(d);
        if (m_pView)
            copy->Draw(m_pView, VP_DRAW);
        LstAppend(copies, copy);
    }
    if (LstHead(copies))
        SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(new CUndoDelete(1010, 0, copies, m_pDb, m_pView)));
    LstDestroy(copies);
    // Every further click places another set from the same reference point.
    m_step = 2;
    return TRUE;
}

CSelTask* CreateCopyTask(CEtchelView& view)
{
    return new CCopyEntities(view.TakePreSelection(nullptr));
}
