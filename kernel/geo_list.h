// The one list type of the system: a doubly linked list of untyped item pointers.
// A list never owns its items; LstDestroyWith takes the release function for them.
// Walk: for (GeoListNode* n = LstHead(list); n; n = LstTail(n)) use LstData(n).
#pragma once

struct GeoListNode {
    GeoListNode* prev;
    GeoListNode* next;
    void* item;
};

struct GeoList {
    GeoListNode* first;
    GeoListNode* last;
    int count;
};

typedef void (*LstItemFn)(void* item);
typedef void* (*LstMapFn)(void* item);
// Returns nonzero when (earlier, later) may stay in that order.
typedef int (*LstOrderFn)(void* earlier, void* later);

// New empty list, or null when memory is exhausted.
GeoList* LstCreate(void);

// On a list: its first / last node. On a node: the previous / next node. NULL-safe.
GeoListNode* LstHead(const GeoList* list);
GeoListNode* LstHead(const GeoListNode* node);
GeoListNode* LstTail(const GeoList* list);
GeoListNode* LstTail(const GeoListNode* node);

void* LstData(const GeoListNode* node);
void* LstFirstData(const GeoList* list);
void* LstLastData(const GeoList* list);
// The next node, or the first node of the list after its last (circular walk).
GeoListNode* LstNextWrap(const GeoListNode* node, const GeoList* list);

// Appends a node; null (list unchanged) when the node cannot be allocated.
GeoListNode* LstAppend(GeoList* list, void* item);
// Inserts after node, or at the front when node is null; null when out of memory.
GeoListNode* LstInsertAfter(GeoList* list, GeoListNode* node, void* item);
// Unlink and free the first / last node (not its item); nothing on an empty list.
void LstRemoveHead(GeoList* list);
void LstRemoveTail(GeoList* list);
// NULL-safe. The node must belong to the list.
void LstRemoveNode(GeoList* list, GeoListNode* node);
// Relinks the node as the first node. The node must belong to the list.
void LstMoveToFront(GeoList* list, GeoListNode* node);
// First node holding exactly this item pointer, else null.
GeoListNode* LstFind(const GeoList* list, const void* item);
// Calls fn on every item from first to last. The next node is read before each call, so
// fn may remove (and free) the node of its own item. NULL-safe.
void LstForEach(const GeoList* list, LstItemFn fn);

// Appends every item of source to target, creating target when it is null; returns target.
// A null source returns null. Out of memory: target as it was (or none made), null.
GeoList* LstAppendAll(const GeoList* source, GeoList* target);
// Moves all nodes of b to the end of a in O(1); b stays allocated and empty. Returns a.
// a and b must be different lists.
GeoList* LstJoin(GeoList* a, GeoList* b);
// New list with the same item pointers in order; null when out of memory or list is null.
GeoList* LstDuplicate(const GeoList* list);
// New list of fn(item) for each item in order (null results included). NULL-safe.
GeoList* LstMap(const GeoList* list, LstMapFn fn);
// Stable bubble sort of the item pointers (nodes stay); returns the list.
GeoList* LstSort(GeoList* list, LstOrderFn inOrder);
// Frees every node (not the items) and resets the header; returns null.
GeoList* LstClear(GeoList* list);
// NULL-safe: clears the list and frees the header.
void LstDestroy(GeoList* list);
// NULL-safe: release(item) on every item from first to last, then LstDestroy.
void LstDestroyWith(GeoList* list, LstItemFn release);
