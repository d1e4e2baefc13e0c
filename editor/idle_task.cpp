#include "editor/idle_task.h"

#include "editor/entity_filters.h"
#include "editor/etchel_view.h"
#include "editor/pick_size.h"
#include "editor/sel_entities.h"
#include "editor/view_hooks.h"
#include "editor/view_strings.h"
#include "kernel/geo_list.h"
#include "model/db_entity.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_list_utils.h"
#include "model/layer.h"
#include "model/pick_region.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "platform/winapp.h"
#include "platform/wnd_input.h"

#include <cstddef>

namespace {

// The fixed tail of the context menu; 0 is a separator.
const UINT kFixedCommands[] = {ID_VIEW_ZOOM_BOX, ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_PREVIOUS, 0,
                               ID_EDIT_SELECT_ALL, ID_TOOLS_QUERY, ID_EDIT_PREFERENCES, 0, ID_FILE_SAVE};

// What the context menu says of the entity under the cursor: its layer, then the
// entity's own information.
std::string EntityLines(const CDBItem& item)
{
    std::string info;
    item.GetInfoText(1, info);
    const CDBEntity* entity = DbAsEntity(&item);
    if (!entity || !entity->GetLayer())
        return info;
    const std::string layer = std::string("Layer:\t") + entity->GetLayer()->GetName();
    return info.empty() ? layer : layer + "\n" + info;
}

std::string MenuText(UINT id)
{
    const ViewAppHooks& hooks = EditorViewHooks();
    return hooks.menuText ? hooks.menuText(id) : std::string();
}

void AddCommand(CMenu& menu, UINT id)
{
    if (id == 0)
        menu.AppendMenu(MF_SEPARATOR);
    else
        menu.AppendMenu(MF_STRING, id, CIdleTask::CutAtTab(MenuText(id)).c_str());
}

}  // namespace

CIdleTask::CIdleTask()
    : CSelPointTask(2, TASK_KEEP_BASE | TASK_NO_ORTHO | TASK_NO_END_PROMPT), m_idlePrompt(LoadString(IDS_IDLE_PROMPT)),
      m_entities(LstCreate())
{
}

CIdleTask::~CIdleTask()
{
    LstDestroy(m_entities);
}

void CIdleTask::OnLButtonUp(UINT flags, int x, int y)
{
    if (m_step == 2)
        CSelTask::OnLButtonDownDevice(flags, x, y);
}

BOOL CIdleTask::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ch == VK_RETURN || ch == VK_SPACE) {
        SendMessage(ViewWindow(), WM_COMMAND, ID_REPEAT_LAST, 0);
        return TRUE;
    }
    return CSelPointTask::OnChar(ch, repeat, flags);
}

void CIdleTask::Stop(int code)
{
    CSelPointTask::Stop(code);
    if (m_pDb) {
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED);
        m_pDb->UpdateLayerUI();
        m_pDb->SetLayerMoveFlag(0);
    }
    SaveBasePoint();
}

BOOL CIdleTask::OnNotify(int code, GeoList*)
{
    if (code != TASK_NOTIFY_SELECT_ALL || !m_pDb)
        return FALSE;
    m_pDb->SetSelectionAll(m_pView, nullptr, 1);
    m_pDb->UpdateLayerUI();
    return TRUE;
}

void CIdleTask::LoadSettings()
{
    CSelPointTask::LoadSettings();
    SetModes(0);
}

void CIdleTask::GetPrompt(std::string& out)
{
    out = m_idlePrompt;
}

void CIdleTask::BeginStep1()
{
    if (m_pDb)
        m_pDb->SetLayerMoveFlag(1);
    RemoveBkProc(&m_box);
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    Resume();
}

void CIdleTask::BeginStep2()
{
    const CPt2 p1 = PointAt(1);
    const bool shiftClick = m_fromClick && (m_clickFlags & MK_SHIFT);
    const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (m_pDb && !shiftClick && !capsLock) {
        CPickRegion region(m_pView, p1, SelectionBoxHalfSize());
        region.select = 0;
        GeoList* found = LstCreate();
        const CDBItem* hit = found && m_pDb->SelectInRegion(&region, FilterIsSelected, found) ? DbFindNearest(found, p1)
                                                                                                : nullptr;
        LstDestroy(found);
        if (hit) {
            Deactivate();
            CWnd* view = ViewWindow();
            PostMessage(view, WM_COMMAND, (m_fromClick && (m_clickFlags & MK_CONTROL)) ? ID_MODIFY_COPY : ID_MODIFY_MOVE);
            PostTaskPoint(view, p1);
            return;
        }
    }
    if (SelEntitiesPick(m_pDb, m_pView, nullptr, p1, m_fromClick, m_clickFlags)) {
        m_step = 1;
        BeginStep1();
    } else {
        m_box.SetAnchor(p1);
        AddBkProc(&m_box);
        m_head.SetPickBoxMode(PICKBOX_NONE);
        Resume();
    }
    if (m_pDb)
        m_pDb->UpdateLayerUI();
}

BOOL CIdleTask::Execute()
{
    SelEntitiesWindow(m_pDb, m_pView, nullptr, PointAt(1), PointAt(2), m_fromClick, m_clickFlags);
    if (m_pDb)
        m_pDb->UpdateLayerUI();
    return TRUE;
}

void CIdleTask::OnRButtonDown(UINT flags, const CPt2& world)
{
    CPt2 grid, p;
    FilterPoint(world, &grid, &p);
    CMenu menu;
    menu.CreatePopupMenu();
    BuildContextMenu(menu, p, flags);
    Deactivate();
    if (!m_pView)
        return;
    POINT at;
    m_pView->WorldToDevice(p, at);
    at.x += 1;
    at.y += 1;
    if (CWnd* view = ViewWindow())
        view->ClientToScreen(&at);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, AfxGetMainWnd<CCmdTarget>());
}

void CIdleTask::BuildContextMenu(CMenu& menu, const CPt2& p, UINT flags)
{
    if (!m_pDb)
        return;
    CPickRegion region(m_pView, p, SelectionBoxHalfSize());
    region.select = 0;
    region.includeGroupMembers = (flags & MK_CONTROL) ? 0 : 1;
    GeoList* found = LstCreate();
    const CDBItem* under = found && m_pDb->SelectInRegion(&region, nullptr, found) ? DbFindNearest(found, p) : nullptr;
    LstDestroy(found);
    m_pDb->GetSelection(m_entities);
    if (under) {
        AddTextLines(menu, EntityLines(*under));
        for (const CDBItem* group = m_pDb->FindById(under->GetGroupId()); group;
             group = m_pDb->FindById(group->GetGroupId())) {
            menu.AppendMenu(MF_SEPARATOR);
            std::string lines;
            group->GetInfoText(1, lines);
            AddTextLines(menu, lines);
        }
    } else {
        AddCommandItems(menu);
    }
    LstClear(m_entities);
}

void CIdleTask::AddCommandItems(CMenu& menu)
{
    const ViewAppHooks& hooks = EditorViewHooks();
    bool added = false;
    const UINT last = hooks.lastCommand ? hooks.lastCommand() : 0;
    const std::string lastText = last ? CutAtTab(MenuText(last)) : std::string();
    if (!lastText.empty()) {
        menu.AppendMenu(MF_STRING, ID_REPEAT_LAST, ("Repeat " + lastText.substr(0, 127)).c_str());
        added = true;
    }
    auto* view = dynamic_cast<CEtchelView*>(ViewWindow());
    if (view && view->CanStepUndo(FALSE)) {
        menu.AppendMenu(MF_STRING, ID_EDIT_UNDO, CutAtTab(view->UndoMenuText(FALSE)).c_str());
        added = true;
    }
    if (view && view->CanStepUndo(TRUE)) {
        menu.AppendMenu(MF_STRING, ID_EDIT_REDO, CutAtTab(view->UndoMenuText(TRUE)).c_str());
        added = true;
    }
    if (added)
        menu.AppendMenu(MF_SEPARATOR);
    if (GeoListNode* n = LstHead(m_entities)) {
        CWordArray common;
        static_cast<CDBItem*>(LstData(n))->AddContextCommands(common);
        for (n = LstTail(n); n; n = LstTail(n)) {
            CWordArray more;
            static_cast<CDBItem*>(LstData(n))->AddContextCommands(more);
            WordArrayIntersect(common, more);
        }
        for (WORD id : common)
            AddCommand(menu, id);
        menu.AppendMenu(MF_SEPARATOR);
    }
    for (UINT id : kFixedCommands)
        AddCommand(menu, id);
}

void CIdleTask::AddTextLines(CMenu& menu, const std::string& text)
{
    if (text.empty())
        return;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        menu.AppendMenu(MF_STRING | MF_GRAYED, 0, line.c_str());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

std::string CIdleTask::CutAtTab(const std::string& text)
{
    return text.substr(0, text.find('\t'));
}
