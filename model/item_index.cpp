#include "model/item_index.h"

#include <cstdint>
#include <cstdlib>

namespace {

const void* const kErased = reinterpret_cast<const void*>(uintptr_t(1));

size_t Hash(const void* item)
{
    // Heap addresses share their low bits; a multiplicative mix spreads them.
    return size_t((uintptr_t(item) >> 4) * 0x9E3779B97F4A7C15ull >> 16);
}

}  // namespace

CItemIndex::~CItemIndex()
{
    std::free(m_slots);
}

size_t CItemIndex::SlotOf(const void* item) const
{
    size_t i = Hash(item) & (m_capacity - 1);
    while (m_slots[i].item && m_slots[i].item != item)
        i = (i + 1) & (m_capacity - 1);
    return i;
}

GeoListNode* CItemIndex::Find(const void* item) const
{
    if (!m_capacity || !item || item == kErased)
        return nullptr;
    const Slot& s = m_slots[SlotOf(item)];
    return s.item == item ? s.node : nullptr;
}

int CItemIndex::Grow()
{
    size_t live = 0;
    for (size_t i = 0; i < m_capacity; i++)
        live += m_slots[i].item && m_slots[i].item != kErased;
    size_t capacity = 64;
    while (capacity < live * 4)
        capacity *= 2;
    Slot* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (!slots)
        return 0;
    Slot* old = m_slots;
    size_t oldCapacity = m_capacity;
    m_slots = slots;
    m_capacity = capacity;
    m_used = live;
    for (size_t i = 0; i < oldCapacity; i++)
        if (old[i].item && old[i].item != kErased)
            m_slots[SlotOf(old[i].item)] = old[i];
    std::free(old);
    return 1;
}

int CItemIndex::Insert(const void* item, GeoListNode* node)
{
    if (!item || item == kErased)
        return 0;
    if ((m_used + 1) * 4 > m_capacity * 3 && !Grow())
        return 0;
    // An erased slot on the way is not reused, so that the item stands once in its chain.
    Slot& s = m_slots[SlotOf(item)];
    if (!s.item)
        m_used++;
    s.item = item;
    s.node = node;
    return 1;
}

void CItemIndex::Erase(const void* item)
{
    if (!m_capacity || !item || item == kErased)
        return;
    Slot& s = m_slots[SlotOf(item)];
    if (s.item == item)
        s.item = kErased;
}
