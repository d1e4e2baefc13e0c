// The drawing view: the one view of the document. It owns the editor's interactive
// machinery (the current task, the suspended tasks and the idle task; the view record
// mapping the drawing to the window; a second database with the grid and the stock
// outline; the undo and redo lists), routes every mouse and key message to the current
// task, runs the commands of the command registry and receives the program's private
// window messages.
#pragma once

#include "editor/idle_task.h"
#include "editor/task_stack.h"
#include "editor/task_view.h"
#include "model/database.h"
#include "model/db_view.h"
#include "platform/view.h"

#include <deque>
#include <memory>
#include <string>

class CCmdUI;
class QPrinter;
class CDBGrid;
class CDBStock;
class CUndo;
class EtchelDoc;
struct GeoList;

// The scale of the clipboard picture, in picture units per world unit, for a box whose
// larger side is that long.
int ClipboardPictureScale(double largestSide);

class CEtchelView : public CView, public CTaskView {
    DECLARE_DYNCREATE(CEtchelView)
public:
    CEtchelView();
    ~CEtchelView() override;

    EtchelDoc* GetDocument() const;

    // CTaskView: the view record, the document, and the application's filter, snaps and
    // entry mode.
    CDBView* GetViewRecord() override { return &m_viewRecord; }
    CDatabase* GetTaskDatabase() override;
    CFilter& GetPointFilter() override;
    const CSnap& GetRunningSnaps() override;
    int GetCoordMode() override;

    // The task stack protocol.
    void PushTask(CSelTask* task) { m_tasks.PushTask(task); }
    void PopTask(int code) { m_tasks.PopTask(code); }
    void EndTask() { m_tasks.EndTask(); }
    void SetTask(CSelTask* task) { m_tasks.SetTask(task); }
    CSelTask* GetCurrentTask() const { return m_tasks.GetCurrentTask(); }
    const CTaskStack& GetTaskStack() const { return m_tasks; }
    CIdleTask& GetIdleTask() { return *m_idle; }

    // Clearing it while a task runs (and nothing prints) deactivates the task.
    void SetMouseEnabled(BOOL enabled);
    BOOL IsMouseEnabled() const { return m_mouseEnabled ? TRUE : FALSE; }
    BOOL IsPrinting() const { return m_printing ? TRUE : FALSE; }

    // The selected entities that pass the filter, in a new list (null when none), after
    // which nothing is selected: what a command starts with.
    GeoList* TakePreSelection(DbItemFilter filter);

    // The undo and redo lists, newest at the back. A record (ownership passes) empties
    // the redo list and is trimmed to "MaxUndoEvents"; none empties both lists.
    void AddUndo(CUndo* record);
    const std::deque<std::unique_ptr<CUndo>>& GetUndoList() const { return m_undo; }
    const std::deque<std::unique_ptr<CUndo>>& GetRedoList() const { return m_redo; }
    std::string GetLastUndoText() const;
    std::string GetLastRedoText() const;
    // "&Undo <description>\tCtrl+Z" (or the Redo text) of the newest record.
    std::string UndoMenuText(BOOL redo) const;
    // A record to undo (redo), and no engraving wizard open: an undone entity could be one
    // of its toolpaths', and a dropped redo list frees the undone ones.
    BOOL CanStepUndo(BOOL redo) const;

    // The entities as a picture and as the private block on the clipboard; FALSE when the
    // clipboard could not be had.
    BOOL CopyToClipboard(const GeoList* entities);
    // One page: the header, then the drawing black on white; the screen keeps its window.
    BOOL PrintOn(QPrinter& printer);

    // The overlay: the grid and the stock outline the view shows under the drawing.
    CDatabase& GetOverlay() { return m_overlay; }
    CDBGrid* GetGrid() const { return m_grid; }
    CDBStock* GetStock() const { return m_stock; }

    // The overlay (unless printing), the stock outline again when visible, then the
    // document's entities, clipped to the rectangle (the whole window when null).
    void DrawAll(const RECT* clip, BOOL printing);

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    // The command registry first, then the view's own table, then the document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Input routing.
    LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDownMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClkMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUpMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDownMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyDownMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnCharMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivateMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursorMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgndMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMsg(WPARAM wParam, LPARAM lParam);

    // The private messages.
    LRESULT OnZoomRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanView(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnForwardToFrame(WPARAM wParam, LPARAM lParam);
    LRESULT OnGridChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeactivateTask(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddUndo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBasePoint(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewSettings(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayerNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnZoomExtents(WPARAM wParam, LPARAM lParam);
    LRESULT OnRedrawView(WPARAM wParam, LPARAM lParam);
    LRESULT OnStockChanged(WPARAM wParam, LPARAM lParam);

    // Commands of the view itself.
    void OnSnapCommand(UINT nID);
    void OnUpdateSnapCommand(CCmdUI* pCmdUI);
    void OnSnapSnaps();
    void OnSnapOrtho();
    void OnSnapGrid();
    void OnToolsType();
    void OnSelectAll();
    void OnRepeatLast();
    void OnPreferences();
    void OnUpdateCoordMode(CCmdUI* pCmdUI);
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnEditLayers();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomAll();
    void OnZoomPrevious();
    void OnRedraw();
    void OnArrowPan(UINT nID);
    void OnShowEndPoints();
    void OnShowText();
    void OnShowGrid();
    void OnShowStock();
    void OnUpdateShowEndPoints(CCmdUI* pCmdUI);
    void OnUpdateShowText(CCmdUI* pCmdUI);
    void OnUpdateShowGrid(CCmdUI* pCmdUI);
    void OnUpdateShowStock(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnFileImport();
    void OnUpdateFileImport(CCmdUI* pCmdUI);
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnEngrave();
    void OnUpdateEngrave(CCmdUI* pCmdUI);
    void OnChooseFont();

    DECLARE_MESSAGE_MAP()

private:
    // The mouse and character messages reach the task only with a task, while nothing prints.
    CSelTask* InputTask() const;
    // A zoom or pan with its undo record when "UndoViewActions" is on; no record when the
    // change was refused.
    template <class Change>
    void ViewChange(UINT descriptionId, Change change);
    int ZoomToExtents();
    // Undo (or Redo) of the newest record, every task ended first.
    void StepUndo(BOOL redo);
    void SaveViewSettings();
    void LoadViewSettings();
    void ToggleOverlayItem(CDBItem* item);
    // Around a print or a preview: the dialog bar hidden, the task off the screen, no input.
    void BeginPrinting();
    void EndPrinting();
    // The drawing fitted into the area of the page.
    void PrintDrawing(CDC& dc, const RECT& area);

    CDBView m_viewRecord;
    std::unique_ptr<CIdleTask> m_idle;
    CTaskStack m_tasks;
    CDatabase m_overlay;
    CDBGrid* m_grid = nullptr;
    CDBStock* m_stock = nullptr;
    std::deque<std::unique_ptr<CUndo>> m_undo;
    std::deque<std::unique_ptr<CUndo>> m_redo;
    int m_mouseEnabled = 1;
    int m_viewReady = 0;
    int m_printing = 0;
};
