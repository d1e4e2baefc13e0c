#include "editor/transform_entities.h"

#include "editor/dlg_value_real.h"
#include "editor/draw_line.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "model/db_view.h"
#include "model/undo_delete.h"
#include "model/viewport.h"
#include "platform/messages.h"
#include "platform/wnd.h"

CTransformEntities::CTransformEntities(GeoList* preSelection, const TransformTexts& texts,
                                       std::unique_ptr<CSelBkProcEntities> band)
    : CModEntities(preSelection, 2), m_texts(texts), m_band(std::move(band))
{
}

void CTransformEntities::Start(CTaskView& host)
{
    StartWithSelection(host, m_texts.selectionPromptId);
}

UINT CTransformEntities::GetCommandId()
{
    return m_texts.commandId;
}

void CTransformEntities::GetPrompt(std::string& out)
{
    out = m_step == 1 ? m_texts.firstPrompt : m_texts.secondPrompt;
}

void CTransformEntities::BeginStep1()
{
    RemoveBkProc(m_band.get());
    Resume();
}

void CTransformEntities::BeginStep2()
{
    // Appending a band already in the chain leaves the chain as it is.
    m_band->SetAnchor(PointAt(1));
    m_band->SetEntities(m_entities);
    AddBkProc(m_band.get());
    Resume();
}

void CTransformEntities::ChangeInPlace(CUndo* record)
{
    record->Redo();
    SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(record));
    if (m_pDb)
        m_pDb->SetModified(1);
}

void CTransformEntities::AddChangedClones(UINT undoId, const std::function<void(CDBEntity&)>& change)
{
    if (!m_pDb)
        return;
    GeoList* clones = LstCreate();
    for (GeoListNode* n = LstHead(m_entities); n && clones; n = LstTail(n)) {
        auto* source = static_cast<CDBEntity*>(LstData(n));
        CDBEntity* clone = source->Clone(nullptr);
        if (!clone)
            continue;
        if (!m_pDb->AddEntity(clone, 0, source->GetLayer())) {
            delete clone;
            continue;
        }
        change(*clone);
        if (m_pView)
            clone->Draw(m_pView, VP_DRAW);
        LstAppend(clones, clone);
    }
    if (LstHead(clones))
        SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(new CUndoDelete(undoId, 0, clones, m_pDb, m_pView)));
    LstDestroy(clones);
}

BOOL CTransformEntities::OnChar(UINT ch, UINT repeat, UINT flags)
{
    const TypedTransformValue* typed = m_texts.typedValue;
    if (m_step != 2 || !typed)
        return CModEntities::OnChar(ch, repeat, flags);
    if (!StartsTypedValue(ch) && !(typed->takesMinus && ch == '-'))
        return FALSE;
    double value = typed->offered;
    if (AskTaskValue(*this, typed->titleId, typed->labelId, ch, nullptr, &value))
        AcceptPoint(typed->pointFor(PointAt(1), value), TRUE);
    return TRUE;
}
