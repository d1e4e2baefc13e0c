#include "tests/platform/harness_support.h"

#include "platform/wnd_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QElapsedTimer>
#include <cstdio>
#include <random>

void EnsureQtApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "etch_test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);  // lives for the whole test program
}

bool PumpQtUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool WaitForFocus(QWidget& w, int timeoutMs)
{
    const bool focused = PumpQtUntil([&w] { return w.hasFocus(); }, timeoutMs);
    QCoreApplication::processEvents();
    return focused;
}

namespace {

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& w) : QObject(&w) { w.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

bool WaitForPaint(QWidget& w, int timeoutMs)
{
    auto* counter = new PaintCounter(w);
    w.update();
    const bool painted = PumpQtUntil([counter] { return counter->paints > 0; }, timeoutMs);
    delete counter;
    return painted;
}

namespace {

// A window that turns up after the wait gave up is closed, for as long as a test may run.
constexpr int kLateWindowWatchMs = 10 * 60 * 1000;

void CloseModal(QWidget& w)
{
    if (QDialog* dlg = qobject_cast<QDialog*>(&w))
        dlg->reject();
    else
        w.close();
}

void PollForModal(std::function<void(QWidget&)> act, std::shared_ptr<QElapsedTimer> since,
                  int timeoutMs, bool active, bool gaveUp)
{
    QTimer::singleShot(gaveUp ? 100 : 10, [act, since, timeoutMs, active, gaveUp] {
        QWidget* w = QApplication::activeModalWidget();
        // Shown is not enough: until the window is active, setFocus() moves no focus and
        // sends no focus events, and keys go elsewhere.
        if (w && w->isVisible() && (gaveUp || !active || w->isActiveWindow())) {
            if (gaveUp)
                CloseModal(*w);
            else
                act(*w);
            return;
        }
        if (!gaveUp && since->elapsed() > timeoutMs) {
            ADD_FAILURE() << (active ? "no active modal window within " : "no modal window within ") << timeoutMs << " ms";
            PollForModal(act, since, timeoutMs, active, true);
        } else if (since->elapsed() < kLateWindowWatchMs) {
            PollForModal(act, since, timeoutMs, active, gaveUp);
        }
    });
}

} // namespace

namespace {

void RunWhenModal(std::function<void(QWidget&)> act, int timeoutMs, bool active)
{
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    PollForModal(std::move(act), since, timeoutMs, active, false);
}

} // namespace

void RunWhenModalWidgetShown(std::function<void(QWidget&)> act, int timeoutMs)
{
    RunWhenModal(std::move(act), timeoutMs, false);
}

void RunWhenModalShown(std::function<void(QDialog&)> act, int timeoutMs)
{
    RunWhenModal([act](QWidget& w) {
        QDialog* dlg = qobject_cast<QDialog*>(&w);
        if (!dlg) {
            ADD_FAILURE() << "unexpected modal window " << w.metaObject()->className();
            CloseModal(w);
            return;
        }
        act(*dlg);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dlg->reject();
        }
    }, timeoutMs, true);
}

QImage SolidImage(int w, int h, uint32_t rgb)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(0xFF000000u | rgb);
    return img;
}

QImage NoiseImage(int w, int h, uint32_t seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 gen(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | (gen() & 0xFFFFFF);
    }
    return img;
}

bool SameImage(const QImage& a, const QImage& b, std::string* why)
{
    if (a.size() != b.size() || a.format() != b.format()) {
        if (why)
            *why = "size or format differs";
        return false;
    }
    int diffs = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] != rb[x] && diffs++ == 0)
                fx = x, fy = y;
        }
    }
    if (diffs && why) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%d pixels differ, first at (%d, %d): %08x vs %08x", diffs, fx, fy,
                      a.pixel(fx, fy), b.pixel(fx, fy));
        *why = buf;
    }
    return diffs == 0;
}

static int Count(const QImage& img, uint32_t rgb, bool equal)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            n += ((row[x] & 0xFFFFFF) == rgb) == equal;
    }
    return n;
}

int CountNot(const QImage& img, uint32_t rgb)
{
    return Count(img, rgb, false);
}

int CountOf(const QImage& img, uint32_t rgb)
{
    return Count(img, rgb, true);
}

std::vector<CTestWnd::Logged> CTestWnd::Of(UINT message) const
{
    std::vector<Logged> out;
    for (const Logged& m : log)
        if (m.message == message)
            out.push_back(m);
    return out;
}

BOOL CTestWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const Logged m{message, wParam, lParam};
    log.push_back(m);
    if (onMessage) {
        if (const LRESULT r = onMessage(m)) {
            *pResult = r;
            return TRUE;
        }
    }
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        if (onDraw)
            onDraw(dc);
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

WindowHarness::WindowHarness(int width, int height) : m_own(std::make_unique<CTestWnd>()), m_wnd(m_own.get())
{
    EnsureQtApplication();
    m_own->Create(nullptr, "Test", WS_VISIBLE, RECT{100, 100, 100 + width, 100 + height}, nullptr, 0);
    m_own->SetActiveWindow();
    m_own->SetFocus();
    Pump();
}

WindowHarness::WindowHarness(CWnd* wnd) : m_wnd(wnd)
{
    EnsureQtApplication();
}

void WindowHarness::Hold(UINT mods)
{
    AfxSetKeyState(VK_SHIFT, mods & MK_SHIFT, GetKeyState(VK_SHIFT) & 1);
    AfxSetKeyState(VK_CONTROL, mods & MK_CONTROL, GetKeyState(VK_CONTROL) & 1);
}

void WindowHarness::Move(int x, int y, UINT mods)
{
    Hold(mods);
    AfxMouseInput(m_wnd, WM_MOUSEMOVE, m_buttons, POINT{x, y});
    Pump();
}

void WindowHarness::Button(UINT message, int x, int y, UINT mods)
{
    Hold(mods);
    AfxMouseInput(m_wnd, message, m_buttons, POINT{x, y});
    Pump();
}

static UINT DownMessage(UINT button)
{
    return button == MK_RBUTTON ? WM_RBUTTONDOWN : button == MK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
}

void WindowHarness::Press(int x, int y, UINT button, UINT mods)
{
    m_buttons |= button;
    Button(DownMessage(button), x, y, mods);
}

void WindowHarness::Release(int x, int y, UINT button, UINT mods)
{
    m_buttons &= ~button;
    Button(DownMessage(button) + 1, x, y, mods);
}

void WindowHarness::Click(int x, int y, UINT mods)
{
    Press(x, y, MK_LBUTTON, mods);
    Release(x, y, MK_LBUTTON, mods);
}

void WindowHarness::RightClick(int x, int y, UINT mods)
{
    Press(x, y, MK_RBUTTON, mods);
    Release(x, y, MK_RBUTTON, mods);
}

// Down, up, double click, up: what a double click delivers.
void WindowHarness::DoubleClick(int x, int y, UINT mods)
{
    Click(x, y, mods);
    m_buttons |= MK_LBUTTON;
    Button(WM_LBUTTONDBLCLK, x, y, mods);
    Release(x, y, MK_LBUTTON, mods);
}

void WindowHarness::Wheel(int x, int y, int delta, UINT mods)
{
    Hold(mods);
    AfxWheelInput(m_wnd, m_buttons, delta, POINT{x, y});
    Pump();
}

void WindowHarness::Key(UINT vk, bool down, UINT mods)
{
    Hold(mods);
    AfxKeyInput(m_wnd, vk, down, false);
    Pump();
}

// The character TranslateMessage makes of a key without modifiers.
static BYTE CharOfKey(UINT vk, bool shift)
{
    if (vk == VK_ESCAPE || vk == VK_RETURN || vk == VK_SPACE || vk == VK_BACK || vk == VK_TAB)
        return BYTE(vk);
    if (vk >= '0' && vk <= '9')
        return BYTE(vk);
    if (vk >= 'A' && vk <= 'Z')
        return BYTE(shift ? vk : vk + 32);
    return 0;
}

void WindowHarness::Tap(UINT vk, UINT mods)
{
    Hold(mods);
    AfxKeyInput(m_wnd, vk, true, false);
    if (const BYTE ch = (mods & MK_CONTROL) ? 0 : CharOfKey(vk, mods & MK_SHIFT))
        AfxCharInput(m_wnd, ch);
    AfxKeyInput(m_wnd, vk, false, false);
    Pump();
}

static UINT KeyOfChar(BYTE ch)
{
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))
        return ch;
    if (ch >= 'a' && ch <= 'z')
        return ch - 32u;
    switch (ch) {
    case ' ': return VK_SPACE;
    case '\r': return VK_RETURN;
    case 27: return VK_ESCAPE;
    case '\b': return VK_BACK;
    case '\t': return VK_TAB;
    case ',': return 0xBC;
    case '-': return 0xBD;
    case '.': return 0xBE;
    case '+': return 0xBB;
    default: return 0;
    }
}

void WindowHarness::Type(const char* text)
{
    for (const char* p = text; p && *p; ++p) {
        const BYTE ch = BYTE(*p);
        const UINT vk = KeyOfChar(ch);
        if (vk)
            AfxKeyInput(m_wnd, vk, true, false);
        AfxCharInput(m_wnd, ch);
        if (vk)
            AfxKeyInput(m_wnd, vk, false, false);
        Pump();
    }
}

void WindowHarness::Command(UINT nID)
{
    AfxDispatchInput(m_wnd, WM_COMMAND, nID, 0);
    Pump();
}

// Pumps, then lets go of the step's Shift and Ctrl.
void WindowHarness::Pump()
{
    AfxPumpMessages();
    Hold(0);
}

void WindowHarness::RepaintAll()
{
    m_wnd->Invalidate(FALSE);
    Pump();
}

QImage WindowHarness::Image() const
{
    RECT r;
    m_wnd->GetClientRect(&r);
    return m_wnd->ClientImage().copy(0, 0, r.right, r.bottom);
}
