// Its own executable: the id counter is process-wide, so only a fresh process sees id 1.
#include "db_test_entities.h"

#include "model/database.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseIds, TheFirstItemOfTheProcessGetsIdOne)
{
    CDatabase first;
    EXPECT_EQ(AddTestEntity(first)->GetId(), 1);
    CDatabase second;
    EXPECT_EQ(AddTestEntity(second)->GetId(), 2);
    EXPECT_EQ(first.NextId(), 3);
    EXPECT_EQ(AddTestEntity(first)->GetId(), 4);  // a taken id is never given again
}

}  // namespace
