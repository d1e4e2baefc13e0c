#include "platform/messages.h"

#include "platform/cmdtarget.h"
#include "platform/winapp.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

struct QueuedMessage {
    MSG msg;
    AFX_PAYLOAD_DELETER pfnFree;
};

struct MessageQueue {
    std::deque<QueuedMessage> posted;
    std::deque<QueuedMessage> input;
    std::vector<CPaintClient*> paintClients;
    bool pumpScheduled = false;

    // Leaked on purpose: targets destroyed by other static destructors still drop their
    // messages here at exit.
    static MessageQueue& Get()
    {
        static MessageQueue* q = new MessageQueue;
        return *q;
    }
};

void FreePayloads(const std::vector<QueuedMessage>& dropped)
{
    for (const QueuedMessage& m : dropped)
        if (m.pfnFree)
            m.pfnFree(m.msg.lParam);
}

// Takes the queued messages matching pred off the queue; their payloads are the caller's.
template <class Pred>
std::vector<QueuedMessage> TakeMatching(std::deque<QueuedMessage>& q, Pred pred)
{
    std::vector<QueuedMessage> taken;
    for (auto it = q.begin(); it != q.end();) {
        if (pred(*it)) {
            taken.push_back(*it);
            it = q.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

bool TakeFront(std::deque<QueuedMessage>& q, MSG* out)
{
    if (q.empty())
        return false;
    *out = q.front().msg;
    q.pop_front();
    return true;
}

void Deliver(const MSG& m)
{
    if (m.target)
        m.target->WindowProc(m.message, m.wParam, m.lParam);
}

// Posted messages, oldest first, including those posted while draining.
bool DrainPosted()
{
    bool any = false;
    MSG m;
    while (TakeFront(MessageQueue::Get().posted, &m)) {
        Deliver(m);
        any = true;
    }
    return any;
}

// The posted messages, or else the oldest queued input message; false when both are empty.
bool DeliverQueued()
{
    if (DrainPosted())
        return true;
    MSG m;
    if (!TakeFront(MessageQueue::Get().input, &m))
        return false;
    Deliver(m);
    return true;
}

bool IsRegistered(CPaintClient* c)
{
    const auto& v = MessageQueue::Get().paintClients;
    return std::find(v.begin(), v.end(), c) != v.end();
}

// One WM_PAINT to the first client with an invalid region not yet painted in this pass.
bool PaintOne(std::vector<CPaintClient*>& paintedThisPass)
{
    const std::vector<CPaintClient*> clients = MessageQueue::Get().paintClients;
    for (CPaintClient* c : clients) {
        if (!IsRegistered(c) || !c->HasInvalidRegion())
            continue;
        if (std::find(paintedThisPass.begin(), paintedThisPass.end(), c) != paintedThisPass.end())
            continue;
        paintedThisPass.push_back(c);
        c->DeliverPaint();
        return true;
    }
    return false;
}

bool QueueEmpty()
{
    const MessageQueue& q = MessageQueue::Get();
    return q.posted.empty() && q.input.empty();
}

}  // namespace

LRESULT SendMessage(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam)
{
    return pTarget ? pTarget->WindowProc(message, wParam, lParam) : 0;
}

BOOL PostMessage(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam,
                 AFX_PAYLOAD_DELETER pfnFreePayload)
{
    if (!pTarget) {
        if (pfnFreePayload)
            pfnFreePayload(lParam);
        return FALSE;
    }
    MessageQueue::Get().posted.push_back({MSG{pTarget, message, wParam, lParam}, pfnFreePayload});
    AfxRequestPump();
    return TRUE;
}

BOOL PeekMessage(MSG* pMsg, CCmdTarget* pTarget, UINT wMsgFilterMin, UINT wMsgFilterMax,
                 UINT wRemoveMsg)
{
    const bool anyId = wMsgFilterMin == 0 && wMsgFilterMax == 0;
    auto matches = [&](const QueuedMessage& m) {
        return (!pTarget || m.msg.target == pTarget) &&
               (anyId || (m.msg.message >= wMsgFilterMin && m.msg.message <= wMsgFilterMax));
    };
    MessageQueue& q = MessageQueue::Get();
    for (std::deque<QueuedMessage>* d : {&q.posted, &q.input}) {
        auto it = std::find_if(d->begin(), d->end(), matches);
        if (it == d->end())
            continue;
        if (pMsg)
            *pMsg = it->msg;
        if (wRemoveMsg & PM_REMOVE)
            d->erase(it);
        return TRUE;
    }
    return FALSE;
}

void AfxRegisterPaintClient(CPaintClient* pClient)
{
    if (pClient && !IsRegistered(pClient))
        MessageQueue::Get().paintClients.push_back(pClient);
}

void AfxUnregisterPaintClient(CPaintClient* pClient)
{
    auto& v = MessageQueue::Get().paintClients;
    v.erase(std::remove(v.begin(), v.end(), pClient), v.end());
}

LRESULT AfxDispatchInput(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Input queued earlier keeps its place ahead of this one.
    while (DeliverQueued()) {
    }
    const LRESULT result = SendMessage(pTarget, message, wParam, lParam);
    AfxRequestPump();
    return result;
}

void AfxQueueInput(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pTarget)
        return;
    MessageQueue::Get().input.push_back({MSG{pTarget, message, wParam, lParam}, nullptr});
    AfxRequestPump();
}

void AfxPumpMessages()
{
    std::vector<CPaintClient*> paintedThisPass;
    LONG idleCount = 0;
    for (;;) {
        if (DeliverQueued()) {
            paintedThisPass.clear();
            idleCount = 0;
            continue;
        }
        if (PaintOne(paintedThisPass))
            continue;
        CWinApp* pApp = AfxGetApp();
        if (pApp && pApp->OnIdle(idleCount++))
            continue;
        // Idle work is done; leave unless it produced messages or paints of its own.
        if (QueueEmpty() && !PaintOne(paintedThisPass))
            return;
        idleCount = 0;
    }
}

void AfxRequestPump()
{
    MessageQueue& q = MessageQueue::Get();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || q.pumpScheduled)
        return;
    q.pumpScheduled = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            MessageQueue::Get().pumpScheduled = false;
            AfxPumpMessages();
        },
        Qt::QueuedConnection);
}

void AfxClearMessageQueue()
{
    MessageQueue& q = MessageQueue::Get();
    auto all = [](const QueuedMessage&) { return true; };
    std::vector<QueuedMessage> dropped = TakeMatching(q.posted, all);
    TakeMatching(q.input, all);
    FreePayloads(dropped);
}

void AfxDropMessagesFor(const CCmdTarget* pTarget)
{
    MessageQueue& q = MessageQueue::Get();
    auto forTarget = [pTarget](const QueuedMessage& m) { return m.msg.target == pTarget; };
    std::vector<QueuedMessage> dropped = TakeMatching(q.posted, forTarget);
    TakeMatching(q.input, forTarget);
    FreePayloads(dropped);
}
