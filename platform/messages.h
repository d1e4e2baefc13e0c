// Window message ids and the message queue.
//
// SendMessage calls the receiver at once. PostMessage appends to the queue; the queue is
// drained before the next input message is delivered (the window layer hands Qt input to
// AfxDispatchInput, which drains first). Once the queue is empty, WM_PAINT goes to every
// registered paint client that has an invalid region, and then the application's idle
// processing runs (CWinApp::OnIdle with counts 0, 1, ... until it returns FALSE).
//
// Payloads: a posted lParam that the receiver owns on delivery may come with a deleter;
// when the message is dropped without delivery (its target destroyed, the queue cleared
// at exit) the deleter frees the payload. A delivered message never calls the deleter.
#pragma once
#include "platform/windef.h"

class CCmdTarget;
struct MSG;

// ---------------------------------------------------------------------------------------
// Standard window messages
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_SIZEPARENT = 0x0361;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_USER = 0x0400;

// Mouse-message key flags (wParam of mouse messages).
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Virtual-key codes.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F12
constexpr UINT VK_F12 = 0x7B;

// ---------------------------------------------------------------------------------------
// The program's private messages (numbers fixed by the program's window protocol)
constexpr UINT WM_ZOOM_RECT = 5024;
constexpr UINT WM_PAN_VIEW = 5026;
constexpr UINT WM_END_TASK = 5027;
constexpr UINT WM_TASK_PROMPT = 5028;
constexpr UINT WM_GRID_CHANGED = 5029;
constexpr UINT WM_TASK_POINT = 5030;
constexpr UINT WM_SET_TASK = 5032;
constexpr UINT WM_PUSH_TASK = 5033;
constexpr UINT WM_STATUS_TEXT = 5034;
constexpr UINT WM_DEACTIVATE_TASK = 5036;
constexpr UINT WM_SET_HOVER_WINDOW = 5037;
constexpr UINT WM_ADD_UNDO = 5038;
constexpr UINT WM_SET_BASE_POINT = 5039;
constexpr UINT WM_VIEW_SETTINGS = 5040;
constexpr UINT WM_LAYER_NOTIFY = 5041;
constexpr UINT WM_ZOOM_EXTENTS = 5042;
constexpr UINT WM_REDRAW_VIEW = 5044;
// A message posted for one task of the view, delivered only while that task is current.
constexpr UINT WM_TASK_POSTED = 5045;
constexpr UINT WM_STOCK_CHANGED = 5224;

// ---------------------------------------------------------------------------------------
// Parts of WPARAM/LPARAM
constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(MAKELONG(lo, hi)); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(MAKELONG(lo, hi)); }

// ---------------------------------------------------------------------------------------
// Sending and posting

typedef void (*AFX_PAYLOAD_DELETER)(LPARAM lParam);

// Calls the receiver's WindowProc at once and returns its result (0 for a null target).
LRESULT SendMessage(CCmdTarget* pTarget, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message. FALSE (and the payload freed) for a null target.
BOOL PostMessage(CCmdTarget* pTarget, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                 AFX_PAYLOAD_DELETER pfnFreePayload = nullptr);

// PeekMessage flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Looks for a queued message (posted or queued input) for pTarget (null: any target) whose
// id lies in [wMsgFilterMin, wMsgFilterMax] (both 0: any id), oldest first. Copies it to
// *pMsg and, with PM_REMOVE, takes it off the queue (the caller then owns its payload).
BOOL PeekMessage(MSG* pMsg, CCmdTarget* pTarget, UINT wMsgFilterMin, UINT wMsgFilterMax,
                 UINT wRemoveMsg);

// ---------------------------------------------------------------------------------------
// The loop

// A window that can be painted by the loop. The window layer registers each window while
// it exists; the loop asks it for WM_PAINT once the queue is empty.
class CPaintClient {
public:
    virtual BOOL HasInvalidRegion() const = 0;
    // Deliver WM_PAINT; the handler validates the region (a client that stays invalid
    // after this is not painted again in the same pass).
    virtual void DeliverPaint() = 0;

protected:
    ~CPaintClient() = default;
};
void AfxRegisterPaintClient(CPaintClient* pClient);
void AfxUnregisterPaintClient(CPaintClient* pClient);

// Input from the window system: drains the queue first (posted messages, then input
// queued earlier), then sends the input message.
LRESULT AfxDispatchInput(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam);
// Input kept in the queue behind the posted messages (test harness, and input that
// arrives while the program is busy); PeekMessage sees it.
void AfxQueueInput(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the loop until nothing is left to do: posted messages, then queued input (the
// posted messages drained before each), then paints, then idle processing.
void AfxPumpMessages();
// With a Qt application running, schedules AfxPumpMessages on its event loop (once per
// turn); PostMessage and invalidation call this. Without one, does nothing.
void AfxRequestPump();

// Drops every queued message, freeing the payloads that have deleters (at exit).
void AfxClearMessageQueue();
// Drops the messages queued for one target (its destructor calls this).
void AfxDropMessagesFor(const CCmdTarget* pTarget);
