#include "kernel/geo_mem.h"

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

}  // namespace

void* MemAlloc(size_t bytes)
{
    if (MemRequestFails())
        return nullptr;
    void* p = malloc(MemRealSize(bytes));
    if (p)
        ++s_live;
    return p;
}

void* MemRealloc(void* block, size_t bytes)
{
    if (MemRequestFails())
        return nullptr;
    void* p = realloc(block, MemRealSize(bytes));
    if (p && !block)
        ++s_live;
    return p;
}

void* MemFree(void* block)
{
    if (block) {
        free(block);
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
