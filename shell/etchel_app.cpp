#include "shell/etchel_app.h"

#include "model/clip_block_io.h"
#include "platform/clipboard.h"
#include "platform/cmdui.h"
#include "platform/doc_manager.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/frame.h"
#include "platform/printer_setup.h"
#include "platform/single_instance.h"
#include "platform/ui_services.h"
#include "shell/dlg_about.h"
#include "shell/settings/user_folders.h"

#include <QMainWindow>


IMPLEMENT_DYNAMIC(CEtchelApp, CWinApp)

BEGIN_MESSAGE_MAP(CEtchelApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_HELP_FINDER, OnHelp)
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, OnUpdateRecentFileMenu)
    ON_UPDATE_COMMAND_UI(ID_SNAP_SNAPS, OnUpdateSnapSnaps)
    ON_UPDATE_COMMAND_UI(ID_SNAP_ORTHO, OnUpdateSnapOrtho)
    ON_UPDATE_COMMAND_UI(ID_SNAP_GRID, OnUpdateSnapGrid)
END_MESSAGE_MAP()

CEtchelApp::CEtchelApp()
    : m_cfPrivate(RegisterClipboardFormat(kClipboardFormatName)), m_pPreviousDocManager(AfxSetDocManager(&m_docManager))
{
}

CEtchelApp::~CEtchelApp()
{
    if (AfxGetDocManager() == &m_docManager)
        AfxSetDocManager(m_pPreviousDocManager);
}

CEtchelApp* GetEtchelApp()
{
    return dynamic_cast<CEtchelApp*>(AfxGetApp());
}

void CEtchelApp::SetHoverWindow(CWnd* pWnd)
{
    if (pWnd && m_pHoverWnd && m_pHoverWnd != pWnd) {
        CWnd* previous = m_pHoverWnd;
        m_pHoverWnd = nullptr;
        ::SendMessage(previous, WM_DEACTIVATE_TASK, 0, 0);
    }
    m_pHoverWnd = pWnd;
}

void CEtchelApp::RecordLastCommand()
{
    const MSG* msg = AfxGetCurrentMessage();
    m_nLastCommand = msg->message == WM_COMMAND ? LOWORD(msg->wParam) : 0;
}

int CEtchelApp::RepeatLastCommand(CWnd* pTarget)
{
    if (!m_nLastCommand)
        return 0;
    ::SendMessage(pTarget, WM_COMMAND, MAKEWPARAM(WORD(m_nLastCommand), 0), 0);
    return 1;
}

void CEtchelApp::OnFileOpen()
{
    AfxGetDocManager()->OnFileOpen();
}

void CEtchelApp::OnAppExit()
{
    ::SendMessage(m_pMainWnd, WM_CLOSE, 0, 0);
}

void CEtchelApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

void CEtchelApp::OnFilePrintSetup()
{
    CPrintSetupDialog dlg;
    AfxGetUiServices().DoModal(dlg);
}

void CEtchelApp::OnHelp()
{
    auto* frame = AfxGetMainWnd<CFrameWnd>();
    m_help.Show(GetCommonDataFolder(m_strAppName), HelpPage::Contents, frame ? frame->GetMainWindow() : nullptr);
}

void CEtchelApp::OnHelpIndex()
{
    auto* frame = AfxGetMainWnd<CFrameWnd>();
    m_help.Show(GetCommonDataFolder(m_strAppName), HelpPage::Index, frame ? frame->GetMainWindow() : nullptr);
}

void CEtchelApp::OnOpenRecentFile(UINT nID)
{
    AfxGetDocManager()->OnOpenRecentFile(nID);
}

void CEtchelApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    AfxGetDocManager()->OnUpdateRecentFileMenu(pCmdUI);
}

void CEtchelApp::OnUpdateSnapSnaps(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_snaps.IsEnabled() ? 1 : 0);
}

void CEtchelApp::OnUpdateSnapOrtho(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_filter.IsOrtho() ? 1 : 0);
}

void CEtchelApp::OnUpdateSnapGrid(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_filter.IsGridSnap() ? 1 : 0);
}
