// The command-level harness: the program's document, a frame and the drawing view in a
// real (offscreen) Qt window whose client area is 804 x 604 pixels showing the world
// (0, 0)-(8, 6), so that one unit is exactly 100 pixels: world (x, y) is pixel
// (2 + 100 x, 602 - 100 y). A test drives it as a person would (commands as menu clicks,
// the mouse, keys, typing, dialogs) and reads what the person would see (prompts and
// status texts in order, the client image, message boxes) and what the drawing holds
// (live entities, undo and redo lists, the reference point, the task stack).
#pragma once

#include "cam/cam_info.h"
#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "platform/frame.h"
#include "model/undo.h"
#include "platform/ui_services.h"
#include "editor/point_filter.h"
#include "platform/winapp.h"
#include "shell/settings/snap_settings.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CDBItem;
class QDialog;

// The message boxes are recorded and answered; modal dialogs run from a script by
// template id (see CScriptedUi::OnDialog), or for real when the harness was made with
// real dialogs: then what type() has left over is typed into the dialog.
class HarnessUi : public CScriptedUi {
public:
    bool realDialogs = false;
    std::string pendingKeys;
    int DoModal(CModalDialogHost& dialog) override;
};

// The application's File New and Open, as the program's application object has them.
class CHarnessApp : public CWinApp {
protected:
    void OnFileNew();
    void OnFileOpen();
    DECLARE_MESSAGE_MAP()
};

struct HarnessOptions {
    bool realDialogs = false;  // else scripted
    bool stock = true;         // a CAM job record (stock (0, 0)-(3, 2)) for the stock outline
    bool world8x6 = true;      // else the window the view shows by itself after it starts
};

class ViewHarness {
public:
    explicit ViewHarness(const HarnessOptions& options = HarnessOptions());
    ~ViewHarness();
    ViewHarness(const ViewHarness&) = delete;
    ViewHarness& operator=(const ViewHarness&) = delete;

    CEtchelView& View() { return *m_view; }
    EtchelDoc& Doc() { return *m_doc; }
    CFrameWnd& Frame() { return *m_frame; }
    HarnessUi& Ui() { return m_ui; }
    CWinApp& App() { return m_app; }
    // What the application keeps for every task, and the command Repeat Last repeats.
    CFilter& Filter() { return m_filter; }
    CSnap& Snaps() { return m_snaps; }
    int coordMode = 0;
    UINT LastCommand() const { return m_lastCommand; }
    CCamInfo& Cam() { return m_cam; }
    bool HasStock() const { return m_stock; }
    std::string File(const std::string& name) const;

    static POINT Pixel(double x, double y);
    static CPt2 World(POINT pixel);

    // A menu or tool-bar command through the frame (as a click on it).
    void cmd(UINT id);
    // The mouse at world points; mods MK_SHIFT and MK_CONTROL are held for the step.
    void moveTo(double x, double y, UINT mods = 0);
    void press(double x, double y, UINT mods = 0);
    void release(double x, double y, UINT mods = 0);
    void click(double x, double y, UINT mods = 0);
    void rclick(double x, double y, UINT mods = 0);
    // Press at the first point, moves in steps to the second, release there.
    void drag(double x1, double y1, double x2, double y2, UINT mods = 0);
    // The cursor leaves the view (its feedback goes).
    void leaveView();
    // Keys held or let go; CapsLock is a toggle.
    void keyDown(UINT vk);
    void keyUp(UINT vk);
    void tap(UINT vk);
    void setCapsLock(bool on);
    // The characters to the view, one at a time; once a real dialog opens, the rest is
    // typed into it ("\r" presses Enter there).
    void type(const std::string& text);
    void pump();

    // What was shown: every prompt (status pane 0) and status text (pane 1), in order.
    std::vector<std::string> prompts;
    std::vector<std::string> statusTexts;
    const std::string& LastPrompt() const;
    std::vector<std::string> MessageTexts() const { return m_ui.MessageTexts(); }

    // The drawing's items that are not deleted (display-only items too).
    std::vector<CDBItem*> Live() const;
    // Of one type code.
    std::vector<CDBItem*> Live(int type) const;
    // A live item is selected or highlighted.
    bool AnyMarked() const;
    std::vector<std::string> UndoList() const;
    std::vector<std::string> RedoList() const;
    UINT CurrentCommandId() const;
    size_t StackDepth() const { return m_view->GetTaskStack().GetSuspendedTasks().size(); }
    bool ReferencePoint(CPt2* out) const;

    QImage Image() const;
    void RepaintAll();
    // The client image before act and after act followed by ESC (the cursor off the view
    // at both ends): equal when every rubber band erased what it drew.
    ::testing::AssertionResult XorRoundTrip(const std::function<void()>& act);

    // The one harness alive (its frame logs into it).
    static ViewHarness* Current();
    // The window the view's rubber bands said tracks the cursor (null: none).
    CWnd* hoverWindow = nullptr;

private:
    friend struct HarnessHooks;
    void MouseAt(UINT message, UINT buttons, double x, double y, UINT mods);
    void Hold(UINT mods);

    QTemporaryDir m_dir;
    CHarnessApp m_app;
    CFilter m_filter;
    CSnap m_snaps;
    UINT m_lastCommand = 0;
    HarnessUi m_ui;
    CCamInfo m_cam;
    EtchelDoc* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
    CEtchelView* m_view = nullptr;
    bool m_stock;
};

// A record that changes nothing; Undo and Redo answer with result.
class CTestUndo : public CUndo {
public:
    explicit CTestUndo(UINT descriptionId = 1019, int result = 1) : CUndo(descriptionId), m_result(result) {}
    int Undo() override { return m_result; }
    int Redo() override { return m_result; }

private:
    int m_result;
};

// The frame of the harness: logs the prompts and status texts its view sends on and
// records the window that tracks the cursor.
class CHarnessFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CHarnessFrame)
protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
