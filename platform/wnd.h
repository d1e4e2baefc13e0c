// Windows: a CWnd's client area is a 32-bit image with an invalid region. Its device
// contexts draw into the image; a Qt widget (platform/qt_wnd_widget.h), when there is
// one, only shows it. The message loop sends WM_PAINT once the queue is empty.
#pragma once
#include "platform/cmdtarget.h"
#include "platform/dc.h"
#include "platform/messages.h"

#include <QImage>
#include <QRegion>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// Window styles that matter here.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CAPTION = 0x00C00000;

// ShowWindow, WM_SIZE and WM_ACTIVATE codes; hit-test and mouse-activation results.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;
constexpr UINT HTCLIENT = 1;
constexpr int MA_ACTIVATE = 1;
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr int MA_NOACTIVATEANDEAT = 4;

class CWnd : public CCmdTarget, public CPaintClient {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // rect is in the parent's client coordinates for a child, in screen coordinates
    // otherwise; the window is its client area. WM_CREATE returning -1 fails the creation.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID);
    // WM_DESTROY, the children, WM_NCDESTROY, then PostNcDestroy.
    BOOL DestroyWindow();
    HWND GetSafeHwnd() const { return m_created ? const_cast<CWnd*>(this) : nullptr; }
    CWnd* GetParent() const { return m_parent; }
    UINT GetDlgCtrlID() const { return m_id; }
    CWnd* GetDlgItem(UINT nID) const;
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* pWnd) const;
    const std::vector<CWnd*>& Children() const { return m_children; }
    // Sends the message to every child and, with bDeep, to their children too, parents first.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    void SetWindowText(LPCTSTR text);
    std::string GetWindowText() const { return m_text; }

    // Geometry. The client rectangle is (0, 0, width, height).
    void GetClientRect(RECT* r) const;
    void GetWindowRect(RECT* r) const;  // screen coordinates
    void ClientToScreen(POINT* p) const;
    void ClientToScreen(RECT* r) const;
    void ScreenToClient(POINT* p) const;
    void ScreenToClient(RECT* r) const;
    // New position (parent client or screen coordinates) and size; WM_SIZE when the size changed.
    void MoveWindow(int x, int y, int width, int height, BOOL bRepaint = TRUE);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;

    // Device contexts on the client image. Each GetDC gives its own context, owned by the
    // window until ReleaseDC; GetDCCount tells how many are out.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    int GetDCCount() const { return int(m_dcs.size()); }

    // The invalid region; bErase asks for WM_ERASEBKGND at the next paint.
    void InvalidateRect(const RECT* r, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }
    void InvalidateRgn(CRgn* rgn, BOOL bErase = TRUE);
    void ValidateRect(const RECT* r);
    BOOL GetUpdateRect(RECT* r, BOOL bErase = FALSE);
    int GetUpdateRgn(CRgn* rgn, BOOL bErase = FALSE);
    // Paints now when anything is invalid.
    void UpdateWindow();

    // Focus, capture and activation.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();

    // The pixels of the client area (for the widget that shows it, and for tests).
    const QImage& ClientImage() const { return m_image; }
    // The background that WM_ERASEBKGND fills by default.
    void SetBackgroundColor(COLORREF color) { m_background = color; }
    COLORREF GetBackgroundColor() const { return m_background; }

    // The Qt widget showing this window, or null.
    QWidget* GetWidget() const { return m_widget; }

    // CPaintClient
    BOOL HasInvalidRegion() const override;
    void DeliverPaint() override;

protected:
    // Default handling: WM_PAINT paints nothing but validates, WM_ERASEBKGND fills the
    // update region with the background, WM_SETCURSOR shows the arrow.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // After WM_NCDESTROY; windows that delete themselves do it here.
    virtual void PostNcDestroy();

private:
    friend class CPaintDC;
    friend class QtWndWidget;
    friend void AfxSetWindowScreenOrigin(CWnd* pWnd, POINT origin);
    friend void AfxDetachWidget(CWnd* pWnd);
    friend void AfxAttachWidget(CWnd* pWnd, QWidget* pWidget);

    void Resize(int width, int height);
    void SetClientSize(int width, int height);  // Resize, then WM_SIZE
    void ImageChanged();
    QRegion ClientRegion() const;

    bool m_created = false;
    CWnd* m_parent = nullptr;
    std::vector<CWnd*> m_children;
    UINT m_id = 0;
    std::string m_text;
    bool m_visible = false;
    POINT m_origin{0, 0};  // client origin on the screen
    int m_width = 0, m_height = 0;
    QImage m_image;        // at least 1 x 1
    QRegion m_invalid;
    bool m_erase = false;
    bool m_painting = false;
    COLORREF m_background = RGB(255, 255, 255);
    std::vector<std::unique_ptr<CDC>> m_dcs;
    QWidget* m_widget = nullptr;
};

// The context of WM_PAINT: clipped to the invalid region, the background erased first
// when asked (WM_ERASEBKGND), the region validated.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    RECT m_rcPaint;  // the box of the region being painted
    BOOL m_fErase;   // the background still needs erasing (WM_ERASEBKGND returned 0)

private:
    CWnd* m_wnd;
};

// The created windows, oldest first.
const std::vector<CWnd*>& AfxAllWindows();
// A widget of another kind (a frame's main window) that shows the window from now on.
void AfxAttachWidget(CWnd* pWnd, QWidget* pWidget);
// Keeps a window's screen position in step with the widget that shows it.
void AfxSetWindowScreenOrigin(CWnd* pWnd, POINT origin);
