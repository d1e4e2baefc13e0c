// Shared helpers for tests that draw: a Qt application for fonts and widgets, image
// comparison, and (with platform/wnd.h) a headless window driven by synthetic input.
//
// Other test folders compile the support source in with a one-line file of their own,
// e.g. tests/editor/platform_harness_support.cpp:  #include "tests/platform/harness_support.cpp"
#pragma once
#include "platform/ui_services.h"
#include "platform/wnd.h"

#include <QImage>

class QDialog;
class QWidget;
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The process's QApplication (offscreen under CTest), made on first call.
void EnsureQtApplication();
// Runs the Qt event loop until done() holds or timeoutMs have passed; whether it holds.
bool PumpQtUntil(const std::function<bool()>& done, int timeoutMs = 1000);
// Waits until w holds the keyboard focus (which only an active window gives), then delivers
// what the focus change queued: the dialogs set a field's selection a turn later.
bool WaitForFocus(QWidget& w, int timeoutMs = 30000);
// Asks w for a repaint and waits until it has painted: by then it is shown, laid out and
// scrolled where it was asked to be.
bool WaitForPaint(QWidget& w, int timeoutMs = 30000);
// Runs act on the modal window once it shows. The wait is measured in time, not in timer
// ticks (a loaded machine delays every tick): a window that has not come within timeoutMs
// fails the test, and one that comes later still is closed, so that nothing blocks.
void RunWhenModalWidgetShown(std::function<void(QWidget&)> act, int timeoutMs = 30000);
// The same for a dialog, once it is also the active window (before that a focus change
// sends no focus events and keys go elsewhere); a dialog that act leaves open fails the
// test and is closed.
void RunWhenModalShown(std::function<void(QDialog&)> act, int timeoutMs = 30000);

// A 32-bit image of the given size filled with one colour (0xRRGGBB) or with noise.
QImage SolidImage(int w, int h, uint32_t rgb);
QImage NoiseImage(int w, int h, uint32_t seed);

// Byte-for-byte equality of the pixels (alpha included); on a difference, the first
// differing pixel and the count, for the failure message.
bool SameImage(const QImage& a, const QImage& b, std::string* why = nullptr);

// Pixels of the image that differ from rgb.
int CountNot(const QImage& img, uint32_t rgb);
// Pixels of the image that equal rgb.
int CountOf(const QImage& img, uint32_t rgb);

// A window for tests: logs every message it is sent and paints through onDraw.
class CTestWnd : public CWnd {
public:
    struct Logged {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Logged> log;
    std::function<void(CDC&)> onDraw;             // WM_PAINT, after the background
    std::function<LRESULT(const Logged&)> onMessage;  // answers a message instead of the default when set and it returns nonzero
    // The logged messages with this id, in order.
    std::vector<Logged> Of(UINT message) const;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Drives a window headless: input at client points, the loop pumped after each step,
// and the client image read back. Shift and Ctrl in mods (MK_SHIFT, MK_CONTROL) are held
// for the step and let go after it. While it lives the UI services are scripted (Ui()): message boxes,
// dialogs, file prompts and popup menus are answered from the script and logged.
class WindowHarness {
public:
    // Its own visible, active, focused CTestWnd at screen (100, 100), painted once.
    WindowHarness(int width, int height);
    // An existing, created window.
    explicit WindowHarness(CWnd* wnd);

    CWnd& Window() { return *m_wnd; }
    CScriptedUi& Ui() { return m_ui; }
    CTestWnd* TestWindow() { return m_own.get(); }

    void Move(int x, int y, UINT mods = 0);
    void Press(int x, int y, UINT button = MK_LBUTTON, UINT mods = 0);
    void Release(int x, int y, UINT button = MK_LBUTTON, UINT mods = 0);
    void Click(int x, int y, UINT mods = 0);
    void RightClick(int x, int y, UINT mods = 0);
    void DoubleClick(int x, int y, UINT mods = 0);
    void Wheel(int x, int y, int delta, UINT mods = 0);
    void Key(UINT vk, bool down, UINT mods = 0);
    // Down, the character it translates to (if any), up.
    void Tap(UINT vk, UINT mods = 0);
    // Each byte as its key (when it has one) and WM_CHAR.
    void Type(const char* text);
    // A menu or tool-bar command: WM_COMMAND with the id, as input.
    void Command(UINT nID);
    void Pump();
    // Invalidates everything without erasing and paints.
    void RepaintAll();
    QImage Image() const;

private:
    void Hold(UINT mods);
    void Button(UINT message, int x, int y, UINT mods);

    CScriptedUi m_ui;
    std::unique_ptr<CTestWnd> m_own;
    CWnd* m_wnd;
    UINT m_buttons = 0;
};
