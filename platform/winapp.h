// The application object: start-up and exit hooks, idle processing and the profile.
//
// The program's main() is AfxWinMain: it builds the Qt application, sets the "C" numeric
// locale again (Qt sets the user's), runs InitInstance, the loop and ExitInstance.
#pragma once
#include "platform/cmdtarget.h"

#include <memory>
#include <string>

class CProfileBatch;
class CWnd;

// Something the idle pass brings up to date (the command state of menu and tool-bar
// actions). Registered objects are updated by CWinApp::OnIdle(0).
class CCmdUIUpdater {
public:
    virtual void UpdateCmdUI() = 0;

protected:
    ~CCmdUIUpdater() = default;
};
void AfxRegisterCmdUIUpdater(CCmdUIUpdater* pUpdater);
void AfxUnregisterCmdUIUpdater(CCmdUIUpdater* pUpdater);

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The one application object; AfxGetApp returns it from construction to destruction.
    // Builds nothing of Qt, so it may be a static object. Without a name, the name is
    // the string-table title (AFX_IDS_APP_TITLE).
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // Drops the messages left in the queue; returns the exit code.
    virtual int ExitInstance();
    // Count 0: brings the command state up to date (registered updaters, then
    // WM_IDLEUPDATECMDUI with TRUE to the main window) and returns TRUE; later counts
    // return FALSE (no more idle work).
    virtual BOOL OnIdle(LONG lCount);
    // The message loop (the Qt event loop when a Qt application exists); its exit code.
    virtual int Run();

    // The profile: the current settings file. SetProfileName returns the previous path.
    // Without a file, reads give the defaults and writes fail.
    std::string SetProfileName(LPCTSTR lpszPath);
    const std::string& GetProfileName() const { return m_strProfileName; }
    std::string GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr) const;
    int GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const;
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // Profile writes until the matching EndProfileBatch reach the file there, in one save
    // (a whole settings save at once); reads see them meanwhile. Pairs may nest: the
    // outermost End saves. A change of the profile file saves what was collected so far.
    void BeginProfileBatch();
    // FALSE when the file could not be saved: it is then as it was before the batch.
    BOOL EndProfileBatch();

    std::string m_strAppName;
    // The main window (a CWnd); AfxGetMainWnd gives it with its window type.
    CCmdTarget* m_pMainWnd = nullptr;

private:
    std::string m_strProfileName;
    std::unique_ptr<CProfileBatch> m_profileBatch;
    int m_profileBatchDepth = 0;
};

CWinApp* AfxGetApp();

// The main window as a CWnd* (resolved where the window classes are known).
template <class W = CWnd>
W* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? static_cast<W*>(app->m_pMainWnd) : nullptr;
}

// The message being handled (see CCmdTarget::GetCurrentMessage).
inline const MSG* AfxGetCurrentMessage()
{
    return CCmdTarget::GetCurrentMessage();
}

// Qt input anywhere in the program (also outside our windows) schedules a pass of the
// loop and so the idle work, as every message does on Windows. Run installs it.
void AfxInstallIdleTrigger();

// The program's main(): the application object must exist already.
int AfxWinMain(int argc, char** argv);
