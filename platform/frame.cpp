#include "platform/frame.h"

#include "platform/doc.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/qt_cmdui.h"
#include "platform/qt_text.h"
#include "platform/qt_wnd_widget.h"
#include "platform/string_table.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QThread>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

// The Qt main window of a frame: closing asks the frame (WM_CLOSE, which may refuse), and
// its place and size are the frame window's.
class CFrameWindowWidget : public QMainWindow {
public:
    explicit CFrameWindowWidget(CFrameWnd* pFrame) : m_frame(pFrame) {}

    CFrameWnd* m_frame;
    int m_inEvent = 0;  // the frame must not delete this window under its own handler

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (!m_frame)
            return;
        ++m_inEvent;
        AfxDispatchInput(m_frame, WM_CLOSE, 0, 0);
        --m_inEvent;
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QMainWindow::resizeEvent(e);
        if (m_frame)
            m_frame->SyncGeometry();
    }
    void moveEvent(QMoveEvent* e) override
    {
        QMainWindow::moveEvent(e);
        if (m_frame)
            m_frame->SyncGeometry();
    }
};

void AfxRegisterWindowClass(LPCTSTR lpszClassName)
{
    if (lpszClassName && *lpszClassName)
        QCoreApplication::setApplicationName(QString::fromLatin1(lpszClassName));
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    m_bDeleting = true;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    DestroyWindow();
    ReleaseMainWindow();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext)
{
    std::string title = LoadString(nIDResource);
    title = title.substr(0, title.find('\n'));
    if (title.empty() && AfxGetApp())
        title = AfxGetApp()->m_strAppName;
    m_strTitle = title;
    m_cs = CREATESTRUCT();
    m_cs.lpCreateParams = pContext;
    m_cs.lpszName = title;
    m_cs.cx = 800;
    m_cs.cy = 600;
    if (!PreCreateWindow(m_cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxRegisterWindowClass(m_cs.lpszClass.c_str());
    auto* window = new CFrameWindowWidget(this);
    m_pMainWindow = window;
    window->setGeometry(m_cs.x, m_cs.y, m_cs.cx, m_cs.cy);
    AfxAttachWidget(this, window);
    m_actions.emplace(this);
    const RECT rect{m_cs.x, m_cs.y, m_cs.x + m_cs.cx, m_cs.y + m_cs.cy};
    // A refused WM_CREATE destroys the window, and with it this frame.
    if (!Create(m_cs.lpszClass.c_str(), m_cs.lpszName.c_str(), m_cs.style, rect, nullptr, 0))
        return FALSE;
    OnUpdateFrameTitle(FALSE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return OnCreateClient(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    return CreateView(pContext) ? TRUE : FALSE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    CView* view = dynamic_cast<CView*>(obj);
    if (!view) {
        delete obj;
        return nullptr;
    }
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(view);
    RECT client;
    GetClientRect(&client);
    // A view that refuses its window deletes itself (and leaves its document).
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID))
        return nullptr;
    m_pMainWindow->setCentralWidget(new QtWndWidget(view, m_pMainWindow));
    return view;
}

void CFrameWnd::SetActiveView(CView* pView, BOOL bNotify)
{
    CView* previous = m_pActiveView;
    if (previous == pView)
        return;
    m_pActiveView = pView;
    if (bNotify && previous)
        previous->OnActivateView(FALSE, pView, previous);
    if (pView) {
        pView->SetFocus();
        if (bNotify)
            pView->OnActivateView(TRUE, pView, previous);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    if (!m_pActiveView)
        for (CWnd* child : Children())
            if (auto* v = dynamic_cast<CView*>(child)) {
                SetActiveView(v, FALSE);
                break;
            }
    const std::vector<CWnd*> children = Children();
    for (CWnd* child : children)
        if (auto* v = dynamic_cast<CView*>(child))
            v->OnInitialUpdate();
    if (bMakeVisible) {
        ActivateFrame();
        if (m_pActiveView)
            m_pActiveView->OnActivateView(TRUE, m_pActiveView, m_pActiveView);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (!m_pMainWindow)
        return;
    ShowWindow(SW_SHOW);
    switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
        m_pMainWindow->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        m_pMainWindow->showMinimized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        m_pMainWindow->showNormal();
        break;
    default:
        if (m_pMainWindow->isMinimized())
            m_pMainWindow->showNormal();
        else
            m_pMainWindow->show();
        break;
    }
    m_pMainWindow->raise();
    m_pMainWindow->activateWindow();
    SetActiveWindow();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    const std::string title = bAddToTitle && doc ? doc->GetTitle() + " - " + m_strTitle : m_strTitle;
    if (title == GetWindowText() && m_pMainWindow && !m_pMainWindow->windowTitle().isEmpty())
        return;
    SetWindowText(title.c_str());
    if (m_pMainWindow)
        m_pMainWindow->setWindowTitle(AfxQStringFrom1252(title));
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    OnUpdateFrameTitle(TRUE);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return AfxRouteFrameCmdMsg(m_pActiveView, this, nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!doc && !AfxGetDocManager()->SaveAllModified())
            return;
        // Closing the documents destroys their frames, this one too.
        AfxGetDocManager()->CloseAllDocuments();
        if (!app->m_pMainWnd)
            return;
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    switch (message) {
    case WM_CREATE:
        *pResult = OnCreate(&m_cs);
        return TRUE;
    case WM_CLOSE:
        OnClose();
        *pResult = 0;
        return TRUE;
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdateCmdUI();
        *pResult = 0;
        return TRUE;
    default:
        return FALSE;
    }
}

void CFrameWnd::SyncGeometry()
{
    if (!m_pMainWindow || !GetSafeHwnd())
        return;
    const QRect g = m_pMainWindow->geometry();
    MoveWindow(g.x(), g.y(), g.width(), g.height(), FALSE);
}

void CFrameWnd::ReleaseMainWindow()
{
    m_actions.reset();
    auto* window = static_cast<CFrameWindowWidget*>(m_pMainWindow);
    m_pMainWindow = nullptr;
    if (!window)
        return;
    window->m_frame = nullptr;
    // Inside the event loop the window may be deep in one of its own handlers (a menu of
    // its menu bar choosing File > Exit): it goes once that returns to the loop.
    if (window->m_inEvent || QThread::currentThread()->loopLevel() > 0) {
        window->hide();
        window->deleteLater();
    } else {
        delete window;
    }
}

void CFrameWnd::PostNcDestroy()
{
    m_pActiveView = nullptr;
    if (m_bDeleting)
        return;
    CWinApp* app = AfxGetApp();
    const bool main = app && app->m_pMainWnd == this;
    if (main)
        app->m_pMainWnd = nullptr;
    ReleaseMainWindow();
    // The application's main window gone ends the loop (once it runs).
    if (main && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    delete this;
}
