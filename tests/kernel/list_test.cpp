/*
 * Tests a doubly linked list of item pointers: editing, walking, joining, sorting, mapping and
 * running out of memory. Many tests use addresses inside one static array as items, so the list
 * owns nothing it points to and an item can be turned back into its index to compare contents.
 * After edits, a walk over the raw nodes checks that the header's count and end pointers agree
 * with the links.
 */
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel_support.h"

#include <string>
#include <vector>

namespace {

int g_items[16];
void* Item(int i) { return &g_items[i]; }
int Index(void* p) { return static_cast<int>(static_cast<int*>(p) - g_items); }

// Header and links agree: count, first/last ends, prev/next mirror each other.
::testing::AssertionResult Consistent(const GeoList* l)
{
    int n = 0;
    // The first node's prev must be null, so the walk starts from null; after the loop this is the
    // last node reached, or null for an empty list.
    const GeoListNode* prev = nullptr;
    for (const GeoListNode* p = l->first; p; p = p->next) {
        if (p->prev != prev)
            return ::testing::AssertionFailure() << "prev link broken at " << n;
        prev = p;
        ++n;
    }
    if (prev != l->last)
        return ::testing::AssertionFailure() << "last pointer wrong";
    if (n != l->count)
        return ::testing::AssertionFailure() << "count " << l->count << " but " << n << " nodes";
    if ((l->first == nullptr) != (l->last == nullptr))
        return ::testing::AssertionFailure() << "one end null";
    return ::testing::AssertionSuccess();
}

std::vector<int> Items(const GeoList* l)
{
    std::vector<int> v;
    // LstHead and LstTail are overloaded: on a list they give its first and last node, on a node
    // the previous and the next one.
    for (GeoListNode* n = LstHead(l); n; n = LstTail(n))
        v.push_back(Index(LstData(n)));
    return v;
}

GeoList* Make(std::initializer_list<int> items)
{
    GeoList* l = LstCreate();
    for (int i : items)
        LstAppend(l, Item(i));
    return l;
}

// Counts from 0; past the end it returns null, because LstTail passes null through.
GeoListNode* NodeAt(GeoList* l, int k)
{
    GeoListNode* n = LstHead(l);
    while (k-- > 0)
        n = LstTail(n);
    return n;
}

// One table of edit sequences; invariants are checked after every step.
struct EditCase {
    const char* name;
    std::vector<int> start;
    std::string ops;  // h: remove head, t: remove tail, nK: remove node K, fK: to front K,
                      // iK: insert 9 after node K, F: insert 9 at front, a: append 8
    std::vector<int> expect;
};

// k counts nodes in the list as it is at that step; only n, f and i use it.
void Apply(GeoList* l, char op, int k)
{
    switch (op) {
    case 'h': LstRemoveHead(l); break;
    case 't': LstRemoveTail(l); break;
    case 'n': LstRemoveNode(l, NodeAt(l, k)); break;
    case 'f': LstMoveToFront(l, NodeAt(l, k)); break;
    case 'i': LstInsertAfter(l, NodeAt(l, k), Item(9)); break;
    case 'F': LstInsertAfter(l, nullptr, Item(9)); break;
    case 'a': LstAppend(l, Item(8)); break;
    }
}

}  // namespace

TEST(List, EditSequencesKeepHeaderAndLinksConsistent)
{
    // Some cases end with an append so that a stale last pointer would show: f2a turns 1, 2, 3
    // into 3, 1, 2, and the 8 must then land after the 2. The drain case shrinks 1, 2, 3, 4 to 2,
    // 3, 4, then 2, 3, then 2, then nothing.
    const EditCase cases[] = {
        {"remove head of one", {1}, "h", {}},
        {"remove tail of one", {1}, "t", {}},
        {"remove only node", {1}, "n0", {}},
        {"remove middle", {1, 2, 3}, "n1", {1, 3}},
        {"remove last through node", {1, 2, 3}, "n2", {1, 2}},
        {"remove on empty", {}, "ht", {}},
        {"insert front of empty", {}, "F", {9}},
        {"insert front then append", {}, "Fa", {9, 8}},
        {"insert after last", {1, 2}, "i1a", {1, 2, 9, 8}},
        {"insert after first", {1, 2}, "i0", {1, 9, 2}},
        {"move last to front", {1, 2, 3}, "f2a", {3, 1, 2, 8}},
        {"move middle to front", {1, 2, 3}, "f1", {2, 1, 3}},
        {"move first to front", {1, 2, 3}, "f0", {1, 2, 3}},
        {"drain", {1, 2, 3, 4}, "htn1n0", {}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        GeoList* l = LstCreate();
        for (int i : c.start)
            LstAppend(l, Item(i));
        for (size_t i = 0; i < c.ops.size(); ++i) {
            const char op = c.ops[i];
            int k = 0;
            // These three ops are followed by a single digit, which the increment consumes, so
            // node indexes stop at 9.
            if (op == 'n' || op == 'f' || op == 'i')
                k = c.ops[++i] - '0';
            Apply(l, op, k);
            ASSERT_TRUE(Consistent(l)) << "after op " << i;
        }
        EXPECT_EQ(Items(l), c.expect);
        LstDestroy(l);
    }
}

TEST(List, AccessorsAreNullSafeAndWalkBothWays)
{
    EXPECT_EQ(LstHead(static_cast<GeoList*>(nullptr)), nullptr);
    EXPECT_EQ(LstTail(static_cast<GeoListNode*>(nullptr)), nullptr);
    EXPECT_EQ(LstData(nullptr), nullptr);
    EXPECT_EQ(LstFirstData(nullptr), nullptr);
    GeoList* empty = LstCreate();
    EXPECT_EQ(LstFirstData(empty), nullptr);
    EXPECT_EQ(LstLastData(empty), nullptr);

    GeoList* l = Make({1, 2, 3});
    EXPECT_EQ(LstFirstData(l), Item(1));
    EXPECT_EQ(LstLastData(l), Item(3));
    // Backwards from the last node with LstHead.
    std::vector<int> back;
    for (GeoListNode* n = LstTail(l); n; n = LstHead(n))
        back.push_back(Index(LstData(n)));
    EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
    // The successor of the last node is the first; a single node is its own successor.
    EXPECT_EQ(LstNextWrap(LstTail(l), l), LstHead(l));
    EXPECT_EQ(LstNextWrap(LstHead(l), l), LstTail(LstHead(l)));
    EXPECT_EQ(LstFind(l, Item(2)), NodeAt(l, 1));
    EXPECT_EQ(LstFind(l, Item(7)), nullptr);

    GeoList* one = Make({5});
    EXPECT_EQ(LstNextWrap(LstHead(one), one), LstHead(one));
    LstDestroy(one);
    LstDestroy(l);
    LstDestroy(empty);
    LstDestroy(nullptr);
    LstDestroyWith(nullptr, MemFreeBlock);
}

TEST(List, JoinMovesAllNodesAndEmptiesTheSecond)
{
    struct Case {
        std::initializer_list<int> a, b;
        std::vector<int> expect;
    };
    const Case cases[] = {{{1, 2}, {3, 4}, {1, 2, 3, 4}}, {{}, {3, 4}, {3, 4}}, {{1}, {}, {1}}, {{}, {}, {}}};
    for (const Case& c : cases) {
        GeoList* a = Make(c.a);
        GeoList* b = Make(c.b);
        // The join leaves b as a valid empty list, so both headers still have to be destroyed.
        EXPECT_EQ(LstJoin(a, b), a);
        EXPECT_TRUE(Consistent(a));
        EXPECT_TRUE(Consistent(b));
        EXPECT_EQ(b->count, 0);
        EXPECT_EQ(Items(a), c.expect);
        LstDestroy(a);
        LstDestroy(b);
    }
    GeoList* a = Make({1});
    EXPECT_EQ(LstJoin(a, nullptr), a);
    LstDestroy(a);
}

namespace {
// seq records the starting position, so the order of equal keys can be checked after the sort.
struct Keyed {
    int key;
    int seq;
};
// Nonzero means a may stay before b. Equal keys must count as in order: with < instead of <= they
// would be reported as needing a swap, and the order of equal records would no longer be kept.
int KeyAscending(void* a, void* b) { return static_cast<Keyed*>(a)->key <= static_cast<Keyed*>(b)->key; }
int g_compareCalls = 0;
int CountingOrder(void*, void*) { ++g_compareCalls; return 1; }
int ReversedOrder(void*, void*) { return 0; }
}  // namespace

TEST(List, SortIsStableAndPassesEarlierThenLater)
{
    Keyed recs[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}, {2, 5}};
    GeoList* l = LstCreate();
    for (Keyed& r : recs)
        LstAppend(l, &r);
    // The sort moves data pointers between nodes, so a node pointer held across it stays in the
    // list but may carry another item: this node goes from seq 0 to seq 1.
    GeoListNode* firstNode = LstHead(l);
    LstSort(l, KeyAscending);
    EXPECT_TRUE(Consistent(l));
    EXPECT_EQ(LstHead(l), firstNode) << "nodes stay where they are";
    std::vector<int> seq;
    for (GeoListNode* n = LstHead(l); n; n = LstTail(n))
        seq.push_back(static_cast<Keyed*>(LstData(n))->seq);
    EXPECT_EQ(seq, (std::vector<int>{1, 4, 3, 5, 0, 2}));

    // A comparator that always says "swap" still ends after count - 1 passes.
    LstSort(l, ReversedOrder);
    LstDestroy(l);

    GeoList* one = Make({1});
    GeoList* empty = LstCreate();
    g_compareCalls = 0;
    LstSort(one, CountingOrder);
    LstSort(empty, CountingOrder);
    EXPECT_EQ(g_compareCalls, 0);
    LstDestroy(one);
    LstDestroy(empty);
}

namespace {
// The callback receives just the item, so the list it removes from has to be global.
GeoList* g_selfRemoving = nullptr;
std::vector<int> g_seen;
void RemoveOwnNode(void* item)
{
    g_seen.push_back(Index(item));
    // This takes the node being visited out of the list, so the walk must have fetched the next
    // node before the call. The lookup goes by item pointer, which is unambiguous here since no
    // item repeats.
    LstRemoveNode(g_selfRemoving, LstFind(g_selfRemoving, item));
}
void* Shift(void* item) { return Index(item) == 2 ? nullptr : static_cast<int*>(item) + 1; }
}  // namespace

TEST(List, ForEachToleratesACallbackThatRemovesItsNode)
{
    g_selfRemoving = Make({1, 2, 3});
    g_seen.clear();
    LstForEach(g_selfRemoving, RemoveOwnNode);
    EXPECT_EQ(g_seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g_selfRemoving->count, 0);
    EXPECT_TRUE(Consistent(g_selfRemoving));
    LstDestroy(g_selfRemoving);
    LstForEach(nullptr, RemoveOwnNode);
}

TEST(List, CopiesMapsAndDestroysWithRelease)
{
    GeoList* l = Make({1, 2, 3});
    GeoList* dup = LstDuplicate(l);
    EXPECT_EQ(Items(dup), Items(l));
    GeoList* mapped = LstMap(l, Shift);
    ASSERT_EQ(mapped->count, 3);
    EXPECT_EQ(LstFirstData(mapped), Item(2));
    EXPECT_EQ(LstData(NodeAt(mapped, 1)), nullptr) << "null results are kept";
    EXPECT_EQ(LstMap(nullptr, Shift), nullptr);

    // The first argument is the source and the second the target; a null source returns null and
    // leaves the target alone.
    EXPECT_EQ(LstAppendAll(nullptr, dup), nullptr);
    EXPECT_EQ(dup->count, 3);
    EXPECT_EQ(LstAppendAll(l, dup), dup);
    EXPECT_EQ(Items(dup), (std::vector<int>{1, 2, 3, 1, 2, 3}));

    EXPECT_EQ(LstClear(dup), nullptr);
    EXPECT_TRUE(Consistent(dup));
    EXPECT_EQ(dup->count, 0);

    const long before = MemTestLiveBlocks();
    GeoList* owned = LstCreate();
    for (int i = 0; i < 4; ++i)
        LstAppend(owned, MemAlloc(8));
    // Each item is a block of its own here, so the release function has to run on all four for the
    // count to return to its start.
    LstDestroyWith(owned, MemFreeBlock);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    LstDestroy(l);
    LstDestroy(dup);
    LstDestroy(mapped);
}

TEST(List, OutOfMemoryLeavesListsUnchanged)
{
    GeoList* l = Make({1, 2});
    MemTestFailAt(1);
    EXPECT_EQ(LstAppend(l, Item(3)), nullptr);
    MemTestFailAt(1);
    EXPECT_EQ(LstInsertAfter(l, nullptr, Item(3)), nullptr);
    MemTestFailAt(0);
    EXPECT_TRUE(Consistent(l));
    EXPECT_EQ(Items(l), (std::vector<int>{1, 2}));

    // A bulk append that fails part-way leaves the target as it was.
    GeoList* target = Make({7});
    // The source has two items, so the first can succeed before the second fails; the target must
    // still hold just the 7.
    MemTestFailAt(2);
    EXPECT_EQ(LstAppendAll(l, target), nullptr);
    MemTestFailAt(0);
    EXPECT_EQ(Items(target), (std::vector<int>{7}));
    EXPECT_TRUE(Consistent(target));

    ExpectCleanFailures([&] { return LstDuplicate(l); }, LstDestroy);
    ExpectCleanFailures([&] { return LstMap(l, Shift); }, LstDestroy);
    // With a null target the call builds a new list, which the release step destroys.
    ExpectCleanFailures([&] { return LstAppendAll(l, nullptr); }, LstDestroy);
    LstDestroy(target);
    LstDestroy(l);
}
