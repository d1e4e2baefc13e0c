#include "platform/winapp.h"

#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_ui_services.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <clocale>
#include <vector>

namespace {

CWinApp* g_pApp = nullptr;

std::vector<CCmdUIUpdater*>& Updaters()
{
    static std::vector<CCmdUIUpdater*> updaters;
    return updaters;
}

}  // namespace

void AfxRegisterCmdUIUpdater(CCmdUIUpdater* pUpdater)
{
    auto& v = Updaters();
    if (pUpdater && std::find(v.begin(), v.end(), pUpdater) == v.end())
        v.push_back(pUpdater);
}

void AfxUnregisterCmdUIUpdater(CCmdUIUpdater* pUpdater)
{
    auto& v = Updaters();
    v.erase(std::remove(v.begin(), v.end(), pUpdater), v.end());
}

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_strAppName(lpszAppName ? lpszAppName : LoadString(AFX_IDS_APP_TITLE))
{
    std::setlocale(LC_NUMERIC, "C");
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    AfxClearMessageQueue();
    return 0;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount > 0)
        return FALSE;
    // Copied: an update may register or unregister updaters.
    const std::vector<CCmdUIUpdater*> updaters = Updaters();
    for (CCmdUIUpdater* u : updaters)
        if (std::find(Updaters().begin(), Updaters().end(), u) != Updaters().end())
            u->UpdateCmdUI();
    ::SendMessage(m_pMainWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    return TRUE;
}

namespace {

// Windows runs idle processing after any message, also one for a window of someone
// else's (the cursor crossing a tool bar); Qt input anywhere in the program schedules
// a pass of the loop, which ends with the idle work.
class IdleTrigger : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::FocusIn:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
            AfxRequestPump();
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

void AfxInstallIdleTrigger()
{
    static IdleTrigger* trigger = nullptr;
    if (!trigger && QCoreApplication::instance()) {
        trigger = new IdleTrigger;
        trigger->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(trigger);
    }
}

int CWinApp::Run()
{
    if (QCoreApplication::instance()) {
        AfxInstallIdleTrigger();
        AfxRequestPump();
        return QCoreApplication::exec();
    }
    AfxPumpMessages();
    return 0;
}

std::string CWinApp::SetProfileName(LPCTSTR lpszPath)
{
    std::string previous = m_strProfileName;
    m_strProfileName = lpszPath ? lpszPath : "";
    if (m_profileBatch) {
        m_profileBatch->Commit();
        m_profileBatch.reset(new CProfileBatch(m_strProfileName.c_str()));
    }
    return previous;
}

std::string CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) const
{
    if (m_strProfileName.empty())
        return lpszDefault ? lpszDefault : "";
    if (m_profileBatch)
        return m_profileBatch->GetString(lpszSection, lpszEntry, lpszDefault);
    return GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, m_strProfileName.c_str());
}

int CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const
{
    if (m_strProfileName.empty())
        return nDefault;
    if (m_profileBatch)
        return m_profileBatch->GetInt(lpszSection, lpszEntry, nDefault);
    return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_strProfileName.c_str());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_profileBatch)
        return m_profileBatch->WriteString(lpszSection, lpszEntry, lpszValue);
    return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_strProfileName.c_str());
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_profileBatch)
        return m_profileBatch->WriteInt(lpszSection, lpszEntry, nValue);
    return WritePrivateProfileInt(lpszSection, lpszEntry, nValue, m_strProfileName.c_str());
}

void CWinApp::BeginProfileBatch()
{
    if (m_profileBatchDepth++ == 0)
        m_profileBatch.reset(new CProfileBatch(m_strProfileName.c_str()));
}

BOOL CWinApp::EndProfileBatch()
{
    if (m_profileBatchDepth == 0 || --m_profileBatchDepth > 0)
        return TRUE;
    const BOOL saved = m_profileBatch->Commit();
    m_profileBatch.reset();
    return saved;
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    QApplication qtApp(argc, argv);
    // Qt takes the user's locale for everything; numbers stay in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
    CQtUiServices ui;
    IUiServices* previous = AfxSetUiServices(&ui);
    CQtClipboardStore clipboard;
    IClipboardStore* previousClipboard = AfxSetClipboardStore(&clipboard);
    const int runResult = pApp->InitInstance() ? pApp->Run() : 0;
    const int exitCode = pApp->ExitInstance();
    AfxSetClipboardStore(previousClipboard);
    AfxSetUiServices(previous);
    return runResult ? runResult : exitCode;
}
