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
// them is a cache miss per record. Each slab keeps its own free slots and new records are
// taken from one slab until it is full, so records made one after another lie together
// even after many jobs; a slab whose records are all freed goes back to the heap. Every
// block starts with a header word: its slab, or 0 for a heap block.
// The sanitizers see plain heap blocks only, so that they still find every misuse.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr size_t kHeader = 8;
constexpr size_t kGrain = 8;
constexpr size_t kClasses = 12;  // blocks of up to 96 bytes
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct Slab {
    Slab* prev;  // in its class's list of slabs with free slots, when listed
    Slab* next;
    FreeSlot* free;
    char* unused;  // the slots never taken yet, up to end
    char* end;
    long live;
    size_t sizeClass;
    bool listed;
};
constexpr size_t kSlabHeader = (sizeof(Slab) + 15) / 16 * 16;

struct SizeClass {
    Slab* current;  // where new records are taken
    Slab* partial;  // other slabs with free slots
};

SizeClass s_classes[kClasses + 1];
long s_pooledLive = 0;

size_t& HeaderOf(char* start)
{
    return *reinterpret_cast<size_t*>(start);
}

char* StartOf(void* block)
{
    return static_cast<char*>(block) - kHeader;
}

size_t SlotBytes(size_t sizeClass)
{
    return kHeader + sizeClass * kGrain;
}

void List(SizeClass& c, Slab* slab)
{
    slab->prev = nullptr;
    slab->next = c.partial;
    if (c.partial)
        c.partial->prev = slab;
    c.partial = slab;
    slab->listed = true;
}

void Unlist(SizeClass& c, Slab* slab)
{
    if (slab->prev)
        slab->prev->next = slab->next;
    else
        c.partial = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
    slab->listed = false;
}

bool Full(const Slab* slab)
{
    return !slab->free && size_t(slab->end - slab->unused) < SlotBytes(slab->sizeClass);
}

// Empty slabs kept for the next records, up to a few megabytes: a drawing closed and the
// next one read need not go back to the system for fresh pages.
constexpr int kSpareSlabs = 128;
Slab* s_spare = nullptr;
int s_spareCount = 0;

void RetireSlab(Slab* slab)
{
    if (s_spareCount < kSpareSlabs) {
        slab->next = s_spare;
        s_spare = slab;
        ++s_spareCount;
    } else {
        free(slab);
    }
}

Slab* NewSlab(size_t sizeClass)
{
    Slab* slab = s_spare;
    if (slab) {
        s_spare = slab->next;
        --s_spareCount;
    } else if (!(slab = static_cast<Slab*>(malloc(kSlabBytes)))) {
        return nullptr;
    }
    char* base = reinterpret_cast<char*>(slab);
    *slab = Slab{nullptr, nullptr, nullptr, base + kSlabHeader, base + kSlabBytes, 0, sizeClass, false};
    return slab;
}

char* TakeSlot(size_t sizeClass)
{
    SizeClass& c = s_classes[sizeClass];
    Slab* slab = c.current;
    if (!slab || Full(slab)) {
        // The full slab is listed again once one of its records is freed.
        if (c.partial) {
            slab = c.partial;
            Unlist(c, slab);
        } else if (!(slab = NewSlab(sizeClass))) {
            return nullptr;
        }
        c.current = slab;
    }
    char* start;
    if (slab->free) {
        start = reinterpret_cast<char*>(slab->free);
        slab->free = slab->free->next;
        // Freed slots lie anywhere in the slab: fetching the next one saves a wait.
        if (slab->free)
            __builtin_prefetch(slab->free, 1);
    } else {
        start = slab->unused;
        slab->unused += SlotBytes(sizeClass);
    }
    ++slab->live;
    HeaderOf(start) = reinterpret_cast<size_t>(slab);
    return start;
}

void PutSlot(char* start, Slab* slab)
{
    SizeClass& c = s_classes[slab->sizeClass];
    FreeSlot* slot = reinterpret_cast<FreeSlot*>(start);
    slot->next = slab->free;
    slab->free = slot;
    --slab->live;
    if (slab != c.current) {
        if (slab->live == 0) {
            if (slab->listed)
                Unlist(c, slab);
            RetireSlab(slab);
        } else if (!slab->listed) {
            List(c, slab);
        }
    }
    // With no pooled record left every slab goes back to the heap.
    if (--s_pooledLive == 0) {
        for (SizeClass& each : s_classes) {
            free(each.current);
            each.current = nullptr;
        }
        while (s_spare) {
            Slab* next = s_spare->next;
            free(s_spare);
            s_spare = next;
        }
        s_spareCount = 0;
    }
}

// A block of at least bytes (already made real), uncounted.
void* TakeBlock(size_t bytes)
{
    if (kPooled && bytes <= kClasses * kGrain) {
        char* start = TakeSlot((bytes + kGrain - 1) / kGrain);
        if (!start)
            return nullptr;
        ++s_pooledLive;
        return start + kHeader;
    }
    if (bytes > SIZE_MAX - kHeader)
        return nullptr;
    char* start = static_cast<char*>(malloc(bytes + kHeader));
    if (!start)
        return nullptr;
    HeaderOf(start) = 0;
    return start + kHeader;
}

// Gives the block back, uncounted.
void PutBlock(void* block)
{
    char* start = StartOf(block);
    Slab* slab = reinterpret_cast<Slab*>(HeaderOf(start));
    if (slab)
        PutSlot(start, slab);
    else
        free(start);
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
    const Slab* slab = reinterpret_cast<const Slab*>(HeaderOf(start));
    if (!slab) {
        if (real > SIZE_MAX - kHeader)
            return nullptr;
        char* moved = static_cast<char*>(realloc(start, real + kHeader));
        return moved ? moved + kHeader : nullptr;
    }
    const size_t held = slab->sizeClass * kGrain;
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
