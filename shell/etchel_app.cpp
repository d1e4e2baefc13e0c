#include "shell/etchel_app.h"

#include "platform/clipboard.h"
#include "platform/cmdui.h"
#include "platform/doc_manager.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/single_instance.h"


IMPLEMENT_DYNAMIC(CEtchelApp, CWinApp)

BEGIN_MESSAGE_MAP(CEtchelApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, OnUpdateRecentFileMenu)
    ON_UPDATE_COMMAND_UI(ID_SNAP_SNAPS, OnUpdateSnapSnaps)
    ON_UPDATE_COMMAND_UI(ID_SNAP_ORTHO, OnUpdateSnapOrtho)
    ON_UPDATE_COMMAND_UI(ID_SNAP_GRID, OnUpdateSnapGrid)
END_MESSAGE_MAP()

CEtchelApp::CEtchelApp()
    : m_cfPrivate(RegisterClipboardFormat("DVMCLIP")), m_pPreviousDocManager(AfxSetDocManager(&m_docManager))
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

void CEtchelApp::OnFileNew()
{
    AfxGetDocManager()->OnFileNew();
}

void CEtchelApp::OnFileOpen()
{
    AfxGetDocManager()->OnFileOpen();
}

void CEtchelApp::OnAppExit()
{
    ::SendMessage(m_pMainWnd, WM_CLOSE, 0, 0);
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
