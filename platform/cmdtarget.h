// The framework's root classes: CObject with run-time class records (type tests and
// creation by class) and CCmdTarget with message maps and command dispatch.
//
// Message maps read like the framework's:
//
//   class CMyView : public CView {
//       void OnDrawLine();
//       void OnUpdateDrawLine(CCmdUI* pCmdUI);
//       void OnSnap(UINT nID);
//       LRESULT OnEndTask(WPARAM wParam, LPARAM lParam);
//       DECLARE_MESSAGE_MAP()
//   };
//
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_COMMAND(32770, OnDrawLine)
//       ON_UPDATE_COMMAND_UI(32770, OnUpdateDrawLine)
//       ON_COMMAND_RANGE(32800, 32806, OnSnap)
//       ON_MESSAGE(WM_END_TASK, OnEndTask)
//   END_MESSAGE_MAP()
//
// Window classes add their own entry macros (ON_WM_PAINT and the like) on top of
// AFX_MSG_ENTRY, whose body sees pTarget (already a ThisClass*), nID, wParam, lParam and
// pExtra and returns an LRESULT.
#pragma once
#include "platform/windef.h"

class CObject;
class CCmdTarget;
class CCmdUI;

// ---------------------------------------------------------------------------------------
// Run-time class records

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();  // null when the class is not dynamically creatable

    // A new object of this class, or null when the class cannot be created by class.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The registered class of that name (classes register as their records are built).
    static const CRuntimeClass* FromName(const char* lpszClassName);
};

// Links a record into the by-name registry; one static instance per IMPLEMENT_ macro.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(const CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                   \
public:                                                               \
    static const CRuntimeClass class##class_name;                     \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                 \
    DECLARE_DYNAMIC(class_name)                                       \
    static CObject* CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew) \
    const CRuntimeClass class_name::class##class_name = {             \
        #class_name, RUNTIME_CLASS(base_class_name), pfnNew};         \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name)); \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
    CObject* class_name::CreateObject() { return new class_name; }    \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

class CObject {
public:
    virtual ~CObject();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// ---------------------------------------------------------------------------------------
// Message maps

// Notification codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Filled by OnCmdMsg when a caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

typedef LRESULT (*AFX_PMSGCALL)(CCmdTarget* pTarget, UINT nID, WPARAM wParam, LPARAM lParam,
                                void* pExtra);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message; WM_COMMAND for commands and their update handlers
    int nCode;      // CN_COMMAND or CN_UPDATE_COMMAND_UI for WM_COMMAND entries
    UINT nID;       // first command id (0 for window messages)
    UINT nLastID;   // last command id of a range
    AFX_PMSGCALL pfn;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                         \
protected:                                                            \
    static const AFX_MSGMAP* GetThisMessageMap();                     \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                   \
    {                                                                 \
        typedef theClass ThisClass;                                   \
        typedef baseClass TheBaseClass;                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                             \
            {0, 0, 0, 0, nullptr}};                                   \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, _messageEntries}; \
        return &messageMap;                                           \
    }

// One table entry whose handler body is the variadic tail.
#define AFX_MSG_ENTRY(message, code, id, lastId, ...)                 \
    {(message), (code), UINT(id), UINT(lastId),                       \
     [](CCmdTarget* pBase, UINT nID, WPARAM wParam, LPARAM lParam, void* pExtra) -> LRESULT { \
         ThisClass* pTarget = static_cast<ThisClass*>(pBase);         \
         (void)pTarget; (void)nID; (void)wParam; (void)lParam; (void)pExtra; \
         __VA_ARGS__                                                  \
     }},

// void memberFxn()
#define ON_COMMAND(id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, pTarget->memberFxn(); return 0;)
// void memberFxn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, pTarget->memberFxn(nID); return 0;)
// void memberFxn(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, \
                  pTarget->memberFxn(static_cast<CCmdUI*>(pExtra)); return 0;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, \
                  pTarget->memberFxn(static_cast<CCmdUI*>(pExtra)); return 0;)
// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, 0, 0, 0, return pTarget->memberFxn(wParam, lParam);)

// ---------------------------------------------------------------------------------------
// Command targets

// The message being handled, as GetCurrentMessage reports it.
struct MSG {
    CCmdTarget* target;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Messages still queued for this target are dropped (payloads freed).
    ~CCmdTarget() override;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Offers a command (CN_COMMAND) or its update (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI)
    // to this target's map. Classes that route further (view, frame) override this.
    // With pHandlerInfo the handler is only looked for, not called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Entry point of every message (SendMessage and the queue call it). Records the
    // current message, then OnWndMsg, falling back to DefWindowProc.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The map lookup for a window message; WM_COMMAND goes to OnCommand. TRUE when handled.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: the low word of wParam is the command id; routes through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Unhandled messages; returns 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Convenience forms of the queue API with this target as receiver.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                     void (*pfnFreePayload)(LPARAM) = nullptr);

    // The message being handled on this thread, or an all-zero MSG outside any handler.
    static const MSG* GetCurrentMessage();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The handler of (message, code, id) in this target's maps, most derived first.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, int nCode, UINT nID) const;
};

// Command routing of the document/view framework. A view offers a command to itself,
// then to its document; a frame offers it to its active view (and so the document),
// then to itself, then to the application. View and frame classes call these from
// their OnCmdMsg overrides; the frame passes itself as pFrame and is asked through its
// own maps only, so the route cannot loop back into the override.
BOOL AfxRouteViewCmdMsg(CCmdTarget* pView, CCmdTarget* pDocument, UINT nID, int nCode,
                        void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
BOOL AfxRouteFrameCmdMsg(CCmdTarget* pActiveView, CCmdTarget* pFrame, UINT nID, int nCode,
                         void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

// Needed by AFX_MSG_ENTRY users: WM_COMMAND is defined with the other ids.
#include "platform/messages.h"
