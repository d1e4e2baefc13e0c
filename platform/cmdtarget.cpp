/*
 * Finds classes by name, searches message maps, dispatches messages and routes commands through
 * views, documents, frames and the application. A message enters at WindowProc, which records it
 * and calls OnWndMsg. WM_COMMAND then goes through OnCommand to OnCmdMsg, while other messages are
 * looked up directly with FindMessageEntry. What no map handles falls to DefWindowProc. The class
 * registry and the stack of current messages are the shared state.
 */
#include "platform/cmdtarget.h"

#include "platform/winapp.h"

#include <cstring>
#include <vector>

namespace {

// Registered class records, in registration order. Function-local so that records built
// by static initialisers in any order find it constructed.
std::vector<const CRuntimeClass*>& ClassRegistry()
{
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

// The messages being handled, innermost last (handlers send messages of their own).
std::vector<MSG>& CurrentMessages()
{
    static std::vector<MSG> stack;
    return stack;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Run-time classes

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at this record, so a class counts as derived from itself. A null pBaseClass
    // gives FALSE, since the loop ends before comparing null.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    // Searches in registration order, so of two classes with one name the first registered is
    // found.
    for (const CRuntimeClass* p : ClassRegistry())
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* pNewClass)
{
    ClassRegistry().push_back(pNewClass);
}

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// ---------------------------------------------------------------------------------------
// Command targets

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of every map chain: an empty table and a null base function, which ends the walk in
    // FindMessageEntry.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

CCmdTarget::~CCmdTarget()
{
    // The derived parts are already destroyed here, so a message delivered later would reach a
    // dead object.
    AfxDropMessagesFor(this);
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, int nCode, UINT nID) const
{
    // Goes from the most derived map to the root, so a derived entry hides a base entry for the
    // same message. Within one table the first match wins.
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != message)
                continue;
            if (message != WM_COMMAND)
                return e;
            // Both ends of the range count: an entry for 32800 to 32806 takes 32806 but not 32807.
            if (e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, nCode, nID);
    if (!e)
        return FALSE;
    // Query mode: the target is reported and the handler stays uncalled, which CCmdUI::DoUpdate
    // relies on.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    e->pfn(this, nID, 0, 0, pExtra);
    return TRUE;
}

BOOL CCmdTarget::OnCommand(WPARAM wParam, LPARAM)
{
    // A wParam of 0x00018002 gives command 0x8002 (32770); the high word is dropped.
    return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr);
}

BOOL CCmdTarget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands leave through virtual calls, so an OnCmdMsg override that routes further also sees
    // them.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    if (!e)
        return FALSE;
    *pResult = e->pfn(this, 0, wParam, lParam, nullptr);
    return TRUE;
}

LRESULT CCmdTarget::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

LRESULT CCmdTarget::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Popped by index, not by reference: a handler's own messages grow the stack.
    std::vector<MSG>& stack = CurrentMessages();
    stack.push_back(MSG{this, message, wParam, lParam});
    // The destructor pops even when a handler throws. If the handler of A sends B, A is the
    // current message again once B returns.
    struct Pop {
        std::vector<MSG>& s;
        ~Pop() { s.pop_back(); }
    } pop{stack};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

const MSG* CCmdTarget::GetCurrentMessage()
{
    static const MSG none = {nullptr, 0, 0, 0};
    const std::vector<MSG>& stack = CurrentMessages();
    // The pointer leads into the vector and holds only until the next push or pop, so a handler
    // that sends messages should copy the MSG first.
    return stack.empty() ? &none : &stack.back();
}

LRESULT CCmdTarget::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(this, message, wParam, lParam);
}

BOOL CCmdTarget::PostMessage(UINT message, WPARAM wParam, LPARAM lParam,
                             void (*pfnFreePayload)(LPARAM))
{
    return ::PostMessage(this, message, wParam, lParam, pfnFreePayload);
}

// ---------------------------------------------------------------------------------------
// Routing

BOOL AfxRouteViewCmdMsg(CCmdTarget* pView, CCmdTarget* pDocument, UINT nID, int nCode,
                        void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The qualified call bypasses the view's override; a virtual call would re-enter an override
    // that calls this function.
    if (pView && pView->CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return pDocument && pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL AfxRouteFrameCmdMsg(CCmdTarget* pActiveView, CCmdTarget* pFrame, UINT nID, int nCode,
                         void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // This call is virtual on purpose: the view's override brings in its document.
    if (pActiveView && pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (pFrame && pFrame->CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CCmdTarget* pApp = AfxGetApp();
    // An application passed as pFrame was already asked above and is not asked twice.
    return pApp && pApp != pFrame && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
