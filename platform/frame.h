// The framework's frame window: a top-level Qt main window around one view, with the
// document/view command route (active view, its document, the frame, the application),
// its title "document - application", closing with the save prompt, and its control bars.
//
// A CFrameWnd is created by LoadFrame (usually by a document template); it lives on the
// heap and deletes itself when its window is destroyed. Destroying the application's main
// frame ends the program's loop.
#pragma once
#include "platform/qt_cmdui.h"
#include "platform/view.h"
#include "platform/wnd.h"

#include <optional>
#include <string>

class CDocument;
struct CCreateContext;
class QMainWindow;

// The window class other programs find the program's windows by (X11 WM_CLASS); it holds
// for the windows created after the call.
void AfxRegisterWindowClass(LPCTSTR lpszClassName);

// What PreCreateWindow may change before the window exists.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;  // the CCreateContext of LoadFrame
    int cx = 0, cy = 0;              // 0: the frame's default size
    int x = 0, y = 0;
    DWORD style = 0;
    std::string lpszName;   // window title
    std::string lpszClass;  // window class: the class other programs find the window by
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// Show commands of a frame.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_RESTORE = 9;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The title is field 0 of string nIDResource (else the application's name). FALSE when
    // PreCreateWindow or WM_CREATE refused; the frame then deletes itself.
    virtual BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // Sends the initial update to the frame's views, shows and activates the frame.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // nCmdShow -1: shown as it is (normal at first); SW_SHOWMAXIMIZED and the others.
    virtual void ActivateFrame(int nCmdShow = -1);
    // "document title - frame title", or the frame title alone without a document.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    const std::string& GetTitle() const { return m_strTitle; }

    // The Qt window, and the command actions bound to the frame (menus, tool bars).
    QMainWindow* GetMainWindow() const { return m_pMainWindow; }
    CCommandActions* GetCommandActions() { return m_actions ? &*m_actions : nullptr; }

    // Active view first (and so its document), then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // WM_CREATE: builds the client (OnCreateClient). 0 goes on, -1 refuses the window.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The view of the context's view class, as the frame's central widget.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // WM_CLOSE: asks the document whether the frame may close (the save prompt; Cancel
    // keeps everything open); the main frame closes every document, then the window goes.
    virtual void OnClose();
    // WM_IDLEUPDATECMDUI: the frame's command actions and its title.
    virtual void OnIdleUpdateCmdUI();
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

private:
    friend class CFrameWindowWidget;
    friend class CView;
    void SyncGeometry();
    void ReleaseMainWindow();

    std::string m_strTitle;
    CView* m_pActiveView = nullptr;
    QMainWindow* m_pMainWindow = nullptr;
    std::optional<CCommandActions> m_actions;
    CREATESTRUCT m_cs;
    bool m_bDeleting = false;  // the destructor runs: the window goes without a second delete
};
