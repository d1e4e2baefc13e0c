// Kernel allocation layer: every kernel record is obtained and returned here, so that
// tests can count live blocks and make a chosen allocation fail.
#pragma once

#include <stddef.h>

// Heap block; a request of 0 bytes gives a 32-byte block so every success is distinct.
// Null when memory is exhausted (or when the test hook makes this request fail).
void* MemAlloc(size_t bytes);
// Reallocation with the standard library's result; a null block allocates, and a size of
// 0 keeps a (32-byte) block rather than freeing, so the live count stays exact.
// On failure the old block is left as it was and null is returned.
void* MemRealloc(void* block, size_t bytes);
// NULL-safe release; returns null so callers can write p = MemFree(p).
void* MemFree(void* block);
// The same with no result: the release function for records that are plain heap blocks.
void MemFreeBlock(void* block);
// Zero-filled array of n pointers; null when n <= 0 or memory is exhausted.
void** MemZeroPtrArray(int n);

// A pool of free records of one type. slotCount 0 (all of the kernel's pools) makes a take
// a plain allocation and a give-back a plain free.
struct MemCache {
    void** slots;
    int slotCount;
    int inUse;
};
typedef void (*MemReleaseFn)(void* record);

// A free slot's record or a fresh one of recordSize bytes; counts one more in use.
void* MemCacheGet(MemCache* pool, size_t recordSize);
// NULL-safe; release(record) when given, one fewer in use; releases the whole pool with the
// last record in use, otherwise keeps the record in an empty slot or frees it.
void MemCachePut(void* record, MemCache* pool, MemReleaseFn release);
// Releases every slot's record and the slot array, leaving the pool empty.
void MemCacheRelease(MemCache* pool, MemReleaseFn release);

// Test hooks. Live blocks: successful allocations not yet freed. Calls: every MemAlloc and
// every MemRealloc request since the program started (failed ones included).
long MemTestLiveBlocks(void);
long MemTestAllocCalls(void);
// Makes the n-th allocation request from now fail (1 = the next one); 0 switches it off.
// Only that one request fails; later ones succeed again.
void MemTestFailAt(long n);
