// Windows headless: geometry, the invalid region and WM_PAINT, device contexts on the
// client image, and input turned into WM_* messages without implicit capture.
#include "platform/wnd_input.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

namespace {
POINT PointOf(LPARAM lp)
{
    return POINT{short(LOWORD(uintptr_t(lp))), short(HIWORD(uintptr_t(lp)))};
}

RECT Rect(LONG l, LONG t, LONG r, LONG b)
{
    return RECT{l, t, r, b};
}
}  // namespace

TEST(Wnd, GeometryAndWindowUnderThePoint)
{
    WindowHarness h(200, 100);
    CWnd& top = h.Window();
    RECT r;
    top.GetClientRect(&r);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 100);
    CTestWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Rect(20, 10, 70, 40), &top, 7));
    EXPECT_EQ(top.GetDlgItem(7), &child);
    EXPECT_TRUE(top.IsChild(&child));
    POINT p{5, 5};
    child.ClientToScreen(&p);
    EXPECT_EQ(p.x, 125);
    EXPECT_EQ(p.y, 115);
    child.ScreenToClient(&p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(WindowFromPoint(POINT{125, 115}), &child);
    EXPECT_EQ(WindowFromPoint(POINT{105, 105}), &top);
    EXPECT_EQ(WindowFromPoint(POINT{99, 105}), nullptr);
    child.ShowWindow(SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{125, 115}), &top);
    // Moving the parent carries the child along.
    top.MoveWindow(0, 0, 200, 100);
    child.ShowWindow(SW_SHOW);
    EXPECT_EQ(WindowFromPoint(POINT{25, 15}), &child);
    EXPECT_TRUE(child.DestroyWindow());
    EXPECT_EQ(top.GetDlgItem(7), nullptr);
    EXPECT_FALSE(child.DestroyWindow());
}

// Invalidating with erase gives WM_ERASEBKGND inside WM_PAINT; the paint context is
// clipped to the invalid region; afterwards nothing is invalid.
TEST(Wnd, PaintIsClippedToTheInvalidRegion)
{
    WindowHarness h(60, 40);
    CTestWnd& w = *h.TestWindow();
    w.onDraw = [](CDC& dc) {
        const RECT all = Rect(0, 0, 60, 40);
        dc.FillSolidRect(&all, RGB(255, 0, 0));
    };
    w.log.clear();
    w.SetBackgroundColor(RGB(0, 0, 255));
    const RECT part = Rect(10, 10, 20, 15);
    w.InvalidateRect(&part, TRUE);
    EXPECT_TRUE(w.HasInvalidRegion());
    h.Pump();
    EXPECT_FALSE(w.HasInvalidRegion());
    ASSERT_EQ(w.Of(WM_PAINT).size(), 1u);
    EXPECT_EQ(w.Of(WM_ERASEBKGND).size(), 1u);
    const QImage img = h.Image();
    EXPECT_EQ(CountOf(img, 0xFF0000), 10 * 5);
    EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(20, 10) & 0xFFFFFF, 0xFFFFFFu);

    // Without erase there is no WM_ERASEBKGND; UpdateWindow paints at once.
    w.log.clear();
    w.InvalidateRect(nullptr, FALSE);
    w.UpdateWindow();
    EXPECT_EQ(w.Of(WM_PAINT).size(), 1u);
    EXPECT_EQ(w.Of(WM_ERASEBKGND).size(), 0u);
    EXPECT_EQ(CountOf(h.Image(), 0xFF0000), 60 * 40);
}

// The default erase fills with the background; a handler that answers TRUE keeps it.
TEST(Wnd, EraseBackgroundDefaultAndSuppressed)
{
    WindowHarness h(30, 20);
    CTestWnd& w = *h.TestWindow();
    w.SetBackgroundColor(RGB(0, 128, 0));
    w.Invalidate(TRUE);
    h.Pump();
    EXPECT_EQ(CountOf(h.Image(), 0x008000), 30 * 20);
    w.onMessage = [](const CTestWnd::Logged& m) -> LRESULT { return m.message == WM_ERASEBKGND ? 1 : 0; };
    w.SetBackgroundColor(RGB(0, 0, 0));
    w.Invalidate(TRUE);
    h.Pump();
    EXPECT_EQ(CountOf(h.Image(), 0x008000), 30 * 20);
}

TEST(Wnd, WindowContextsAreCountedAndDrawIntoTheClientImage)
{
    WindowHarness h(40, 30);
    CWnd& w = h.Window();
    CDC* a = w.GetDC();
    CDC* b = w.GetDC();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(w.GetDCCount(), 2);
    a->SetPixel(3, 4, RGB(9, 8, 7));
    EXPECT_EQ(w.ReleaseDC(a), 1);
    EXPECT_EQ(w.ReleaseDC(a), 0);
    EXPECT_EQ(w.GetDCCount(), 1);
    EXPECT_EQ(w.ClientImage().pixel(3, 4) & 0xFFFFFF, 0x090807u);
    // A context still out when the window is resized draws on the new image.
    w.MoveWindow(100, 100, 80, 60);
    b->SetPixel(70, 50, RGB(1, 1, 1));
    EXPECT_EQ(w.ClientImage().pixel(70, 50) & 0xFFFFFF, 0x010101u);
    w.ReleaseDC(b);
    EXPECT_EQ(w.GetDCCount(), 0);
}

TEST(Wnd, ResizeSendsSizeAndInvalidates)
{
    WindowHarness h(40, 30);
    CTestWnd& w = *h.TestWindow();
    w.log.clear();
    w.MoveWindow(100, 100, 90, 1);
    const auto sizes = w.Of(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
    EXPECT_EQ(LOWORD(uintptr_t(sizes[0].lParam)), 90);
    EXPECT_EQ(HIWORD(uintptr_t(sizes[0].lParam)), 1);
    EXPECT_TRUE(w.HasInvalidRegion());
    h.Pump();
    EXPECT_EQ(h.Image().size(), QSize(90, 1));
    w.MoveWindow(100, 100, 90, 0);
    RECT r;
    w.GetClientRect(&r);
    EXPECT_EQ(r.bottom, 0);
    CDC* dc = w.GetDC();
    ASSERT_NE(dc, nullptr);  // drawing on an empty client area is harmless
    dc->MoveTo(0, 0);
    dc->LineTo(50, 50);
    w.ReleaseDC(dc);
}

// Mouse input: client coordinates and MK_ flags with Shift and Ctrl held.
TEST(WndInput, MouseMessagesCarryPointAndFlags)
{
    WindowHarness h(100, 80);
    CTestWnd& w = *h.TestWindow();
    w.log.clear();
    h.Move(10, 20);
    h.Click(30, 40, MK_SHIFT);
    h.RightClick(5, 6, MK_CONTROL);
    const auto moves = w.Of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wParam, 0u);
    EXPECT_EQ(PointOf(moves[0].lParam).x, 10);
    const auto down = w.Of(WM_LBUTTONDOWN), up = w.Of(WM_LBUTTONUP);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(down[0].wParam, WPARAM(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(up[0].wParam, WPARAM(MK_SHIFT));
    EXPECT_EQ(PointOf(down[0].lParam).x, 30);
    EXPECT_EQ(PointOf(down[0].lParam).y, 40);
    const auto rdown = w.Of(WM_RBUTTONDOWN);
    ASSERT_EQ(rdown.size(), 1u);
    EXPECT_EQ(rdown[0].wParam, WPARAM(MK_RBUTTON | MK_CONTROL));
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0) << "let go after the step";
    h.Move(1, 1);
    EXPECT_FALSE(w.Of(WM_SETCURSOR).empty());
    POINT c;
    GetCursorPos(&c);
    EXPECT_EQ(c.x, 101);
    EXPECT_EQ(c.y, 101);
}

// Without capture, input outside the window does not reach it; with capture it does,
// in the window's client coordinates.
TEST(WndInput, NoImplicitCapture)
{
    WindowHarness h(50, 50);
    CTestWnd& w = *h.TestWindow();
    w.log.clear();
    h.Press(10, 10);
    h.Move(80, 10);
    h.Release(80, 10);
    EXPECT_EQ(w.Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(w.Of(WM_MOUSEMOVE).size(), 0u);
    EXPECT_EQ(w.Of(WM_LBUTTONUP).size(), 0u);
    w.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &w);
    h.Move(-20, 70);
    h.Release(-20, 70);
    ASSERT_EQ(w.Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(PointOf(w.Of(WM_LBUTTONUP)[0].lParam).x, -20);
    EXPECT_EQ(PointOf(w.Of(WM_LBUTTONUP)[0].lParam).y, 70);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// Keys: WM_KEYDOWN, the translated WM_CHAR, WM_KEYUP, to the focus window.
TEST(WndInput, KeysAndTypedText)
{
    WindowHarness h(50, 50);
    CTestWnd& w = *h.TestWindow();
    CTestWnd other;
    other.Create(nullptr, nullptr, WS_VISIBLE, Rect(400, 400, 420, 420), nullptr, 0);
    w.log.clear();
    h.Type("12,5");
    h.Tap(VK_ESCAPE);
    h.Tap(VK_RETURN);
    std::string chars;
    for (const auto& m : w.Of(WM_CHAR))
        chars += char(m.wParam);
    EXPECT_EQ(chars, "12,5\x1b\r");
    const auto downs = w.Of(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 6u);
    EXPECT_EQ(downs[0].wParam, WPARAM('1'));
    EXPECT_EQ(downs[2].wParam, WPARAM(0xBC));
    EXPECT_EQ(downs[4].wParam, WPARAM(VK_ESCAPE));
    EXPECT_EQ(downs[0].lParam & 0xFFFF, 1) << "repeat count";
    const auto ups = w.Of(WM_KEYUP);
    ASSERT_EQ(ups.size(), 6u);
    EXPECT_NE(ups[0].lParam & (LPARAM(1) << 31), 0);
    // Focus moves the keys.
    other.SetFocus();
    EXPECT_FALSE(w.Of(WM_KILLFOCUS).empty());
    EXPECT_FALSE(other.Of(WM_SETFOCUS).empty());
    h.Tap('A');
    ASSERT_EQ(other.Of(WM_CHAR).size(), 1u);
    EXPECT_EQ(other.Of(WM_CHAR)[0].wParam, WPARAM('a'));
    h.Tap('A', MK_SHIFT);
    EXPECT_EQ(other.Of(WM_CHAR)[1].wParam, WPARAM('A'));
    // Caps Lock toggles with each press.
    const bool caps = GetKeyState(VK_CAPITAL) & 1;
    h.Tap(VK_CAPITAL);
    EXPECT_NE(bool(GetKeyState(VK_CAPITAL) & 1), caps);
}

// Message boxes shown while the harness lives are answered from its script.
TEST(WndInput, HarnessScriptsTheUiServices)
{
    WindowHarness h(20, 20);
    h.Ui().AnswerNextMessageBox(IDNO);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNO), IDNO);
    ASSERT_EQ(h.Ui().MessageTexts().size(), 1u);
    EXPECT_EQ(h.Ui().MessageTexts()[0], "Save changes?");
}

TEST(WndInput, CommandsArriveAsWmCommand)
{
    WindowHarness h(20, 20);
    h.TestWindow()->log.clear();
    h.Command(32794);
    ASSERT_EQ(h.TestWindow()->Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(h.TestWindow()->Of(WM_COMMAND)[0].wParam), 32794);
}

// A message posted while handling a press is delivered before the next input.
TEST(WndInput, PostedMessagesComeBeforeTheNextInput)
{
    WindowHarness h(50, 50);
    CTestWnd& w = *h.TestWindow();
    w.onMessage = [&w](const CTestWnd::Logged& m) -> LRESULT {
        if (m.message == WM_LBUTTONDOWN)
            w.PostMessage(WM_USER + 1);
        return 0;
    };
    w.log.clear();
    AfxMouseInput(&w, WM_LBUTTONDOWN, MK_LBUTTON, POINT{5, 5});
    AfxMouseInput(&w, WM_LBUTTONUP, 0, POINT{5, 5});
    std::vector<UINT> order;
    for (const auto& m : w.log)
        if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP || m.message == WM_USER + 1)
            order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_USER + 1, WM_LBUTTONUP}));
}

// A press on a window whose top level is not active asks WM_MOUSEACTIVATE; "activate
// and eat" activates the window and drops the press.
TEST(WndInput, MouseActivateCanEatTheClick)
{
    WindowHarness h(50, 50);
    CTestWnd& w = *h.TestWindow();
    CTestWnd other;
    other.Create(nullptr, nullptr, WS_VISIBLE, Rect(400, 400, 420, 420), nullptr, 0);
    other.SetActiveWindow();
    w.onMessage = [](const CTestWnd::Logged& m) -> LRESULT {
        return m.message == WM_MOUSEACTIVATE ? MA_ACTIVATEANDEAT : 0;
    };
    w.log.clear();
    h.Click(5, 5);
    EXPECT_EQ(w.Of(WM_MOUSEACTIVATE).size(), 1u);
    EXPECT_EQ(w.Of(WM_LBUTTONDOWN).size(), 0u);
    EXPECT_EQ(w.Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(CWnd::GetActiveWindow(), &w);
    EXPECT_EQ(w.Of(WM_ACTIVATE).size(), 1u);
    h.Click(5, 5);
    EXPECT_EQ(w.Of(WM_LBUTTONDOWN).size(), 1u);
}

// The three pixel checks on a window: a model of lines drawn incrementally through
// GetDC equals a full repaint; an XOR band drawn twice leaves the image as it was.
TEST(WndPixels, IncrementalEqualsRepaintAndXorCancels)
{
    WindowHarness h(120, 90);
    CTestWnd& w = *h.TestWindow();
    std::vector<RECT> lines;
    CPen pen(PS_SOLID, 0, RGB(200, 30, 30));
    CPen dotted(PS_DOT, 0, RGB(20, 30, 230));
    auto drawLine = [&](CDC& dc, const RECT& l, size_t i) {
        CPen* old = dc.SelectObject(i % 2 ? &dotted : &pen);
        dc.MoveTo(l.left, l.top);
        dc.LineTo(l.right, l.bottom);
        dc.SelectObject(old);
    };
    w.onDraw = [&](CDC& dc) {
        RECT all;
        w.GetClientRect(&all);
        dc.FillSolidRect(&all, RGB(128, 128, 128));
        for (size_t i = 0; i < lines.size(); ++i)
            drawLine(dc, lines[i], i);
    };
    h.RepaintAll();
    const RECT adds[] = {Rect(-50, 10, 300, 80), Rect(5, 5, 115, 5), Rect(60, -10, 60, 200), Rect(100, 80, 3, 2)};
    for (const RECT& l : adds) {
        lines.push_back(l);
        CDC* dc = w.GetDC();
        drawLine(*dc, l, lines.size() - 1);
        w.ReleaseDC(dc);
    }
    const QImage incremental = h.Image();
    h.RepaintAll();
    std::string why;
    EXPECT_TRUE(SameImage(h.Image(), incremental, &why)) << why;

    const QImage before = h.Image();
    for (int pass = 0; pass < 2; ++pass) {
        CDC* dc = w.GetDC();
        dc->SetROP2(R2_XORPEN);
        CPen band(PS_SOLID, 0, RGB(255, 255, 255));
        dc->SelectObject(&band);
        const POINT pts[] = {{10, 10}, {110, 20}, {60, 85}, {10, 10}};
        dc->Polyline(pts, 4);
        dc->MoveTo(0, 45);
        dc->LineTo(120, 45);
        w.ReleaseDC(dc);
    }
    EXPECT_TRUE(SameImage(h.Image(), before, &why)) << why;
}

// A message to the descendants reaches children and grandchildren, parents first; a
// handler that destroys a later sibling leaves it unreached rather than dangling.
TEST(Wnd, MessageToDescendantsReachesEveryLevelInOrder)
{
    WindowHarness h(100, 100);
    CWnd& top = h.Window();
    CTestWnd a, b, grandchild;
    auto* c = new CTestWnd;
    std::vector<CWnd*> order;
    for (CTestWnd* w : {&a, &b, &grandchild, c})
        w->onMessage = [&order, w](const CTestWnd::Logged& m) -> LRESULT {
            if (m.message == WM_STOCK_CHANGED)
                order.push_back(w);
            return 0;
        };
    ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 5, 5), &a, 2));
    ASSERT_TRUE(b.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 10, 10), &top, 3));
    ASSERT_TRUE(c->Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 10, 10), &top, 4));
    top.SendMessageToDescendants(WM_STOCK_CHANGED, 0, 42);
    EXPECT_EQ(order, (std::vector<CWnd*>{&a, &grandchild, &b, c}));
    EXPECT_EQ(grandchild.Of(WM_STOCK_CHANGED).at(0).lParam, 42);

    order.clear();
    top.SendMessageToDescendants(WM_STOCK_CHANGED, 0, 0, FALSE);
    EXPECT_EQ(order, (std::vector<CWnd*>{&a, &b, c}));

    order.clear();
    b.onMessage = [&](const CTestWnd::Logged& m) -> LRESULT {
        if (m.message != WM_STOCK_CHANGED)
            return 0;
        order.push_back(&b);
        c->DestroyWindow();
        delete c;
        return 0;
    };
    top.SendMessageToDescendants(WM_STOCK_CHANGED);
    EXPECT_EQ(order, (std::vector<CWnd*>{&a, &grandchild, &b}));
}
