#include "kernel/geo_mem.h"
#include "kernel_support.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string.h>
#include <vector>

TEST(Mem, ZeroByteRequestsGiveDistinctUsableBlocks)
{
    const long before = MemTestLiveBlocks();
    char* a = static_cast<char*>(MemAlloc(0));
    char* b = static_cast<char*>(MemAlloc(0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    memset(a, 0x5a, 32);  // the whole 32-byte block is usable
    EXPECT_EQ(MemTestLiveBlocks(), before + 2);
    EXPECT_EQ(MemFree(a), nullptr);
    MemFreeBlock(b);
    MemFree(nullptr);
    MemFreeBlock(nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

TEST(Mem, FaultInjectionFailsExactlyTheChosenRequest)
{
    const long before = MemTestLiveBlocks();
    const long calls = MemTestAllocCalls();
    MemTestFailAt(3);
    void* a = MemAlloc(16);
    void* b = MemAlloc(16);
    void* c = MemAlloc(16);
    void* d = MemAlloc(16);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(MemTestAllocCalls(), calls + 4);
    EXPECT_EQ(MemTestLiveBlocks(), before + 3);
    MemFree(a);
    MemFree(b);
    MemFree(d);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

TEST(Mem, ReallocFailureKeepsTheOldBlock)
{
    const long before = MemTestLiveBlocks();
    char* p = static_cast<char*>(MemRealloc(nullptr, 4));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before + 1);
    strcpy(p, "abc");
    MemTestFailAt(1);
    EXPECT_EQ(MemRealloc(p, 1 << 20), nullptr);
    EXPECT_STREQ(p, "abc");
    char* q = static_cast<char*>(MemRealloc(p, 1 << 20));
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q, "abc");
    q = static_cast<char*>(MemRealloc(q, 0));  // keeps a block instead of freeing it
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before + 1);
    MemFree(q);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

TEST(Mem, ZeroPtrArray)
{
    EXPECT_EQ(MemZeroPtrArray(0), nullptr);
    EXPECT_EQ(MemZeroPtrArray(-3), nullptr);
    void** a = MemZeroPtrArray(5);
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a[i], nullptr);
    MemFree(a);
    MemTestFailAt(1);
    EXPECT_EQ(MemZeroPtrArray(5), nullptr);
}

namespace {
int g_released = 0;
void CountRelease(void*) { ++g_released; }
}  // namespace

TEST(Mem, PoolWithoutSlotsAllocatesAndFreesEveryRecord)
{
    const long before = MemTestLiveBlocks();
    MemCache pool = {nullptr, 0, 0};
    void* a = MemCacheGet(&pool, 24);
    void* b = MemCacheGet(&pool, 24);
    EXPECT_EQ(pool.inUse, 2);
    EXPECT_EQ(MemTestLiveBlocks(), before + 2);
    g_released = 0;
    MemCachePut(a, &pool, CountRelease);
    EXPECT_EQ(g_released, 1);
    EXPECT_EQ(pool.inUse, 1);
    EXPECT_EQ(MemTestLiveBlocks(), before + 1);
    MemCachePut(b, &pool, CountRelease);
    EXPECT_EQ(pool.inUse, 0);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    MemCachePut(nullptr, &pool, CountRelease);
    EXPECT_EQ(g_released, 2);

    MemTestFailAt(1);
    EXPECT_EQ(MemCacheGet(&pool, 24), nullptr);
    EXPECT_EQ(pool.inUse, 0) << "a failed take is not counted";
}

TEST(Mem, PoolWithSlotsReusesRecordsAndReleasesWithTheLast)
{
    const long before = MemTestLiveBlocks();
    MemCache pool = {nullptr, 2, 0};
    void* a = MemCacheGet(&pool, 24);
    void* b = MemCacheGet(&pool, 24);
    ASSERT_NE(pool.slots, nullptr) << "slot array made on the first take";
    MemCachePut(a, &pool, nullptr);
    EXPECT_EQ(MemCacheGet(&pool, 24), a) << "a kept record is taken again";
    MemCachePut(a, &pool, nullptr);
    MemCachePut(b, &pool, nullptr);  // the last one in use releases the pool
    EXPECT_EQ(pool.slots, nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    void* c = MemCacheGet(&pool, 24);
    EXPECT_NE(pool.slots, nullptr) << "a later take creates the pool again";
    MemCachePut(c, &pool, nullptr);
    MemCacheRelease(&pool, nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

// Blocks of every size, small ones from the slabs and large ones from the heap, live side
// by side, grow and shrink across sizes and are given back in a shuffled order: each keeps
// its own bytes throughout, and freed places are taken again without overlap.
TEST(Mem, BlocksOfEverySizeKeepTheirBytesThroughGrowthAndReuse)
{
    const long before = MemTestLiveBlocks();
    struct Block {
        unsigned char* p;
        size_t size;
        unsigned char mark;
    };
    auto fill = [](Block& b) { memset(b.p, b.mark, b.size); };
    auto intact = [](const Block& b) {
        for (size_t i = 0; i < b.size; ++i)
            if (b.p[i] != b.mark)
                return false;
        return true;
    };
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (size_t size = 1; size <= 200; ++size) {
            Block b = {static_cast<unsigned char*>(MemAlloc(size)), size, (unsigned char)(size + round)};
            ASSERT_NE(b.p, nullptr);
            fill(b);
            blocks.push_back(b);
        }
        // Every third block grown or shrunk to a size of another class (or the heap).
        for (size_t i = 0; i < blocks.size(); i += 3) {
            Block& b = blocks[i];
            const size_t size = b.size < 100 ? b.size * 3 + 5 : b.size / 4 + 1;
            unsigned char* moved = static_cast<unsigned char*>(MemRealloc(b.p, size));
            ASSERT_NE(moved, nullptr);
            b.p = moved;
            const size_t kept = std::min(b.size, size);
            for (size_t k = 0; k < kept; ++k)
                ASSERT_EQ(b.p[k], b.mark) << "block " << i << " lost byte " << k;
            b.size = size;
            fill(b);
        }
        for (const Block& b : blocks)
            ASSERT_TRUE(intact(b)) << "a block of " << b.size << " bytes was overwritten";
        std::shuffle(blocks.begin(), blocks.end(), std::mt19937(round));
        // Half given back; the next round's blocks take their places.
        for (size_t i = blocks.size() / 2; i < blocks.size(); ++i)
            MemFree(blocks[i].p);
        blocks.resize(blocks.size() / 2);
    }
    for (const Block& b : blocks) {
        EXPECT_TRUE(intact(b));
        MemFree(b.p);
    }
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

// Tens of thousands of blocks of one size fill many slabs; freeing a shuffled half leaves
// slabs partly free, taking as many again refills them, and freeing the rest empties them.
// No block is handed out twice while live, none loses its bytes, and the count comes back.
TEST(Mem, ManyBlocksOfOneSizeFillAndEmptyManySlabs)
{
    const long before = MemTestLiveBlocks();
    std::mt19937 random(7);
    std::vector<uint32_t*> live;
    uint32_t mark = 0;
    auto take = [&](size_t n) {
        for (size_t i = 0; i < n; ++i) {
            uint32_t* p = static_cast<uint32_t*>(MemAlloc(6 * sizeof(uint32_t)));
            ASSERT_NE(p, nullptr);
            for (int k = 0; k < 6; ++k)
                p[k] = mark;
            ++mark;
            live.push_back(p);
        }
    };
    auto giveBack = [&](size_t n) {
        std::shuffle(live.begin(), live.end(), random);
        for (size_t i = 0; i < n; ++i) {
            MemFree(live.back());
            live.pop_back();
        }
    };
    auto check = [&] {
        std::vector<uint32_t*> sorted = live;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a block handed out twice";
        for (uint32_t* p : live)
            for (int k = 1; k < 6; ++k)
                ASSERT_EQ(p[k], p[0]) << "a block was overwritten";
    };
    take(20000);
    giveBack(10000);
    check();
    take(15000);
    check();
    giveBack(live.size());
    EXPECT_EQ(MemTestLiveBlocks(), before);
    take(5000);
    check();
    giveBack(live.size());
    EXPECT_EQ(MemTestLiveBlocks(), before);
}
