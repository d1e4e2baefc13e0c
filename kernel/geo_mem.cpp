#include "kernel/geo_mem.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

long s_live = 0;
long s_calls = 0;
long s_failAt = 0;

// Counts the request and says whether the test hook wants it to fail.
bool MemRequestFails()
{
    ++s_calls;
    if (s_failAt > 0 && --s_failAt == 0)
        return true;
    return false;
}

size_t MemRealSize(size_t bytes)
{
    return bytes == 0 ? 32 : bytes;
}

// Small records (list nodes, toolpath elements, curves) come from slabs of one size each:
// a job makes and frees millions of them, which fragments the general heap until walking
// them is a cache miss per record; records made one after another from a slab stay in
// few pages. Every block starts with a header word: its size class, 0 for a heap block.
// The sanitizers see plain heap blocks only, so that they still find every misuse.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr size_t kHeader = 8;
constexpr size_t kGrain = 8;
constexpr size_t kClasses = 8;  // blocks of up to 64 bytes
constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kSlabHeader = 16;  // the next slab's address, keeping blocks 8-aligned

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free;
    char* next;  // the unused rest of the newest slab
    char* end;
};

SizeClass s_classes[kClasses + 1];
char* s_slabs = nullptr;
long s_pooledLive = 0;

size_t& HeaderOf(char* start)
{
    return *reinterpret_cast<size_t*>(start);
}

char* StartOf(void* block)
{
    return static_cast<char*>(block) - kHeader;
}

// Every slab goes back to the heap once no pooled block is in use.
void ReleaseSlabs()
{
    while (s_slabs) {
        char* next = *reinterpret_cast<char**>(s_slabs);
        free(s_slabs);
        s_slabs = next;
    }
    for (SizeClass& c : s_classes)
        c = SizeClass{nullptr, nullptr, nullptr};
}

char* TakeSlot(size_t sizeClass)
{
    SizeClass& c = s_classes[sizeClass];
    if (c.free) {
        FreeSlot* slot = c.free;
        c.free = slot->next;
        // Freed slots lie anywhere: fetching the next one now saves the next take a wait.
        if (c.free)
            __builtin_prefetch(c.free, 1);
        return reinterpret_cast<char*>(slot);
    }
    const size_t slotBytes = kHeader + sizeClass * kGrain;
    if (!c.next || size_t(c.end - c.next) < slotBytes) {
        char* slab = static_cast<char*>(malloc(kSlabBytes));
        if (!slab)
            return nullptr;
        *reinterpret_cast<char**>(slab) = s_slabs;
        s_slabs = slab;
        c.next = slab + kSlabHeader;
        c.end = slab + kSlabBytes;
    }
    char* start = c.next;
    c.next += slotBytes;
    return start;
}

// A block of at least bytes (already made real), uncounted.
void* TakeBlock(size_t bytes)
{
    char* start = nullptr;
    size_t sizeClass = 0;
    if (kPooled && bytes <= kClasses * kGrain) {
        sizeClass = (bytes + kGrain - 1) / kGrain;
        start = TakeSlot(sizeClass);
        if (start)
            ++s_pooledLive;
    } else if (bytes <= SIZE_MAX - kHeader) {
        start = static_cast<char*>(malloc(bytes + kHeader));
    }
    if (!start)
        return nullptr;
    HeaderOf(start) = sizeClass;
    return start + kHeader;
}

// Gives the block back, uncounted.
void PutBlock(void* block)
{
    char* start = StartOf(block);
    const size_t sizeClass = HeaderOf(start);
    if (sizeClass == 0) {
        free(start);
        return;
    }
    FreeSlot* slot = reinterpret_cast<FreeSlot*>(start);
    slot->next = s_classes[sizeClass].free;
    s_classes[sizeClass].free = slot;
    if (--s_pooledLive == 0)
        ReleaseSlabs();
}

}  // namespace

void* MemAlloc(size_t bytes)
{
    if (MemRequestFails())
        return nullptr;
    void* p = TakeBlock(MemRealSize(bytes));
    if (p)
        ++s_live;
    return p;
}

void* MemRealloc(void* block, size_t bytes)
{
    if (MemRequestFails())
        return nullptr;
    const size_t real = MemRealSize(bytes);
    if (!block) {
        void* p = TakeBlock(real);
        if (p)
            ++s_live;
        return p;
    }
    char* start = StartOf(block);
    const size_t sizeClass = HeaderOf(start);
    if (sizeClass == 0) {
        if (real > SIZE_MAX - kHeader)
            return nullptr;
        char* moved = static_cast<char*>(realloc(start, real + kHeader));
        return moved ? moved + kHeader : nullptr;
    }
    const size_t held = sizeClass * kGrain;
    if (real <= held)
        return block;
    void* grown = TakeBlock(real);
    if (!grown)
        return nullptr;
    memcpy(grown, block, held);
    PutBlock(block);
    return grown;
}

void* MemFree(void* block)
{
    if (block) {
        PutBlock(block);
        --s_live;
    }
    return nullptr;
}

void MemFreeBlock(void* block)
{
    MemFree(block);
}

void** MemZeroPtrArray(int n)
{
    if (n <= 0)
        return nullptr;
    void** a = static_cast<void**>(MemAlloc(sizeof(void*) * static_cast<size_t>(n)));
    if (a) {
        for (int i = 0; i < n; ++i)
            a[i] = nullptr;
    }
    return a;
}

void* MemCacheGet(MemCache* pool, size_t recordSize)
{
    if (!pool)
        return nullptr;
    if (!pool->slots && pool->slotCount > 0)
        pool->slots = MemZeroPtrArray(pool->slotCount);
    void* record = nullptr;
    for (int i = 0; pool->slots && i < pool->slotCount && !record; ++i) {
        if (pool->slots[i]) {
            record = pool->slots[i];
            pool->slots[i] = nullptr;
        }
    }
    if (!record)
        record = MemAlloc(recordSize);
    if (record)
        ++pool->inUse;
    return record;
}

void MemCacheRelease(MemCache* pool, MemReleaseFn release)
{
    if (!pool)
        return;
    for (int i = 0; pool->slots && i < pool->slotCount; ++i) {
        if (pool->slots[i]) {
            if (release)
                release(pool->slots[i]);
            MemFree(pool->slots[i]);
            pool->slots[i] = nullptr;
        }
    }
    pool->slots = static_cast<void**>(MemFree(pool->slots));
}

void MemCachePut(void* record, MemCache* pool, MemReleaseFn release)
{
    if (!record || !pool)
        return;
    if (release)
        release(record);
    --pool->inUse;
    if (pool->inUse <= 0) {
        pool->inUse = 0;
        MemCacheRelease(pool, release);
        MemFree(record);
        return;
    }
    for (int i = 0; pool->slots && i < pool->slotCount; ++i) {
        if (!pool->slots[i]) {
            pool->slots[i] = record;
            return;
        }
    }
    MemFree(record);
}

long MemTestLiveBlocks(void)
{
    return s_live;
}

long MemTestAllocCalls(void)
{
    return s_calls;
}

void MemTestFailAt(long n)
{
    s_failAt = n > 0 ? n : 0;
}
