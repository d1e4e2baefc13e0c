// The view's undo and redo lists, Edit > Undo and Redo, moving the selection to a layer,
// and Edit Layers.
#include "editor/etchel_view.h"

#include "editor/etchel_doc.h"
#include "editor/view_hooks.h"
#include "editor/view_strings.h"
#include "kernel/geo_list.h"
#include "model/layer.h"
#include "model/undo.h"
#include "model/undo_layer_move.h"
#include "platform/cmdui.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "shell/settings/cad_settings.h"

#include <cstdio>

namespace {

std::string NewestDescription(const std::deque<std::unique_ptr<CUndo>>& list)
{
    return list.empty() ? std::string() : list.back()->GetDescription();
}

}  // namespace

void CEtchelView::AddUndo(CUndo* record)
{
    m_redo.clear();
    if (!record) {
        m_undo.clear();
        return;
    }
    m_undo.emplace_back(record);
    const int limit = GetCadSettings().maxUndoEvents;
    const size_t most = size_t(limit > 0 ? limit : 0);
    while (m_undo.size() > most)
        m_undo.pop_front();
}

LRESULT CEtchelView::OnAddUndo(WPARAM, LPARAM lParam)
{
    AddUndo(reinterpret_cast<CUndo*>(lParam));
    return 0;
}

std::string CEtchelView::GetLastUndoText() const
{
    return NewestDescription(m_undo);
}

std::string CEtchelView::GetLastRedoText() const
{
    return NewestDescription(m_redo);
}

std::string CEtchelView::UndoMenuText(BOOL redo) const
{
    return redo ? LoadStringWith(IDS_REDO_MENU, GetLastRedoText()) : LoadStringWith(IDS_UNDO_MENU, GetLastUndoText());
}

BOOL CEtchelView::CanStepUndo(BOOL redo) const
{
    return !(redo ? m_redo : m_undo).empty() && !ViewWizardOpen() ? TRUE : FALSE;
}

void CEtchelView::StepUndo(BOOL redo)
{
    if (ViewWizardOpen())
        return;
    SetTask(nullptr);
    m_idle->Deactivate();
    auto& from = redo ? m_redo : m_undo;
    if (from.empty())
        return;
    std::unique_ptr<CUndo> record = std::move(from.back());
    from.pop_back();
    if (!(redo ? record->Redo() : record->Undo())) {
        AfxMessageBox(redo ? IDS_REDO_FAILED : IDS_UNDO_FAILED);
        // Older records may still refer to what the failed one left half done.
        record.reset();
        AddUndo(nullptr);
        return;
    }
    record->SetUndone(redo ? 0 : 1);
    const std::string status = record->GetDescription() + (redo ? " Redone." : " Undone.");
    (redo ? m_undo : m_redo).push_back(std::move(record));
    SendMessage(WM_STATUS_TEXT, 0, LPARAM(status.c_str()));
}

void CEtchelView::OnEditUndo()
{
    StepUndo(FALSE);
}

void CEtchelView::OnEditRedo()
{
    StepUndo(TRUE);
}

void CEtchelView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(UndoMenuText(FALSE).c_str());
    pCmdUI->Enable(CanStepUndo(FALSE));
}

void CEtchelView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(UndoMenuText(TRUE).c_str());
    pCmdUI->Enable(CanStepUndo(TRUE));
}

LRESULT CEtchelView::OnLayerNotify(WPARAM wParam, LPARAM lParam)
{
    EtchelDoc* doc = GetDocument();
    CLayer* layer = reinterpret_cast<CLayer*>(lParam);
    if (wParam != 5 || !layer || !doc || !doc->GetLayerMoveFlag())
        return 0;
    GeoList* pairs = LstCreate();
    const int moved = doc->MoveSelectedToLayer(layer, &m_viewRecord, pairs);
    // The list holds each entity followed by its old layer.
    int count = 0;
    for (GeoListNode* n = LstHead(pairs); n; n = LstTail(n))
        ++count;
    count /= 2;
    BOOL result = FALSE;
    if (moved && count) {
        AddUndo(new CUndoLayerMove(pairs, &m_viewRecord));
        result = TRUE;
    } else {
        LstDestroy(pairs);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d Entities Changed", count);
    SendMessage(WM_STATUS_TEXT, 0, LPARAM(text));
    return result;
}

void CEtchelView::OnEditLayers()
{
    EtchelDoc* doc = GetDocument();
    // Declared first, so that the deleted layers outlive the records emptied below.
    std::vector<std::unique_ptr<CLayer>> removed;
    const int result = doc && EditorViewHooks().editLayers ? EditorViewHooks().editLayers(doc, removed) : 0;
    if (result == 2)
        AddUndo(nullptr);
    if (result)
        Invalidate(FALSE);
}
