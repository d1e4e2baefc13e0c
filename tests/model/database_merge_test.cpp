/*
 * Exercises MergeFrom, which moves the items of a source database into a target, gives them new
 * ids and settles which layer each one ends up on. The second argument chooses between sharing a
 * target layer of the same name and renaming the incoming layer; the third, when not null,
 * collects the layers that were added. Ownership is checked by counting: TestLiveItems is read
 * before the databases exist and again after both are destroyed, and the two numbers must agree.
 * The count would end too high if an item were lost.
 */
#include "db_test_entities.h"

#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "model/database.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string NamesOf(const GeoList* layers)
{
    std::string names;
    // LstTail steps to the next node and gives null after the last one, which ends the loop; an
    // empty list yields an empty string.
    for (GeoListNode* n = LstHead(layers); n; n = LstTail(n))
        names += (names.empty() ? "" : ",") + std::string(static_cast<CLayer*>(LstData(n))->GetName());
    return names;
}

TEST(DatabaseMerge, MovesItemsWithNewIdsAndTheirLayers)
{
    CDatabase target, source;
    CLayer* here = AddTestLayer(target, "Parts");
    CLayer* incomingSame = AddTestLayer(source, "PARTS");
    CLayer* incomingNew = AddTestLayer(source, "Holes");
    CLayer* unused = AddTestLayer(source, "Unused");
    CTestEntity* a = AddTestEntity(source);                      // on PARTS
    auto* b = new CTestEntity;
    source.AddEntity(b, 0, incomingNew);
    // Ids come from one counter for the whole process, so the id that the target gives during the
    // merge must be higher than this one.
    const int oldId = a->GetId();
    target.SetModified(0);

    GeoList* newLayers = LstCreate();
    EXPECT_EQ(target.MergeFrom(&source, 0, newLayers), 1);
    EXPECT_EQ(source.GetItemCount(), 0);
    EXPECT_EQ(target.GetItemCount(), 2);
    EXPECT_EQ(LstFirstData(target.GetItems()), a);
    EXPECT_GT(a->GetId(), oldId);
    EXPECT_EQ(a->GetLayer(), here);  // the name exists here: this database's layer
    EXPECT_EQ(b->GetLayer(), incomingNew);
    EXPECT_EQ(LayerNames(target), "Parts,Holes");
    EXPECT_EQ(NamesOf(newLayers), "Holes");
    EXPECT_EQ(LayerNames(source), "PARTS,Unused");  // layers nobody needs stay behind
    EXPECT_EQ(target.IsModified(), 1);
    (void)incomingSame;
    (void)unused;
    // The list only refers to the added layers; they belong to the target now and outlive this
    // call.
    LstDestroy(newLayers);
}

TEST(DatabaseMerge, RenamingGivesEveryIncomingLayerTheFirstFreeSuffix)
{
    struct Case {
        const char* targetLayers;  // comma separated, may be empty
        const char* expected;
    } cases[] = {
        {"", "0_0"},          // renamed even though the name is free
        {"Other", "0_0"},
        {"0", "0_0"},
        {"0,0_0", "0_1"},
        {"0_0,0_1,0_2", "0_3"},
    };
    for (const Case& c : cases) {
        CDatabase target, source;
        std::string names = c.targetLayers;
        // Splits the names at the commas. For "0,0_0" the first pass finds the comma at 1 and adds
        // "0"; the second starts at 2, finds no comma, takes the end at 5 and adds "0_0"; start is
        // then 6, past the size, and the loop ends. An empty string must skip the loop, or a layer
        // without a name would be added.
        for (size_t start = 0; !names.empty() && start <= names.size();) {
            size_t comma = names.find(',', start);
            if (comma == std::string::npos)
                comma = names.size();
            AddTestLayer(target, names.substr(start, comma - start).c_str());
            start = comma + 1;
        }
        CLayer* incoming = AddTestLayer(source, "0");
        CTestEntity* e = AddTestEntity(source);
        // The 1 turns renaming on. With 0 and 0_0 in the target, the suffix _0 is taken, so the
        // incoming 0 becomes 0_1.
        EXPECT_EQ(target.MergeFrom(&source, 1, nullptr), 1);
        EXPECT_EQ(e->GetLayer(), incoming);
        EXPECT_STREQ(incoming->GetName(), c.expected) << c.targetLayers;
        EXPECT_EQ(target.FindLayer(c.expected), incoming);
    }
}

TEST(DatabaseMerge, DeletedSourceItemsAreDestroyedNeverMoved)
{
    const int live = TestLiveItems();
    {
        CDatabase target, source;
        CTestEntity* kept = AddTestEntity(source);
        CTestEntity* gone = AddTestEntity(source);
        // Delete only marks the item: it stays in the source and still counts as live. That is why
        // the total below is 4: kept, gone, the group and its member.
        gone->Delete(nullptr);
        auto* deletedGroup = new CTestGroup;
        deletedGroup->AddMember(new CTestEntity);
        source.AddEntity(deletedGroup, 0, nullptr);
        deletedGroup->Delete(nullptr);
        EXPECT_EQ(TestLiveItems(), live + 4);

        EXPECT_EQ(target.MergeFrom(&source, 0, nullptr), 1);
        // Only kept is left; the merge itself freed the other three, without waiting for the
        // source to be destroyed.
        EXPECT_EQ(TestLiveItems(), live + 1);
        EXPECT_EQ(target.GetItemCount(), 1);
        EXPECT_EQ(LstFirstData(target.GetItems()), kept);
        EXPECT_EQ(source.GetItemCount(), 0);
    }
    EXPECT_EQ(TestLiveItems(), live);
}

// A group brings its members along wherever they stand in the source list; membership
// goes by pointer (every id is 0 once the merge starts).
TEST(DatabaseMerge, GroupsBringTheirMembersWhateverTheOrder)
{
    for (bool membersFirst : {false, true}) {
        const int live = TestLiveItems();
        {
            CDatabase target, source;
            CLayer* layer = AddTestLayer(source, "G");
            auto* m1 = new CTestEntity;
            auto* m2 = new CTestEntity;
            auto* group = new CTestGroup;
            if (membersFirst) {
                // As the Group command leaves it: members added first, the group after them.
                source.AddEntity(m1, 0, nullptr);
                source.AddEntity(m2, 0, nullptr);
                group->AddMember(m1);
                group->AddMember(m2);
                source.AddEntity(group, 0, nullptr);
                m1->SetGroup(group);
                m2->SetGroup(group);
            } else {
                group->AddMember(m1);
                group->AddMember(m2);
                // Adding the group brings its members in as well, so both branches end with three
                // items.
                source.AddEntity(group, 0, nullptr);
            }
            ASSERT_EQ(source.GetItemCount(), 3);
            CTestEntity* loose = AddTestEntity(source);

            EXPECT_EQ(target.MergeFrom(&source, 0, nullptr), 1);
            EXPECT_EQ(source.GetItemCount(), 0);
            EXPECT_EQ(target.GetItemCount(), 4);
            EXPECT_EQ(target.HasItem(m1) + target.HasItem(m2) + target.HasItem(group) + target.HasItem(loose), 4);
            EXPECT_NE(group->GetId(), 0);
            EXPECT_EQ(m1->GetGroupId(), group->GetId());
            EXPECT_EQ(m2->GetGroupId(), group->GetId());
            EXPECT_EQ(target.FindById(group->GetId()), group);
            EXPECT_EQ(m1->GetLayer(), layer);
            std::set<int> ids;
            for (GeoListNode* n = LstHead(target.GetItems()); n; n = LstTail(n))
                ids.insert(static_cast<CDBItem*>(LstData(n))->GetId());
            EXPECT_EQ(ids.size(), 4u);  // each item once, each with its own id
            EXPECT_EQ(ids.count(0), 0u);
        }
        EXPECT_EQ(TestLiveItems(), live) << membersFirst;  // each destroyed once, by its owner
    }
}

TEST(DatabaseMerge, EntitiesWithoutALayerLandOnTheCurrentLayer)
{
    CDatabase target, source;
    CLayer* current = AddTestLayer(target, "Current");
    auto* bare = new CTestEntity;
    source.AddEntity(bare, 0, nullptr);  // the source has no layers at all
    EXPECT_EQ(bare->GetLayer(), nullptr);
    // Renaming is on, but the source has no layer to rename, so the item takes the target's
    // current layer.
    EXPECT_EQ(target.MergeFrom(&source, 1, nullptr), 1);
    EXPECT_EQ(bare->GetLayer(), current);
}

// Out of memory at any allocation of a merge: the result says so and every item is still
// owned exactly once (the sanitizer build checks the frees).
TEST(DatabaseMerge, RunningOutOfMemoryLosesNoOwnership)
{
    int failures = 0;
    // Each round rebuilds both databases and makes a later allocation fail, so the merge is
    // interrupted at a different step each time. Items may then sit in either database; the count
    // is taken after both are gone, so it holds for any split.
    for (long failAt = 1; failAt <= 12; ++failAt) {
        const int live = TestLiveItems();
        {
            CDatabase target, source;
            AddTestLayer(source, "A");
            AddTestLayer(target, "B");
            AddTestEntity(source);
            auto* group = new CTestGroup;
            group->AddMember(new CTestEntity);
            group->AddMember(new CTestEntity);
            source.AddEntity(group, 0, nullptr);
            AddTestEntity(source);
            GeoList* newLayers = LstCreate();
            // Armed only around the merge, so that neither the setup before it nor the cleanup
            // after it meets the failure.
            MemTestFailAt(failAt);
            const int result = target.MergeFrom(&source, 0, newLayers);
            MemTestFailAt(0);
            failures += result == 0;
            LstDestroy(newLayers);
        }
        EXPECT_EQ(TestLiveItems(), live) << failAt;
    }
    // If no merge had failed, the live counts above would say nothing about running out of memory.
    EXPECT_GT(failures, 0);
}

TEST(DatabaseMerge, BadArgumentsAndEmptySources)
{
    CDatabase target, empty;
    // An empty source is a success with nothing to move, while a null source is an error.
    EXPECT_EQ(target.MergeFrom(&empty, 0, nullptr), 1);
    EXPECT_EQ(target.MergeFrom(nullptr, 0, nullptr), 0);
    AddTestEntity(target);
    // Merging a database into itself is refused, and its item stays where it is.
    EXPECT_EQ(target.MergeFrom(&target, 0, nullptr), 0);
    EXPECT_EQ(target.GetItemCount(), 1);
}

}  // namespace
