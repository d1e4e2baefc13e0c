#include "editor/etchel_view.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "editor/etchel_doc.h"
#include "editor/snap_tasks.h"
#include "editor/view_commands.h"
#include "editor/view_hooks.h"
#include "editor/view_strings.h"
#include "model/db_item.h"
#include "model/ent_list_utils.h"
#include "model/text_render.h"
#include "model/undo.h"
#include "platform/cmdui.h"
#include "platform/frame.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "platform/wnd_input.h"

IMPLEMENT_DYNCREATE(CEtchelView, CView)

namespace {

int ClientX(LPARAM l)
{
    return short(LOWORD(uintptr_t(l)));
}

int ClientY(LPARAM l)
{
    return short(HIWORD(uintptr_t(l)));
}

bool CtrlHeld()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CEtchelView, CView)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMsg)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClkMsg)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMsg)
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDownMsg)
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnRButtonDownMsg)
    ON_MESSAGE(WM_KEYDOWN, OnKeyMsg)
    ON_MESSAGE(WM_KEYUP, OnKeyMsg)
    ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDownMsg)
    ON_MESSAGE(WM_CHAR, OnCharMsg)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivateMsg)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMsg)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgndMsg)
    ON_MESSAGE(WM_SIZE, OnSizeMsg)
    ON_MESSAGE(WM_DESTROY, OnDestroyMsg)
    ON_MESSAGE(WM_ZOOM_RECT, OnZoomRect)
    ON_MESSAGE(WM_PAN_VIEW, OnPanView)
    ON_MESSAGE(WM_END_TASK, OnTaskMessage)
    ON_MESSAGE(WM_TASK_POINT, OnTaskMessage)
    ON_MESSAGE(WM_SET_TASK, OnTaskMessage)
    ON_MESSAGE(WM_PUSH_TASK, OnTaskMessage)
    ON_MESSAGE(WM_TASK_POSTED, OnTaskMessage)
    ON_MESSAGE(WM_TASK_PROMPT, OnForwardToFrame)
    ON_MESSAGE(WM_STATUS_TEXT, OnForwardToFrame)
    ON_MESSAGE(WM_GRID_CHANGED, OnGridChanged)
    ON_MESSAGE(WM_DEACTIVATE_TASK, OnDeactivateTask)
    ON_MESSAGE(WM_ADD_UNDO, OnAddUndo)
    ON_MESSAGE(WM_SET_BASE_POINT, OnSetBasePoint)
    ON_MESSAGE(WM_VIEW_SETTINGS, OnViewSettings)
    ON_MESSAGE(WM_LAYER_NOTIFY, OnLayerNotify)
    ON_MESSAGE(WM_ZOOM_EXTENTS, OnZoomExtents)
    ON_MESSAGE(WM_REDRAW_VIEW, OnRedrawView)
    ON_MESSAGE(WM_STOCK_CHANGED, OnStockChanged)
    ON_COMMAND_RANGE(ID_SNAP_ENDPOINT, ID_SNAP_MIDPOINT, OnSnapCommand)
    ON_COMMAND_RANGE(ID_SNAP_POINT, ID_SNAP_POINT, OnSnapCommand)
    ON_COMMAND_RANGE(ID_SNAP_TANGENT, ID_SNAP_TANGENT, OnSnapCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SNAP_ENDPOINT, ID_SNAP_MIDPOINT, OnUpdateSnapCommand)
    ON_UPDATE_COMMAND_UI(ID_SNAP_POINT, OnUpdateSnapCommand)
    ON_UPDATE_COMMAND_UI(ID_SNAP_TANGENT, OnUpdateSnapCommand)
    ON_COMMAND(ID_SNAP_SNAPS, OnSnapSnaps)
    ON_COMMAND(ID_SNAP_ORTHO, OnSnapOrtho)
    ON_COMMAND(ID_SNAP_GRID, OnSnapGrid)
    ON_COMMAND(ID_TOOLS_TYPE, OnToolsType)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_REPEAT_LAST, OnRepeatLast)
    ON_COMMAND(ID_EDIT_PREFERENCES, OnPreferences)
    ON_UPDATE_COMMAND_UI(ID_COORD_ABSOLUTE, OnUpdateCoordMode)
    ON_UPDATE_COMMAND_UI(ID_COORD_RELATIVE, OnUpdateCoordMode)
    ON_UPDATE_COMMAND_UI(ID_COORD_POLAR, OnUpdateCoordMode)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_LAYERS, OnEditLayers)
    ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_VIEW_ZOOM_ALL, OnZoomAll)
    ON_COMMAND(ID_VIEW_ZOOM_PREVIOUS, OnZoomPrevious)
    ON_COMMAND(ID_VIEW_REDRAW, OnRedraw)
    ON_COMMAND_RANGE(ID_PAN_RIGHT, ID_PAN_LEFT, OnArrowPan)
    ON_COMMAND(ID_VIEW_SHOW_ENDPOINTS, OnShowEndPoints)
    ON_COMMAND(ID_VIEW_SHOW_TEXT, OnShowText)
    ON_COMMAND(ID_VIEW_SHOW_GRID, OnShowGrid)
    ON_COMMAND(ID_VIEW_SHOW_STOCK, OnShowStock)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_ENDPOINTS, OnUpdateShowEndPoints)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_TEXT, OnUpdateShowText)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_GRID, OnUpdateShowGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_STOCK, OnUpdateShowStock)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_FILE_IMPORT, OnFileImport)
    ON_UPDATE_COMMAND_UI(ID_FILE_IMPORT, OnUpdateFileImport)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
    ON_COMMAND(ID_ENGRAVE, OnEngrave)
    ON_UPDATE_COMMAND_UI(ID_ENGRAVE, OnUpdateEngrave)
    ON_COMMAND(ID_CHOOSE_FONT, OnChooseFont)
END_MESSAGE_MAP()

CEtchelView::CEtchelView() : m_idle(new CIdleTask), m_tasks(*this, m_idle.get())
{
    m_viewRecord.SetDisplayFlags(~0);
}

CEtchelView::~CEtchelView() = default;

EtchelDoc* CEtchelView::GetDocument() const
{
    return dynamic_cast<EtchelDoc*>(CView::GetDocument());
}

CDatabase* CEtchelView::GetTaskDatabase()
{
    return GetDocument();
}

CFilter& CEtchelView::GetPointFilter()
{
    return ViewAppFilter();
}

const CSnap& CEtchelView::GetRunningSnaps()
{
    return ViewAppSnaps();
}

int CEtchelView::GetCoordMode()
{
    return ViewCoordMode();
}

void CEtchelView::SetMouseEnabled(BOOL enabled)
{
    m_mouseEnabled = enabled ? 1 : 0;
    if (!enabled && GetCurrentTask() && !m_printing)
        GetCurrentTask()->Deactivate();
}

GeoList* CEtchelView::TakePreSelection(DbItemFilter filter)
{
    EtchelDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    GeoList* list = DbTakeSelection(doc, &m_viewRecord, nullptr, filter, 0);
    doc->ClearMarks(&m_viewRecord, DB_MARK_SELECTED);
    return list;
}

CSelTask* CEtchelView::InputTask() const
{
    return m_printing ? nullptr : GetCurrentTask();
}

BOOL CEtchelView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------------------
// Input routing

LRESULT CEtchelView::OnMouseMoveMsg(WPARAM wParam, LPARAM lParam)
{
    CSelTask* task = InputTask();
    if (!m_mouseEnabled || !task)
        return 0;
    POINT cursor;
    if (GetCursorPos(&cursor) && WindowFromPoint(cursor) == this)
        task->OnMouseMoveDevice(UINT(wParam), ClientX(lParam), ClientY(lParam));
    else
        task->Deactivate();
    return 0;
}

LRESULT CEtchelView::OnLButtonDownMsg(WPARAM wParam, LPARAM lParam)
{
    CSelTask* task = InputTask();
    if (!task)
        return 0;
    if (wParam & MK_RBUTTON)
        EndTask();
    else
        task->OnLButtonDownDevice(UINT(wParam), ClientX(lParam), ClientY(lParam));
    return 0;
}

LRESULT CEtchelView::OnLButtonDblClkMsg(WPARAM wParam, LPARAM lParam)
{
    if (CSelTask* task = InputTask())
        task->OnLButtonDownDevice(UINT(wParam), ClientX(lParam), ClientY(lParam));
    return 0;
}

LRESULT CEtchelView::OnLButtonUpMsg(WPARAM wParam, LPARAM lParam)
{
    DefWindowProc(WM_LBUTTONUP, wParam, lParam);
    if (CSelTask* task = InputTask())
        task->OnLButtonUp(UINT(wParam), ClientX(lParam), ClientY(lParam));
    return 0;
}

LRESULT CEtchelView::OnRButtonDownMsg(WPARAM wParam, LPARAM lParam)
{
    if (CSelTask* task = InputTask())
        task->OnRButtonDownDevice(UINT(wParam), ClientX(lParam), ClientY(lParam));
    return 0;
}

LRESULT CEtchelView::OnKeyMsg(WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = GetCurrentMessage();
    const BOOL down = msg->message == WM_KEYDOWN;
    if (CSelTask* task = InputTask())
        task->OnKey(down, UINT(wParam), UINT(lParam & 0xFFFF), UINT(HIWORD(uintptr_t(lParam))));
    return DefWindowProc(msg->message, wParam, lParam);
}

LRESULT CEtchelView::OnSysKeyDownMsg(WPARAM wParam, LPARAM lParam)
{
    if (CSelTask* task = InputTask())
        task->Deactivate();
    return DefWindowProc(WM_SYSKEYDOWN, wParam, lParam);
}

LRESULT CEtchelView::OnCharMsg(WPARAM wParam, LPARAM lParam)
{
    if (InputTask() && m_tasks.RouteChar(UINT(wParam), UINT(lParam & 0xFFFF), UINT(HIWORD(uintptr_t(lParam)))))
        return 0;
    return DefWindowProc(WM_CHAR, wParam, lParam);
}

LRESULT CEtchelView::OnMouseActivateMsg(WPARAM wParam, LPARAM lParam)
{
    if (!m_mouseEnabled)
        return MA_ACTIVATEANDEAT;
    return DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
}

LRESULT CEtchelView::OnSetCursorMsg(WPARAM wParam, LPARAM lParam)
{
    if (m_mouseEnabled && LOWORD(uintptr_t(lParam)) == HTCLIENT) {
        SetCursor(LoadCursor(IDC_DRAW_CURSOR));
        return TRUE;
    }
    return DefWindowProc(WM_SETCURSOR, wParam, lParam);
}

LRESULT CEtchelView::OnEraseBkgndMsg(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CEtchelView::OnDestroyMsg(WPARAM wParam, LPARAM lParam)
{
    m_tasks.EndAllTasks();
    AddUndo(nullptr);
    return DefWindowProc(WM_DESTROY, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// Private messages

LRESULT CEtchelView::OnTaskMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    m_tasks.OnTaskMessage(GetCurrentMessage()->message, wParam, lParam, &result);
    return result;
}

LRESULT CEtchelView::OnForwardToFrame(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* frame = GetParentFrame();
    return frame ? ::SendMessage(frame, GetCurrentMessage()->message, wParam, lParam) : 0;
}

LRESULT CEtchelView::OnDeactivateTask(WPARAM, LPARAM)
{
    if (CSelTask* task = GetCurrentTask())
        task->Deactivate();
    return 0;
}

LRESULT CEtchelView::OnSetBasePoint(WPARAM wParam, LPARAM lParam)
{
    m_idle->PresetBasePoint(wParam ? TRUE : FALSE, reinterpret_cast<const CPt2*>(lParam));
    return 0;
}

// ---------------------------------------------------------------------------------------
// Commands

BOOL CEtchelView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const ViewCommand* command = FindViewCommand(nID);
    if (!command)
        return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_UPDATE_COMMAND_UI) {
        static_cast<CCmdUI*>(pExtra)->Enable(ViewCommandEnabled(*command) ? TRUE : FALSE);
        return TRUE;
    }
    if (nCode != CN_COMMAND)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    // A command that is off does nothing, even when its message comes by another road.
    if (!ViewCommandEnabled(*command))
        return TRUE;
    if ((command->gates & VIEW_COMMAND_RECORDED) && EditorViewHooks().recordLastCommand)
        EditorViewHooks().recordLastCommand();
    CSelTask* task = command->make(*this);
    if (command->kind == VIEW_COMMAND_PUSH_TASK)
        PushTask(task);
    else
        SetTask(task);
    return TRUE;
}

void CEtchelView::OnSnapCommand(UINT nID)
{
    const UINT bit = SnapCommandBit(nID);
    if (CtrlHeld()) {
        CSnap& snaps = ViewAppSnaps();
        snaps.SetMode(bit, (snaps.GetModes() & bit) ? FALSE : TRUE);
        return;
    }
    CSelTask* task = GetCurrentTask();
    if (!task || !task->AllowSnap(bit))
        return;
    // A one-shot snap that was waiting has just ended itself.
    task = GetCurrentTask();
    PushTask(NewSnapTask(nID, task));
}

void CEtchelView::OnUpdateSnapCommand(CCmdUI* pCmdUI)
{
    const UINT bit = SnapCommandBit(pCmdUI->m_nID);
    pCmdUI->SetCheck(CtrlHeld() && (ViewAppSnaps().GetModes() & bit) ? 1 : 0);
}

void CEtchelView::OnSnapSnaps()
{
    CSnap& snaps = ViewAppSnaps();
    snaps.SetEnabled(!snaps.IsEnabled());
}

void CEtchelView::OnSnapOrtho()
{
    CFilter& filter = ViewAppFilter();
    filter.SetOrtho(!filter.IsOrtho());
}

void CEtchelView::OnSnapGrid()
{
    CFilter& filter = ViewAppFilter();
    filter.SetGridSnap(!filter.IsGridSnap());
}

void CEtchelView::OnToolsType()
{
    OnCharMsg(0, 1);
}

void CEtchelView::OnSelectAll()
{
    if (CSelTask* task = GetCurrentTask()) {
        task->Deactivate();
        task->OnNotify(TASK_NOTIFY_SELECT_ALL, nullptr);
    }
}

void CEtchelView::OnRepeatLast()
{
    if (EditorViewHooks().repeatLastCommand)
        EditorViewHooks().repeatLastCommand(GetParentFrame());
}

void CEtchelView::OnPreferences()
{
    if (EditorViewHooks().preferences)
        EditorViewHooks().preferences(this);
}

void CEtchelView::OnUpdateCoordMode(CCmdUI* pCmdUI)
{
    const int mode = pCmdUI->m_nID == ID_COORD_RELATIVE ? 1 : (pCmdUI->m_nID == ID_COORD_POLAR ? 2 : 0);
    pCmdUI->SetCheck(ViewCoordMode() == mode ? 1 : 0);
}

void CEtchelView::OnEngrave()
{
    const CCamInfo* cam = GetCamInfo();
    if (!cam)
        return;
    if (cam->m_materialsLoaded && cam->m_toolsLoaded) {
        if (EditorViewHooks().openEngravingWizard)
            EditorViewHooks().openEngravingWizard(this);
        return;
    }
    std::string text = LoadString(IDS_LIBRARY_MISSING);
    if (!cam->m_materialsLoaded)
        text += "\n" + LoadStringWith(IDS_MATERIALS_MISSING, cam->m_materialLibPath);
    if (!cam->m_toolsLoaded)
        text += "\n" + LoadStringWith(IDS_TOOLS_MISSING, cam->m_toolLibPath);
    AfxMessageBox(text.c_str());
}

void CEtchelView::OnUpdateEngrave(CCmdUI* pCmdUI)
{
    // Off until the wizard is there to open, and while it is open.
    const ViewAppHooks& hooks = EditorViewHooks();
    pCmdUI->Enable(hooks.openEngravingWizard && !ViewWizardOpen() ? TRUE : FALSE);
}

void CEtchelView::OnChooseFont()
{
    InitTextRenderer();
    Invalidate(TRUE);
}
