// The application object: start-up (one copy per session, the user's folders and settings
// file, the per-user data, the optional resource bundle, the document template, the
// command line, the settings, the first drawing), the drawing settings the other parts
// read, the point filter and running snaps every task copies, Repeat Last, the window
// that tracks the cursor, idle work, and exit.
#pragma once
#include "editor/point_filter.h"
#include "platform/winapp.h"
#include "platform/wnd.h"
#include "shell/etchel_app_command_line.h"
#include "shell/etchel_doc_manager.h"
#include "shell/help_window.h"
#include "shell/settings/snap_settings.h"

#include <memory>
#include <string>
#include <vector>

class CSingleInstanceGuard;

// The window placement record of the settings text "WindowPos".
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;  // WPF_RESTORETOMAXIMIZED: the window was maximised
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

class CEtchelApp : public CWinApp {
    DECLARE_DYNAMIC(CEtchelApp)
public:
    // Builds nothing of Qt: the program's one object may be static.
    CEtchelApp();
    ~CEtchelApp() override;

    BOOL InitInstance() override;
    // Frees the resource bundle, releases the single-instance lock, writes the framework's
    // settings (recent files) and ends.
    int ExitInstance() override;
    // Count 0: the command state of the windows the main window owns, and the hover
    // window told when the cursor has left it; then the framework's idle work.
    BOOL OnIdle(LONG lCount) override;

    // The window that now draws a cursor-tracking display (null: none). A different
    // window recorded before is first told to deactivate its task.
    void SetHoverWindow(CWnd* pWnd);
    CWnd* GetHoverWindow() const { return m_pHoverWnd; }
    // The id of the WM_COMMAND being handled, else 0.
    void RecordLastCommand();
    // Sends the recorded command to the target: 1, or 0 without one.
    int RepeatLastCommand(CWnd* pTarget);
    CHelpWindow& GetHelpWindow() { return m_help; }
    UINT GetLastCommand() const { return m_nLastCommand; }

    // "CAD SETTINGS" and "Preferences"/"DefaultDir" (always 1).
    int LoadSettings();
    int SaveSettings();
    // "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" under the section and key; reading needs all ten.
    BOOL WriteWindowPlacement(const WINDOWPLACEMENT& wp, LPCTSTR section, LPCTSTR key);
    BOOL ReadWindowPlacement(WINDOWPLACEMENT* wp, LPCTSTR section, LPCTSTR key);

    // The named template of the documents folder as the drawing (null: an empty drawing),
    // its grid spacing taken over; a template that cannot be read is reported when asked
    // and leaves the drawing empty. The drawing ends up unmodified with a layer. 0 without
    // a drawing document.
    int LoadTemplate(const char* name, BOOL bReport);

    // The program's arguments, program name first (main hands them over).
    std::vector<std::string> m_arguments;
    // The folders, each ending in "/".
    std::string m_strProgramFolder;
    std::string m_strDocumentsFolder;
    std::string m_strDataFolder;
    std::string m_strDefaultFolder;  // "Preferences"/"DefaultDir"
    CMyCommandLineInfo m_cmdInfo;    // its T flag is the live Always-on-Top state
    CFilter m_filter;
    CSnap m_snaps;
    int m_nCoordMode = 0;  // 0 absolute, 1 relative, 2 polar
    const UINT m_cfPrivate;  // the private clipboard format "DVMCLIP"
    std::string m_strCompanionClass;  // "CAM_APPLICATION"/"Class"
    const double m_arrowHalfAngle = 0.5235987755982989;
    const int m_arrowLength = 15;

protected:
    // Commands of the application (after the view, the document and the frame).
    // A new drawing from a template the user chooses (an empty one without).
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnAppAbout();
    void OnFilePrintSetup();
    // The help window over the main window: its contents, or its index.
    void OnHelp();
    void OnHelpIndex();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnUpdateSnapSnaps(CCmdUI* pCmdUI);
    void OnUpdateSnapOrtho(CCmdUI* pCmdUI);
    void OnUpdateSnapGrid(CCmdUI* pCmdUI);

private:
    void ActivateMainWindow();

    CEtchelDocManager m_docManager;  // installed while the object lives
    CDocManager* m_pPreviousDocManager;
    std::unique_ptr<CSingleInstanceGuard> m_guard;
    CHelpWindow m_help;
    CWnd* m_pHoverWnd = nullptr;
    UINT m_nLastCommand = 0;
    bool m_bOwnsResourceBundle = false;

    DECLARE_MESSAGE_MAP()
};

// The application object as a CEtchelApp (null before it exists).
CEtchelApp* GetEtchelApp();
