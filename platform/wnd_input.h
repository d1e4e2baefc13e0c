// Input: the cursor position and keyboard state the program reads, the cursor shape,
// and the one road by which mouse and key input becomes WM_* messages (taken by the Qt
// widget and by the test harness alike).
#pragma once
#include "platform/wnd.h"

class QCursor;

// The cursor's screen position, as the last input left it (tests set it directly).
BOOL GetCursorPos(POINT* p);
BOOL SetCursorPos(int x, int y);
// The deepest visible window whose client area holds the screen point, or null.
CWnd* WindowFromPoint(POINT p);

// System metrics: borders, the primary screen's size, double-byte support (none).
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_DBCSENABLED = 42;
int GetSystemMetrics(int index);

// Keyboard state: bit 0x8000 while the key is down, bit 1 toggled by each press.
short GetKeyState(int vk);
void AfxSetKeyState(int vk, bool down, bool toggled);
BOOL ReleaseCapture();

// Cursor shapes: a resource of type "Cursor" (an image, hot spot at its centre) or a
// standard one.
typedef const QCursor* HCURSOR;
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
HCURSOR LoadCursor(UINT nID);
HCURSOR LoadStandardCursor(UINT idc);
// Shows on the window under the cursor; returns the previous shape.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Mouse input at a client point of pWnd. The cursor moves there; the message goes to the
// capture window, else to the window under the cursor (none: dropped), after
// WM_SETCURSOR and, for a press on an inactive top-level window, WM_MOUSEACTIVATE
// (whose "eat" answers drop the press). The Shift and Ctrl flags follow the key state.
void AfxMouseInput(CWnd* pWnd, UINT message, UINT nButtons, POINT client);
// Wheel input: delta in 120ths of a notch, lParam the screen position.
void AfxWheelInput(CWnd* pWnd, UINT nButtons, int delta, POINT client);
// A key going down or up, to the focus window (else pWnd): WM_KEYDOWN/UP, or the SYS
// forms with Alt held. The key state follows.
void AfxKeyInput(CWnd* pWnd, UINT vk, bool down, bool autoRepeat);
// A translated character (a Windows-1252 byte) as WM_CHAR to the focus window (else pWnd).
void AfxCharInput(CWnd* pWnd, BYTE ch);
