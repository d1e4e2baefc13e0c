#include "platform/wnd_input.h"

#include "platform/resource.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <map>
#include <memory>

namespace {
struct InputState {
    POINT cursor{0, 0};
    BYTE keys[256] = {};
    HCURSOR shape = nullptr;
    std::map<UINT, std::unique_ptr<QCursor>> cursors;  // by resource id, or standard id
};

InputState& Input()
{
    static InputState s;
    return s;
}

bool IsPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

WPARAM MouseFlags(UINT nButtons)
{
    WPARAM flags = nButtons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    if (GetKeyState(VK_SHIFT) < 0)
        flags |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM PointParam(POINT p)
{
    return MAKELPARAM(WORD(short(p.x)), WORD(short(p.y)));
}

// The cursor goes to the client point; its screen position.
POINT MoveCursor(CWnd* pWnd, POINT client)
{
    pWnd->ClientToScreen(&client);
    SetCursorPos(client.x, client.y);
    return client;
}

CWnd* KeyTarget(CWnd* pWnd)
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus : pWnd;
}
}  // namespace

BOOL GetCursorPos(POINT* p)
{
    if (!p)
        return FALSE;
    *p = Input().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    Input().cursor = POINT{x, y};
    return TRUE;
}

CWnd* WindowFromPoint(POINT p)
{
    CWnd* best = nullptr;
    int bestDepth = -1;
    for (CWnd* w : AfxAllWindows()) {
        if (!w->IsWindowVisible())
            continue;
        RECT r;
        w->GetWindowRect(&r);
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom)
            continue;
        int depth = 0;
        for (CWnd* a = w->GetParent(); a; a = a->GetParent())
            ++depth;
        if (depth >= bestDepth)
            best = w, bestDepth = depth;
    }
    return best;
}

int GetSystemMetrics(int index)
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 0;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    default: return 0;
    }
}

short GetKeyState(int vk)
{
    const BYTE s = Input().keys[vk & 0xFF];
    return short(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

void AfxSetKeyState(int vk, bool down, bool toggled)
{
    Input().keys[vk & 0xFF] = BYTE((down ? 0x80 : 0) | (toggled ? 1 : 0));
}

HCURSOR LoadCursor(UINT nID)
{
    auto& cursors = Input().cursors;
    if (auto it = cursors.find(nID); it != cursors.end())
        return it->second.get();
    HRSRC res = FindResource(nID, "Cursor");
    if (!res || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QImage image;
    if (!image.loadFromData(static_cast<const uchar*>(LockResource(res)), int(SizeofResource(res))))
        return nullptr;
    auto cursor = std::make_unique<QCursor>(QPixmap::fromImage(image), image.width() / 2, image.height() / 2);
    return (cursors[nID] = std::move(cursor)).get();
}

HCURSOR LoadStandardCursor(UINT idc)
{
    const Qt::CursorShape shape = idc == IDC_WAIT ? Qt::WaitCursor : idc == IDC_CROSS ? Qt::CrossCursor : Qt::ArrowCursor;
    auto& slot = Input().cursors[idc == IDC_WAIT || idc == IDC_CROSS ? idc : IDC_ARROW];
    if (!slot)
        slot = std::make_unique<QCursor>(shape);
    return slot.get();
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR old = Input().shape;
    Input().shape = cursor;
    CWnd* w = WindowFromPoint(Input().cursor);
    if (QWidget* widget = w ? w->GetWidget() : nullptr) {
        if (cursor)
            widget->setCursor(*cursor);
        else
            widget->unsetCursor();
    }
    return old;
}

HCURSOR GetCursor()
{
    return Input().shape;
}

void AfxMouseInput(CWnd* pWnd, UINT message, UINT nButtons, POINT client)
{
    if (!pWnd)
        return;
    const POINT screen = MoveCursor(pWnd, client);
    CWnd* target = CWnd::GetCapture();
    if (!target)
        target = WindowFromPoint(screen);
    if (!target)
        return;
    POINT local = screen;
    target->ScreenToClient(&local);
    if (!CWnd::GetCapture())
        AfxDispatchInput(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(WORD(HTCLIENT), WORD(message)));
    if (IsPress(message)) {
        CWnd* top = target->GetTopLevelParent();
        if (CWnd::GetActiveWindow() != top) {
            const LRESULT r = target->SendMessage(WM_MOUSEACTIVATE, WPARAM(top), MAKELPARAM(WORD(HTCLIENT), WORD(message)));
            if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT)
                target->SetActiveWindow();
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
                return;
        }
    }
    AfxDispatchInput(target, message, MouseFlags(nButtons), PointParam(local));
}

void AfxWheelInput(CWnd* pWnd, UINT nButtons, int delta, POINT client)
{
    if (!pWnd)
        return;
    const POINT screen = MoveCursor(pWnd, client);
    AfxDispatchInput(KeyTarget(pWnd), WM_MOUSEWHEEL, MAKEWPARAM(WORD(MouseFlags(nButtons)), WORD(short(delta))),
                     PointParam(screen));
}

void AfxKeyInput(CWnd* pWnd, UINT vk, bool down, bool autoRepeat)
{
    BYTE& state = Input().keys[vk & 0xFF];
    const bool wasDown = (state & 0x80) != 0;
    if (down && !wasDown)
        state ^= 1;
    state = BYTE(down ? (state | 0x80) : (state & ~0x80));
    CWnd* target = KeyTarget(pWnd);
    if (!target)
        return;
    const bool alt = GetKeyState(VK_MENU) < 0 || vk == VK_MENU;
    LPARAM lp = 1;
    if (alt)
        lp |= LPARAM(1) << 29;
    if (!down || (autoRepeat && wasDown))
        lp |= LPARAM(1) << 30;
    if (!down)
        lp |= LPARAM(1) << 31;
    const UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    AfxDispatchInput(target, message, vk, lp);
}

void AfxCharInput(CWnd* pWnd, BYTE ch)
{
    CWnd* target = KeyTarget(pWnd);
    if (target)
        AfxDispatchInput(target, GetKeyState(VK_MENU) < 0 ? WM_SYSCHAR : WM_CHAR, ch, 1);
}
