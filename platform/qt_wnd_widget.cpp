#include "platform/qt_wnd_widget.h"

#include "platform/windows_1252.h"
#include "platform/wnd_input.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <climits>

QtWndWidget::QtWndWidget(CWnd* pWnd, QWidget* parent) : QWidget(parent), m_wnd(pWnd)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (!m_wnd)
        return;
    if (m_wnd->m_widget)
        AfxDetachWidget(m_wnd);
    m_wnd->m_widget = this;
    RECT r;
    m_wnd->GetClientRect(&r);
    resize(r.right, r.bottom);
}

QtWndWidget::~QtWndWidget()
{
    if (m_wnd)
        m_wnd->m_widget = nullptr;
}

void AfxDetachWidget(CWnd* pWnd)
{
    if (auto* w = dynamic_cast<QtWndWidget*>(pWnd->m_widget))
        w->m_wnd = nullptr;
    pWnd->m_widget = nullptr;
}

void QtWndWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_wnd) {
        p.fillRect(rect(), palette().window());
        return;
    }
    RECT r;
    m_wnd->GetClientRect(&r);
    p.drawImage(QPoint(0, 0), m_wnd->ClientImage(), QRect(0, 0, r.right, r.bottom));
}

void QtWndWidget::resizeEvent(QResizeEvent*)
{
    if (!m_wnd)
        return;
    RECT r;
    m_wnd->GetClientRect(&r);
    if (r.right != width() || r.bottom != height())
        m_wnd->SetClientSize(width(), height());
    SyncOrigin();
}

void QtWndWidget::moveEvent(QMoveEvent*)
{
    SyncOrigin();
}

void QtWndWidget::SyncOrigin()
{
    if (!m_wnd)
        return;
    const QPoint g = mapToGlobal(QPoint(0, 0));
    AfxSetWindowScreenOrigin(m_wnd, POINT{g.x(), g.y()});
}

static UINT Buttons(Qt::MouseButtons b)
{
    return ((b & Qt::LeftButton) ? MK_LBUTTON : 0) | ((b & Qt::RightButton) ? MK_RBUTTON : 0) |
           ((b & Qt::MiddleButton) ? MK_MBUTTON : 0);
}

// Shift and Ctrl as the event saw them, keeping the toggle bits.
static void SyncModifiers(Qt::KeyboardModifiers m)
{
    AfxSetKeyState(VK_SHIFT, m & Qt::ShiftModifier, GetKeyState(VK_SHIFT) & 1);
    AfxSetKeyState(VK_CONTROL, m & Qt::ControlModifier, GetKeyState(VK_CONTROL) & 1);
    AfxSetKeyState(VK_MENU, m & Qt::AltModifier, GetKeyState(VK_MENU) & 1);
}

void QtWndWidget::Mouse(QMouseEvent* e, unsigned message)
{
    if (!m_wnd)
        return;
    SyncOrigin();
    SyncModifiers(e->modifiers());
    const QPoint p = e->position().toPoint();
    AfxMouseInput(m_wnd, message, Buttons(e->buttons()), POINT{p.x(), p.y()});
    e->accept();
}

static UINT ButtonMessage(Qt::MouseButton b, UINT left, UINT right, UINT middle)
{
    return b == Qt::LeftButton ? left : b == Qt::RightButton ? right : b == Qt::MiddleButton ? middle : 0;
}

void QtWndWidget::mousePressEvent(QMouseEvent* e)
{
    if (UINT m = ButtonMessage(e->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN))
        Mouse(e, m);
}

void QtWndWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (UINT m = ButtonMessage(e->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP))
        Mouse(e, m);
}

void QtWndWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (UINT m = ButtonMessage(e->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK))
        Mouse(e, m);
}

void QtWndWidget::mouseMoveEvent(QMouseEvent* e)
{
    Mouse(e, WM_MOUSEMOVE);
}

void QtWndWidget::wheelEvent(QWheelEvent* e)
{
    if (!m_wnd)
        return;
    SyncOrigin();
    SyncModifiers(e->modifiers());
    const QPoint p = e->position().toPoint();
    AfxWheelInput(m_wnd, Buttons(e->buttons()), e->angleDelta().y(), POINT{p.x(), p.y()});
    e->accept();
}

namespace {

// A modifier let go while another widget had the keyboard (Alt released in the menu it
// opened) never reaches this window; each key event says which are held.
void TakeHeldModifiers(const QKeyEvent* e)
{
    const struct {
        Qt::KeyboardModifier modifier;
        int key;
        int vk;
    } modifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift, VK_SHIFT},
                     {Qt::ControlModifier, Qt::Key_Control, VK_CONTROL},
                     {Qt::AltModifier, Qt::Key_Alt, VK_MENU}};
    for (const auto& m : modifiers) {
        const bool held = (e->modifiers() & m.modifier) != 0;
        if (e->key() != m.key && (GetKeyState(m.vk) < 0) != held)
            AfxSetKeyState(m.vk, held, (GetKeyState(m.vk) & 1) != 0);
    }
}

}  // namespace

void QtWndWidget::keyPressEvent(QKeyEvent* e)
{
    if (!m_wnd)
        return;
    TakeHeldModifiers(e);
    if (const unsigned vk = AfxVirtualKeyFromQt(e->key(), e->modifiers()))
        AfxKeyInput(m_wnd, vk, true, e->isAutoRepeat());
    for (const QChar c : e->text())
        if (const BYTE b = AfxAnsiFromUnicode(c.unicode()))
            AfxCharInput(m_wnd, b);
    e->accept();
}

void QtWndWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (!m_wnd || e->isAutoRepeat())
        return;
    TakeHeldModifiers(e);
    if (const unsigned vk = AfxVirtualKeyFromQt(e->key(), e->modifiers()))
        AfxKeyInput(m_wnd, vk, false, false);
    e->accept();
}

void QtWndWidget::focusInEvent(QFocusEvent*)
{
    if (m_wnd)
        m_wnd->SetFocus();
}

// The cursor is nowhere on our windows once it has left this one.
void QtWndWidget::leaveEvent(QEvent*)
{
    POINT p;
    GetCursorPos(&p);
    if (m_wnd && WindowFromPoint(p) == m_wnd)
        SetCursorPos(INT_MIN / 2, INT_MIN / 2);
}

// Tab is a key for the window, not a focus move.
bool QtWndWidget::focusNextPrevChild(bool)
{
    return false;
}

unsigned AfxVirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 0x60 + unsigned(key - Qt::Key_0) : unsigned(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return unsigned(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + unsigned(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : 0xBE;
    case Qt::Key_Asterisk: return keypad ? 0x6A : 0;
    case Qt::Key_Slash: return keypad ? 0x6F : 0xBF;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Equal: return 0xBB;
    default: return 0;
    }
}
