#include "platform/view.h"

#include "platform/doc.h"
#include "platform/frame.h"

IMPLEMENT_DYNCREATE(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::AttachDocument(CDocument* pDoc)
{
    m_pDocument = pDoc;
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(w))
            return f;
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnDraw(CDC*) {}

void CView::OnPrepareDC(CDC*) {}

void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return AfxRouteViewCmdMsg(this, m_pDocument, nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The frame forgets a view that goes, whatever a derived view does with the message.
    if (message == WM_DESTROY)
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->m_pActiveView == this)
            frame->m_pActiveView = nullptr;
    // A derived view's own handler of the message comes first.
    if (CWnd::OnWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        OnPrepareDC(&dc);
        OnDraw(&dc);
        *pResult = 0;
        return TRUE;
    }
    return FALSE;
}

void CView::PostNcDestroy()
{
    delete this;
}
