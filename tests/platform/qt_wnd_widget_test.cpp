// A real Qt window (offscreen platform) over a CWnd: it shows exactly the client image,
// and Qt's mouse, wheel and key events arrive as WM_* messages.
#include "platform/qt_wnd_widget.h"
#include "platform/wnd_input.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {
struct Shown : ::testing::Test {
    CTestWnd wnd;
    std::unique_ptr<QtWndWidget> widget;
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(wnd.Create(nullptr, "Shown", WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
        wnd.SetActiveWindow();
        widget = std::make_unique<QtWndWidget>(&wnd);
        widget->resize(160, 90);
        widget->show();
        QApplication::processEvents();
        wnd.log.clear();
    }
    void Send(QEvent* e) { QCoreApplication::sendEvent(widget.get(), e); }
    void Mouse(QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent e(t, QPointF(p), QPointF(widget->mapToGlobal(p)), b, held, m);
        Send(&e);
    }
    void Key(QEvent::Type t, int key, const QString& text, Qt::KeyboardModifiers m = {})
    {
        QKeyEvent e(t, key, m, text);
        Send(&e);
    }
};
}  // namespace

// The widget's size becomes the window's; what the widget shows is the client image.
TEST_F(Shown, GrabEqualsTheClientImage)
{
    RECT r;
    wnd.GetClientRect(&r);
    EXPECT_EQ(r.right, 160);
    EXPECT_EQ(r.bottom, 90);
    wnd.onDraw = [](CDC& dc) {
        const RECT all{0, 0, 160, 90};
        dc.FillSolidRect(&all, RGB(30, 60, 90));
        CPen pen(PS_DOT, 0, RGB(255, 255, 0));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(3, 3);
        dc.LineTo(150, 80);
        dc.SelectObject(old);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.TextOut(10, 40, "Grab");
    };
    wnd.Invalidate(FALSE);
    AfxPumpMessages();
    CDC* dc = wnd.GetDC();
    dc->SetPixel(159, 89, RGB(1, 2, 3));
    wnd.ReleaseDC(dc);
    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage client = wnd.ClientImage().copy(0, 0, 160, 90);
    std::string why;
    EXPECT_TRUE(SameImage(shown, client, &why)) << why;
    EXPECT_GT(CountOf(client, 0x1E3C5A), 1000);
}

TEST_F(Shown, MouseEventsBecomeMessages)
{
    Mouse(QEvent::MouseMove, QPoint(12, 34), Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, QPoint(20, 30), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, QPoint(20, 30), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonDblClick, QPoint(20, 30), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, QPoint(5, 6), Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    ASSERT_EQ(wnd.Of(WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(LOWORD(uintptr_t(wnd.Of(WM_MOUSEMOVE)[0].lParam)), 12);
    EXPECT_EQ(HIWORD(uintptr_t(wnd.Of(WM_MOUSEMOVE)[0].lParam)), 34);
    ASSERT_EQ(wnd.Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(wnd.Of(WM_LBUTTONDOWN)[0].wParam, WPARAM(MK_LBUTTON | MK_SHIFT));
    ASSERT_EQ(wnd.Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(wnd.Of(WM_LBUTTONUP)[0].wParam, WPARAM(MK_SHIFT));
    EXPECT_EQ(wnd.Of(WM_LBUTTONDBLCLK).size(), 1u);
    ASSERT_EQ(wnd.Of(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(wnd.Of(WM_RBUTTONDOWN)[0].wParam, WPARAM(MK_RBUTTON | MK_CONTROL));
    EXPECT_EQ(WindowFromPoint([] { POINT p; GetCursorPos(&p); return p; }()), &wnd);
}

// Qt grabs the mouse on a press and sends the release outside the widget; without
// SetCapture the window does not get it.
TEST_F(Shown, ReleaseOutsideWithoutCaptureIsNotDelivered)
{
    Mouse(QEvent::MouseButtonPress, QPoint(20, 30), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(400, 30), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(400, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(wnd.Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(wnd.Of(WM_MOUSEMOVE).size(), 0u);
    EXPECT_EQ(wnd.Of(WM_LBUTTONUP).size(), 0u);
    wnd.SetCapture();
    Mouse(QEvent::MouseButtonRelease, QPoint(400, 30), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(wnd.Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(LOWORD(uintptr_t(wnd.Of(WM_LBUTTONUP)[0].lParam)), 400);
    ReleaseCapture();
}

TEST_F(Shown, WheelAndKeys)
{
    QWheelEvent wheel(QPointF(10, 10), QPointF(widget->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    Send(&wheel);
    ASSERT_EQ(wnd.Of(WM_MOUSEWHEEL).size(), 1u);
    EXPECT_EQ(short(HIWORD(wnd.Of(WM_MOUSEWHEEL)[0].wParam)), 120);

    wnd.SetFocus();
    Key(QEvent::KeyPress, Qt::Key_A, "a");
    Key(QEvent::KeyRelease, Qt::Key_A, "a");
    Key(QEvent::KeyPress, Qt::Key_Escape, "\x1b");
    Key(QEvent::KeyPress, Qt::Key_F2, "");
    Key(QEvent::KeyPress, Qt::Key_Plus, "+", Qt::KeypadModifier);
    Key(QEvent::KeyPress, Qt::Key_Eacute, QString(QChar(0xE9)));
    Key(QEvent::KeyPress, Qt::Key_Tab, "\t");
    std::vector<WPARAM> downs, chars;
    for (const auto& m : wnd.Of(WM_KEYDOWN))
        downs.push_back(m.wParam);
    for (const auto& m : wnd.Of(WM_CHAR))
        chars.push_back(m.wParam);
    EXPECT_EQ(downs, (std::vector<WPARAM>{'A', VK_ESCAPE, VK_F1 + 1, VK_ADD, VK_TAB}));
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 27, '+', 0xE9, '\t'}));
    EXPECT_EQ(wnd.Of(WM_KEYUP).size(), 1u);
}

// Alt pressed here and let go in the menu it opened: the next keys say Alt is up, and
// their characters are plain characters again. Shift and Ctrl likewise.
TEST_F(Shown, ModifiersLetGoElsewhereAreTakenFromTheNextKey)
{
    wnd.SetFocus();
    const struct {
        int key;
        Qt::KeyboardModifier modifier;
        int vk;
    } rows[] = {{Qt::Key_Alt, Qt::AltModifier, VK_MENU},
                {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
                {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL}};
    for (const auto& r : rows) {
        wnd.log.clear();
        Key(QEvent::KeyPress, r.key, "");
        ASSERT_LT(GetKeyState(r.vk), 0) << r.vk;
        Key(QEvent::KeyPress, Qt::Key_Return, "\r");
        EXPECT_GE(GetKeyState(r.vk), 0) << r.vk;
        EXPECT_EQ(wnd.Of(WM_CHAR).size(), 1u) << r.vk;
        EXPECT_TRUE(wnd.Of(WM_SYSCHAR).empty()) << r.vk;
        // Still held: the state stays.
        Key(QEvent::KeyPress, r.key, "");
        Key(QEvent::KeyPress, Qt::Key_A, "a", r.modifier);
        EXPECT_LT(GetKeyState(r.vk), 0) << r.vk;
        Key(QEvent::KeyRelease, r.key, "");
    }
}

// With the application running, system colours come from its palette.
TEST_F(Shown, SystemColorsAndMetricsFollowTheApplication)
{
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(face.red(), face.green(), face.blue()));
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 0);
}
