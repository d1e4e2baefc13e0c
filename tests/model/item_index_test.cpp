// The database's index of its items: through growth, erasing and adding again, every pointer
// maps to its node or to none.
#include <vector>

#include <gtest/gtest.h>

#include "model/item_index.h"

namespace {

TEST(ItemIndex, EveryItemFindsItsNodeThroughGrowthAndErasure)
{
    // Items 16 bytes apart, like neighbouring heap blocks; nodes stand for their list places.
    std::vector<char> items(16 * 5000);
    std::vector<char> nodes(5000);
    auto item = [&](int i) { return static_cast<const void*>(&items[16 * size_t(i)]); };
    auto node = [&](int i) { return reinterpret_cast<GeoListNode*>(&nodes[size_t(i)]); };
    CItemIndex index;
    EXPECT_EQ(index.Find(item(0)), nullptr);
    for (int i = 0; i < 5000; i++)
        ASSERT_TRUE(index.Insert(item(i), node(i)));
    for (int i = 0; i < 5000; i += 2)
        index.Erase(item(i));
    for (int round = 0; round < 3; round++)  // erased slots pile up and are cleared by growth
        for (int i = 0; i < 5000; i += 2) {
            ASSERT_TRUE(index.Insert(item(i), node(4999 - i)));
            index.Erase(item(i));
        }
    for (int i = 0; i < 5000; i += 4)
        ASSERT_TRUE(index.Insert(item(i), node(i)));
    for (int i = 0; i < 5000; i++) {
        GeoListNode* expected = i % 2 ? node(i) : i % 4 == 0 ? node(i) : nullptr;
        ASSERT_EQ(index.Find(item(i)), expected) << i;
    }
    EXPECT_EQ(index.Find(nullptr), nullptr);
    index.Erase(item(1));
    index.Erase(item(1));  // twice is harmless
    EXPECT_EQ(index.Find(item(1)), nullptr);
    EXPECT_EQ(index.Find(item(3)), node(3));
}

}  // namespace
