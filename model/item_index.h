// The database's index from item pointers to their nodes in its item list: membership and
// removal in constant time, also asked of pointers to items already destroyed (the pointer
// is only compared). Open addressing in one flat table, so that adding an item allocates
// nothing most of the time.
#pragma once

#include <cstddef>

struct GeoListNode;

class CItemIndex {
public:
    CItemIndex() = default;
    ~CItemIndex();
    CItemIndex(const CItemIndex&) = delete;
    CItemIndex& operator=(const CItemIndex&) = delete;

    // The item's node, null when the item is not indexed.
    GeoListNode* Find(const void* item) const;
    // 0 when memory ran out (the index is left as it was).
    int Insert(const void* item, GeoListNode* node);
    void Erase(const void* item);

private:
    struct Slot {
        const void* item;  // null: never used; kErased: used, now free
        GeoListNode* node;
    };
    size_t SlotOf(const void* item) const;
    int Grow();

    Slot* m_slots = nullptr;
    size_t m_capacity = 0;  // a power of two
    size_t m_used = 0;      // slots holding an item or marked erased
};
