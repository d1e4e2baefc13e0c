// The program's main window: the dialog bar, a two-pane status bar and seven docking tool
// bars around the drawing view; the live User/Administrator rights table and CAM job
// record; the draw commands with Repeat Last; its placement, bar layout and the program's
// settings saved at close and restored at start; the companion CAM program.
#pragma once
#include "cam/cam_info.h"
#include "editor/coordinate_readout.h"
#include "platform/frame.h"
#include "shell/security/security_table.h"

#include <map>
#include <string>

class CDlgBar;
class CEtchelView;
class CSelTask;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
struct WINDOWPLACEMENT;

constexpr int kMinTrackWidth = 405;
constexpr int kMinTrackHeight = 200;
constexpr int kStatusPane1Width = 202;

class CMainFrame : public CFrameWnd, public CCoordinateReadout {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // New, Open and the recent files are off while the engraving wizard is open: a new
    // drawing would free the entities of its toolpaths.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The record's own initialisation first (the engraving settings are read once).
    CCamInfo* GetCamInfo();
    CSecurityTable& GetSecurityTable() { return m_security; }
    int GetDefaultSecurityMode() const { return m_nDefaultSecurityMode; }
    void SetDefaultSecurityMode(int mode) { m_nDefaultSecurityMode = mode; }
    // Set by the engraving wizard: open, and selecting geometry (the draw commands wait).
    int m_bWizardOpen = 0;
    int m_bWizardSelecting = 0;

    void ShowDlgBar(BOOL bShow);
    CDlgBar* GetDlgBar() const { return m_pDlgBar; }
    void SetCoordinates(const CPt2& point) override;
    // Save: bar layout, default security mode, rights file, CAM settings, view settings.
    // Load: the same back, the rights table from its file or the default one. Always 1.
    int LoadSaveSettings(BOOL bSave);

    QStatusBar* GetStatusBar() const { return m_pStatusBar; }
    std::string GetPaneText(int nPane) const;
    QToolBar* GetToolBar(UINT nBarId) const;
    QMenu* GetMenu(const char* title) const;

    // Applies the application's Always-on-Top flag to the window and its menu check.
    void ApplyAlwaysOnTop();
    // The first-run placement, written once into the settings.
    void ResetWindowPos();
    // The saved placement (maximised when it was), else the window shown normally.
    void RestoreWindowPlacement();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnClose() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    LRESULT OnTaskPrompt(WPARAM wParam, LPARAM lParam);
    LRESULT OnStatusText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHoverWindow(WPARAM wParam, LPARAM lParam);

    // The draw commands: recorded for Repeat Last, then their task replaces the view's.
    void OnDrawLine();
    void OnUpdateDrawCommand(CCmdUI* pCmdUI);
    void OnFileOpen();
    // The application became active or not: the view's mouse input follows.
    void OnActivateApp(BOOL bActive);
    void OnGoToCam();
    void OnSnapSetup();
    void OnEngravingSetup();
    // The NC program last written, once one was written for the drawing.
    void OnViewNcFile();
    void OnUpdateViewNcFile(CCmdUI* pCmdUI);
    void OnUnits(UINT nID);
    void OnUpdateUnits(CCmdUI* pCmdUI);
    void OnCoordMode(UINT nID);
    void OnUpdateCoordMode(CCmdUI* pCmdUI);
    void OnToggleBar(UINT nID);
    void OnUpdateToggleBar(CCmdUI* pCmdUI);
    void OnAlwaysOnTop();
    void OnUpdateAlwaysOnTop(CCmdUI* pCmdUI);

private:
    CEtchelView* GetDrawingView() const;
    void StartDrawCommand(CSelTask* (*create)());
    void CreateMenus();
    void CreateStatusBar(bool visible);
    void CreateToolBars();
    // A window placement from the saved text brought onto the available screens.
    void ApplyPlacement(const WINDOWPLACEMENT& wp, bool maximised);
    bool GetPlacement(WINDOWPLACEMENT* wp) const;

    CSecurityTable m_security;
    int m_nDefaultSecurityMode = 1;
    CCamInfo m_camInfo;
    QStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pPane[2] = {nullptr, nullptr};
    std::map<UINT, QToolBar*> m_toolBars;
    CDlgBar* m_pDlgBar = nullptr;
    int m_bFirstShow = 1;

    DECLARE_MESSAGE_MAP()
};

// The application's main window as the main frame, or null.
CMainFrame* GetMainFrame();
