// The framework's view: a child window of a frame that shows one document, takes the
// commands first (then its document) and paints through OnDraw.
#pragma once
#include "platform/wnd.h"

class CDocument;
class CFrameWnd;
struct CCreateContext;

// The id of a frame's first view pane.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CView : public CWnd {
    DECLARE_DYNCREATE(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view sits in (its nearest CFrameWnd ancestor), or null.
    CFrameWnd* GetParentFrame() const;

    // Once after the view is shown with a document (and after each new document of a
    // single-document frame): OnUpdate with no hint.
    virtual void OnInitialUpdate();
    // A change of the document: invalidates the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Paints the document; the base paints nothing over the erased background.
    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC);
    // The frame tells the view it became (or stopped being) the active one.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // The view's own maps, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Views live on the heap and go with their window.
    void PostNcDestroy() override;

private:
    friend class CDocument;
    void AttachDocument(CDocument* pDoc);
    CDocument* m_pDocument = nullptr;
};
