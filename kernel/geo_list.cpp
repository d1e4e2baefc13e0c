#include "kernel/geo_list.h"

#include "kernel/geo_mem.h"

#include <assert.h>

namespace {

GeoListNode* LstNodeAlloc(void* item)
{
    GeoListNode* n = static_cast<GeoListNode*>(MemAlloc(sizeof(GeoListNode)));
    if (n) {
        n->prev = nullptr;
        n->next = nullptr;
        n->item = item;
    }
    return n;
}

void LstNodeFree(GeoListNode* node)
{
    MemFree(node);
}

void LstFreeHeader(GeoList* list)
{
    MemFree(list);
}

// A cheap membership check for debug builds: the ends of a node agree with the list's
// ends (a full walk would make every insert and removal linear).
[[maybe_unused]] bool LstEndsAgree(const GeoList* list, const GeoListNode* node)
{
    return (node->prev != nullptr || node == list->first) && (node->next != nullptr || node == list->last);
}

// Unlinks the last count - keep nodes (those appended by a failed bulk operation).
void LstTrimTo(GeoList* list, int keep)
{
    while (list->count > keep)
        LstRemoveTail(list);
}

}  // namespace

GeoList* LstCreate(void)
{
    GeoList* list = static_cast<GeoList*>(MemAlloc(sizeof(GeoList)));
    if (list) {
        list->first = nullptr;
        list->last = nullptr;
        list->count = 0;
    }
    return list;
}

GeoListNode* LstHead(const GeoList* list)
{
    return list ? list->first : nullptr;
}

GeoListNode* LstHead(const GeoListNode* node)
{
    return node ? node->prev : nullptr;
}

GeoListNode* LstTail(const GeoList* list)
{
    return list ? list->last : nullptr;
}

GeoListNode* LstTail(const GeoListNode* node)
{
    return node ? node->next : nullptr;
}

void* LstData(const GeoListNode* node)
{
    return node ? node->item : nullptr;
}

void* LstFirstData(const GeoList* list)
{
    return list && list->first ? list->first->item : nullptr;
}

void* LstLastData(const GeoList* list)
{
    return list && list->last ? list->last->item : nullptr;
}

GeoListNode* LstNextWrap(const GeoListNode* node, const GeoList* list)
{
    if (!node)
        return nullptr;
    if (node->next)
        return node->next;
    return list ? list->first : nullptr;
}

GeoListNode* LstAppend(GeoList* list, void* item)
{
    return list ? LstInsertAfter(list, list->last, item) : nullptr;
}

GeoListNode* LstInsertAfter(GeoList* list, GeoListNode* node, void* item)
{
    if (!list)
        return nullptr;
    GeoListNode* n = LstNodeAlloc(item);
    if (!n)
        return nullptr;
    if (node) {
        assert(LstEndsAgree(list, node));
        n->prev = node;
        n->next = node->next;
        if (node->next)
            node->next->prev = n;
        else
            list->last = n;
        node->next = n;
    } else {
        n->next = list->first;
        if (list->first)
            list->first->prev = n;
        else
            list->last = n;
        list->first = n;
    }
    ++list->count;
    return n;
}

void LstRemoveHead(GeoList* list)
{
    if (!list || !list->first)
        return;
    GeoListNode* n = list->first;
    list->first = n->next;
    if (list->first)
        list->first->prev = nullptr;
    else
        list->last = nullptr;
    --list->count;
    LstNodeFree(n);
}

void LstRemoveTail(GeoList* list)
{
    if (!list || !list->last)
        return;
    GeoListNode* n = list->last;
    list->last = n->prev;
    if (list->last)
        list->last->next = nullptr;
    else
        list->first = nullptr;
    --list->count;
    LstNodeFree(n);
}

void LstRemoveNode(GeoList* list, GeoListNode* node)
{
    if (!list || !node)
        return;
    assert(LstEndsAgree(list, node));
    if (node == list->first) {
        LstRemoveHead(list);
    } else if (node == list->last) {
        LstRemoveTail(list);
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
        --list->count;
        LstNodeFree(node);
    }
}

void LstMoveToFront(GeoList* list, GeoListNode* node)
{
    if (!list || !node || node == list->first)
        return;
    assert(LstEndsAgree(list, node));
    node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        list->last = node->prev;
    node->prev = nullptr;
    node->next = list->first;
    list->first->prev = node;
    list->first = node;
}

GeoListNode* LstFind(const GeoList* list, const void* item)
{
    for (GeoListNode* n = LstHead(list); n; n = n->next) {
        if (n->item == item)
            return n;
    }
    return nullptr;
}

void LstForEach(const GeoList* list, LstItemFn fn)
{
    if (!fn)
        return;
    GeoListNode* n = LstHead(list);
    while (n) {
        GeoListNode* next = n->next;
        // Long lists are spread over memory: the next node is fetched while fn works.
        if (next)
            __builtin_prefetch(next);
        fn(n->item);
        n = next;
    }
}

GeoList* LstAppendAll(const GeoList* source, GeoList* target)
{
    if (!source)
        return nullptr;
    GeoList* out = target ? target : LstCreate();
    if (!out)
        return nullptr;
    const int keep = out->count;
    for (GeoListNode* n = source->first; n; n = n->next) {
        if (!LstAppend(out, n->item)) {
            LstTrimTo(out, keep);
            if (!target)
                LstDestroy(out);
            return nullptr;
        }
    }
    return out;
}

GeoList* LstJoin(GeoList* a, GeoList* b)
{
    if (!a || !b || !b->first)
        return a;
    assert(a != b);
    if (a->last) {
        a->last->next = b->first;
        b->first->prev = a->last;
    } else {
        a->first = b->first;
    }
    a->last = b->last;
    a->count += b->count;
    b->first = nullptr;
    b->last = nullptr;
    b->count = 0;
    return a;
}

GeoList* LstDuplicate(const GeoList* list)
{
    return LstAppendAll(list, nullptr);
}

GeoList* LstMap(const GeoList* list, LstMapFn fn)
{
    if (!list || !fn)
        return nullptr;
    GeoList* out = LstCreate();
    if (!out)
        return nullptr;
    for (GeoListNode* n = list->first; n; n = n->next) {
        if (!LstAppend(out, fn(n->item))) {
            LstDestroy(out);
            return nullptr;
        }
    }
    return out;
}

GeoList* LstSort(GeoList* list, LstOrderFn inOrder)
{
    if (!list || !inOrder || list->count < 2)
        return list;
    for (int pass = 0; pass < list->count - 1; ++pass) {
        bool swapped = false;
        for (GeoListNode* n = list->first; n->next; n = n->next) {
            if (!inOrder(n->item, n->next->item)) {
                void* t = n->item;
                n->item = n->next->item;
                n->next->item = t;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    return list;
}

GeoList* LstClear(GeoList* list)
{
    if (list) {
        while (list->first)
            LstRemoveHead(list);
    }
    return nullptr;
}

void LstDestroy(GeoList* list)
{
    if (!list)
        return;
    LstClear(list);
    LstFreeHeader(list);
}

void LstDestroyWith(GeoList* list, LstItemFn release)
{
    if (!list)
        return;
    // One walk releasing each item and then its node: a long list does not stay in the
    // cache for a second walk. The list is emptied first, so a release finds no node of it.
    GeoListNode* n = list->first;
    list->first = list->last = nullptr;
    list->count = 0;
    while (n) {
        GeoListNode* next = n->next;
        if (next)
            __builtin_prefetch(next);
        if (release)
            release(n->item);
        LstNodeFree(n);
        n = next;
    }
    LstFreeHeader(list);
}
