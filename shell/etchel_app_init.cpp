#include "shell/etchel_app.h"

#include "editor/pick_size.h"
#include "kernel/geo_tol.h"
#include "platform/doc.h"
#include "platform/frame.h"
#include "platform/resource_bundle.h"
#include "platform/single_instance.h"
#include "platform/ui_services.h"
#include "shell/drawing_templates.h"
#include "shell/etchel_app_doc_classes.h"
#include "shell/main_frame.h"
#include "shell/settings/user_folders.h"
#include "shell/user_data_setup.h"

#include <QApplication>
#include <QMainWindow>
#include <unistd.h>

namespace {
const char kMutexName[] = "OrvelleAppMutex";
const char kWindowClass[] = "Orvelle_Engraver";
const char kSettingsFile[] = "Etchel.ini";
// The optional resource bundle: data only, and only from the program's own data folder.
const char kResourceBundle[] = "ZORBRES.txt";
}  // namespace

void CEtchelApp::ActivateMainWindow()
{
    // This object's own main window: a second application object in the process (a
    // test's) may be the current one meanwhile.
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    QMainWindow* window = frame ? frame->GetMainWindow() : nullptr;
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    // The dialog the user was answering comes up with it.
    QWidget* popup = QApplication::activeModalWidget();
    if (popup && popup != window) {
        popup->raise();
        popup->activateWindow();
    }
}

BOOL CEtchelApp::InitInstance()
{
    // The window class first: it holds for windows made after it, and a message box
    // may come before the main window.
    AfxRegisterWindowClass(kWindowClass);

    m_guard = std::make_unique<CSingleInstanceGuard>(kMutexName);
    if (m_guard->TryLock([this] { ActivateMainWindow(); }) == 0) {
        AfxMessageBox("Application Already Running", MB_OK);
        m_guard->ActivateFirstCopy();
        m_guard.reset();
        return FALSE;
    }

    m_strProgramFolder = GetProgramFolder();
    m_strDocumentsFolder = GetUserDocumentsFolder(m_strAppName);
    m_strDataFolder = GetUserAppDataFolder(m_strAppName);
    SetProfileName((m_strDataFolder + kSettingsFile).c_str());

    const std::string installation = GetCommonDataFolder(m_strAppName);
    if (SetUpUserData(m_strAppName, installation, true) == -1)
        return FALSE;

    m_docManager.LoadStdProfileSettings(8);

    const std::string bundle = installation + kResourceBundle;
    if (!installation.empty() && access(bundle.c_str(), F_OK) == 0 && AfxLoadResourceBundle(bundle.c_str()))
        m_bOwnsResourceBundle = true;

    GeoSetZeroTol(1e-6);

    InstallViewHooks(TRUE);
    m_docManager.AddDocTemplate(CreateProgramDocTemplate());

    CMyCommandLineInfo cmdInfo(m_strDocumentsFolder);
    AfxParseCommandLine(cmdInfo, m_arguments);
    m_cmdInfo = cmdInfo;

    LoadSettings();
    g_snapAperture = m_snaps.GetAperture();

    m_strCompanionClass = GetProfileString("CAM_APPLICATION", "Class", "Tarnwick");

    InstallTemplateSaveHooks(TRUE);
    m_docManager.OnFileNew();
    auto* frame = AfxGetMainWnd<CMainFrame>();
    if (!frame)
        return FALSE;
    LoadTemplate("DEFAULT", FALSE);
    if (CDocument* doc = frame->GetActiveDocument())
        doc->UpdateAllViews(nullptr);
    frame->LoadSaveSettings(FALSE);

    if (!m_cmdInfo.m_strFile.empty())
        m_docManager.OpenDocumentFile(m_cmdInfo.m_strFile.c_str());
    return TRUE;
}

int CEtchelApp::ExitInstance()
{
    if (m_bOwnsResourceBundle) {
        AfxFreeResourceBundle();
        m_bOwnsResourceBundle = false;
    }
    m_guard.reset();
    InstallTemplateSaveHooks(FALSE);
    m_docManager.SaveStdProfileSettings();
    m_docManager.DeleteTemplates();
    InstallViewHooks(FALSE);
    return CWinApp::ExitInstance();
}
