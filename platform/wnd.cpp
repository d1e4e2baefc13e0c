#include "platform/wnd.h"

#include "platform/qt_wnd_widget.h"
#include "platform/wnd_input.h"

#include <QWidget>
#include <algorithm>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
struct WindowState {
    std::vector<CWnd*> all;
    CWnd* focus = nullptr;
    CWnd* capture = nullptr;
    CWnd* active = nullptr;
};

WindowState& State()
{
    static WindowState s;
    return s;
}

void Forget(CWnd* w)
{
    WindowState& s = State();
    s.all.erase(std::remove(s.all.begin(), s.all.end(), w), s.all.end());
    if (s.focus == w)
        s.focus = nullptr;
    if (s.capture == w)
        s.capture = nullptr;
    if (s.active == w)
        s.active = nullptr;
}
}  // namespace

const std::vector<CWnd*>& AfxAllWindows()
{
    return State().all;
}

CWnd::CWnd() : m_image(1, 1, QImage::Format_RGB32)
{
    m_image.fill(0xFFFFFFFFu);
}

CWnd::~CWnd()
{
    DestroyWindow();
}

BOOL CWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_created)
        return FALSE;
    m_parent = pParentWnd;
    m_id = nID;
    m_text = lpszWindowName ? lpszWindowName : "";
    POINT origin{rect.left, rect.top};
    if (m_parent)
        m_parent->ClientToScreen(&origin);
    m_origin = origin;
    m_created = true;
    State().all.push_back(this);
    if (m_parent)
        m_parent->m_children.push_back(this);
    AfxRegisterPaintClient(this);
    Resize(std::max<LONG>(0, rect.right - rect.left), std::max<LONG>(0, rect.bottom - rect.top));
    if (SendMessage(WM_CREATE, 0, 0) == -1) {
        DestroyWindow();
        return FALSE;
    }
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(m_width), WORD(m_height)));
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_created)
        return FALSE;
    SendMessage(WM_DESTROY, 0, 0);
    while (!m_children.empty())
        m_children.back()->DestroyWindow();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    SendMessage(WM_NCDESTROY, 0, 0);
    if (m_widget)
        AfxDetachWidget(this);
    AfxUnregisterPaintClient(this);
    Forget(this);
    m_dcs.clear();
    m_created = false;
    m_parent = nullptr;
    m_invalid = QRegion();
    PostNcDestroy();
    return TRUE;
}

void CWnd::PostNcDestroy() {}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    // A handler may create or destroy windows: walk a snapshot, skipping windows gone since.
    const std::vector<CWnd*> children = m_children;
    for (CWnd* c : children) {
        if (std::find(m_children.begin(), m_children.end(), c) == m_children.end())
            continue;
        c->SendMessage(message, wParam, lParam);
        if (bDeep && std::find(m_children.begin(), m_children.end(), c) != m_children.end())
            c->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

CWnd* CWnd::GetDlgItem(UINT nID) const
{
    for (CWnd* c : m_children)
        if (c->m_id == nID)
            return c;
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while (w->m_parent)
        w = w->m_parent;
    return const_cast<CWnd*>(w);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    for (const CWnd* w = pWnd ? pWnd->m_parent : nullptr; w; w = w->m_parent)
        if (w == this)
            return TRUE;
    return FALSE;
}

void CWnd::SetWindowText(LPCTSTR text)
{
    m_text = text ? text : "";
    if (m_widget && m_widget->isWindow())
        m_widget->setWindowTitle(QString::fromLatin1(m_text.c_str()));
}

void CWnd::GetClientRect(RECT* r) const
{
    if (r)
        *r = RECT{0, 0, m_width, m_height};
}

void CWnd::GetWindowRect(RECT* r) const
{
    if (r)
        *r = RECT{m_origin.x, m_origin.y, m_origin.x + m_width, m_origin.y + m_height};
}

void CWnd::ClientToScreen(POINT* p) const
{
    if (p)
        p->x += m_origin.x, p->y += m_origin.y;
}

void CWnd::ClientToScreen(RECT* r) const
{
    if (r)
        *r = RECT{r->left + m_origin.x, r->top + m_origin.y, r->right + m_origin.x, r->bottom + m_origin.y};
}

void CWnd::ScreenToClient(POINT* p) const
{
    if (p)
        p->x -= m_origin.x, p->y -= m_origin.y;
}

void CWnd::ScreenToClient(RECT* r) const
{
    if (r)
        *r = RECT{r->left - m_origin.x, r->top - m_origin.y, r->right - m_origin.x, r->bottom - m_origin.y};
}

// Children keep their place in the parent's client area.
static void ShiftTree(CWnd* w, LONG dx, LONG dy)
{
    POINT o{0, 0};
    w->ClientToScreen(&o);
    AfxSetWindowScreenOrigin(w, POINT{o.x + dx, o.y + dy});
}

void AfxSetWindowScreenOrigin(CWnd* pWnd, POINT origin)
{
    const LONG dx = origin.x - pWnd->m_origin.x, dy = origin.y - pWnd->m_origin.y;
    if (!dx && !dy)
        return;
    pWnd->m_origin = origin;
    for (CWnd* c : pWnd->m_children)
        ShiftTree(c, dx, dy);
}

void AfxAttachWidget(CWnd* pWnd, QWidget* pWidget)
{
    if (pWnd->m_widget && pWnd->m_widget != pWidget)
        AfxDetachWidget(pWnd);
    pWnd->m_widget = pWidget;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL bRepaint)
{
    POINT origin{x, y};
    if (m_parent)
        m_parent->ClientToScreen(&origin);
    AfxSetWindowScreenOrigin(this, origin);
    if (width != m_width || height != m_height) {
        SetClientSize(std::max(0, width), std::max(0, height));
        if (m_widget && m_widget->size() != QSize(m_width, m_height))
            m_widget->resize(m_width, m_height);
    }
    if (bRepaint)
        Invalidate(TRUE);
}

void CWnd::SetClientSize(int width, int height)
{
    Resize(width, height);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(m_width), WORD(m_height)));
}

// The new image keeps what the old one showed where they overlap; all of it is invalid.
void CWnd::Resize(int width, int height)
{
    m_width = width;
    m_height = height;
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(0xFF000000u | ((m_background & 0xFF) << 16) | (m_background & 0xFF00) | ((m_background >> 16) & 0xFF));
    for (int y = 0; y < std::min(image.height(), m_image.height()); ++y)
        std::copy_n(m_image.constScanLine(y), 4 * std::min(image.width(), m_image.width()), image.scanLine(y));
    m_image = image;
    for (const auto& dc : m_dcs)  // contexts still out now draw on the new image
        dc->AttachImage(&m_image);
    m_invalid = QRegion();
    Invalidate(TRUE);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    const BOOL was = m_visible ? TRUE : FALSE;
    m_visible = nCmdShow != SW_HIDE;
    SendMessage(WM_SHOWWINDOW, m_visible ? TRUE : FALSE, 0);
    if (m_widget)
        m_widget->setVisible(m_visible);
    if (m_visible)
        Invalidate(TRUE);
    return was;
}

BOOL CWnd::IsWindowVisible() const
{
    for (const CWnd* w = this; w; w = w->m_parent)
        if (!w->m_created || !w->m_visible)
            return FALSE;
    return TRUE;
}

QRegion CWnd::ClientRegion() const
{
    return QRegion(0, 0, m_width, m_height);
}

CDC* CWnd::GetDC()
{
    if (!m_created)
        return nullptr;
    auto dc = std::make_unique<CDC>();
    if (!dc->AttachImage(&m_image))
        return nullptr;
    m_dcs.push_back(std::move(dc));
    return m_dcs.back().get();
}

int CWnd::ReleaseDC(CDC* pDC)
{
    const auto it = std::find_if(m_dcs.begin(), m_dcs.end(), [pDC](const auto& d) { return d.get() == pDC; });
    if (it == m_dcs.end())
        return 0;
    m_dcs.erase(it);
    ImageChanged();
    return 1;
}

void CWnd::ImageChanged()
{
    if (m_widget)
        m_widget->update();
}

void CWnd::InvalidateRect(const RECT* r, BOOL bErase)
{
    if (!m_created)
        return;
    const QRegion add = r ? QRegion(QRectFromRECT(*r)).intersected(ClientRegion()) : ClientRegion();
    if (add.isEmpty())
        return;
    m_invalid = m_invalid.united(add);
    m_erase = m_erase || bErase;
    AfxRequestPump();
}

void CWnd::InvalidateRgn(CRgn* rgn, BOOL bErase)
{
    if (!rgn) {
        Invalidate(bErase);
        return;
    }
    for (const QRect& q : rgn->Region()) {
        const RECT r = RECTFromQRect(q);
        InvalidateRect(&r, bErase);
    }
}

void CWnd::ValidateRect(const RECT* r)
{
    m_invalid = r ? m_invalid.subtracted(QRegion(QRectFromRECT(*r))) : QRegion();
    if (m_invalid.isEmpty())
        m_erase = false;
}

BOOL CWnd::GetUpdateRect(RECT* r, BOOL)
{
    if (r)
        *r = RECTFromQRect(m_invalid.boundingRect());
    return m_invalid.isEmpty() ? FALSE : TRUE;
}

int CWnd::GetUpdateRgn(CRgn* rgn, BOOL)
{
    if (!rgn)
        return ERROR;
    rgn->SetRegion(m_invalid);
    return RegionKind(m_invalid);
}

BOOL CWnd::HasInvalidRegion() const
{
    return m_created && IsWindowVisible() && !m_invalid.isEmpty() ? TRUE : FALSE;
}

void CWnd::DeliverPaint()
{
    if (m_painting || !HasInvalidRegion())
        return;
    SendMessage(WM_PAINT, 0, 0);
}

void CWnd::UpdateWindow()
{
    DeliverPaint();
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        return 0;
    }
    case WM_ERASEBKGND: {
        CDC* dc = reinterpret_cast<CDC*>(wParam);
        if (!dc)
            return 0;
        RECT r;
        GetClientRect(&r);
        dc->FillSolidRect(&r, m_background);
        return 1;
    }
    case WM_SETCURSOR:
        SetCursor(LoadStandardCursor(IDC_ARROW));
        return FALSE;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    default:
        return CCmdTarget::DefWindowProc(message, wParam, lParam);
    }
}

CWnd* CWnd::SetFocus()
{
    WindowState& s = State();
    CWnd* old = s.focus;
    if (old == this || !m_created)
        return old;
    s.focus = this;
    if (old)
        old->SendMessage(WM_KILLFOCUS, WPARAM(this), 0);
    SendMessage(WM_SETFOCUS, WPARAM(old), 0);
    if (m_widget && !m_widget->hasFocus())
        m_widget->setFocus(Qt::OtherFocusReason);
    return old;
}

CWnd* CWnd::GetFocus()
{
    return State().focus;
}

CWnd* CWnd::SetCapture()
{
    CWnd* old = State().capture;
    State().capture = m_created ? this : nullptr;
    return old;
}

CWnd* CWnd::GetCapture()
{
    return State().capture;
}

BOOL ReleaseCapture()
{
    State().capture = nullptr;
    return TRUE;
}

CWnd* CWnd::SetActiveWindow()
{
    WindowState& s = State();
    CWnd* top = GetTopLevelParent();
    CWnd* old = s.active;
    if (old == top)
        return old;
    s.active = top;
    if (old)
        old->SendMessage(WM_ACTIVATE, WA_INACTIVE, LPARAM(top));
    top->SendMessage(WM_ACTIVATE, WA_ACTIVE, LPARAM(old));
    return old;
}

CWnd* CWnd::GetActiveWindow()
{
    return State().active;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_rcPaint{0, 0, 0, 0}, m_fErase(FALSE), m_wnd(pWnd)
{
    if (!pWnd || !pWnd->m_created || !AttachImage(&pWnd->m_image))
        return;
    pWnd->m_painting = true;
    const QRegion region = pWnd->m_invalid.intersected(pWnd->ClientRegion());
    CRgn rgn;
    rgn.SetRegion(region);
    SelectClipRgn(&rgn);
    m_rcPaint = RECTFromQRect(region.boundingRect());
    const bool erase = pWnd->m_erase;
    pWnd->m_invalid = QRegion();
    pWnd->m_erase = false;
    if (erase)
        m_fErase = pWnd->SendMessage(WM_ERASEBKGND, WPARAM(static_cast<CDC*>(this)), 0) ? FALSE : TRUE;
}

CPaintDC::~CPaintDC()
{
    if (!m_wnd)
        return;
    m_wnd->m_painting = false;
    m_wnd->ImageChanged();
}
