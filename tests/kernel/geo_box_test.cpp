#include "kernel/geo_box.h"
#include "kernel_support.h"

TEST(Box, GrowingTheEmptyBox)
{
    GeoBox box;
    GeoBoxSetEmpty(&box);
    const GeoPt2 p = {2, -3};
    GeoBoxAddPt(&box, &p);
    EXPECT_EQ(box.xmin, 2);
    EXPECT_EQ(box.xmax, 2);
    EXPECT_EQ(box.ymin, -3);
    EXPECT_EQ(box.ymax, -3);

    GeoBox ext;
    GeoBoxSetEmpty(&ext);
    const GeoBox a = {1, 2, 3, 4}, b = {-1, 3, 2, 6};
    GeoBoxUnion(&ext, &a);
    EXPECT_EQ(ext.xmax, 3) << "the maximum must move too";
    EXPECT_EQ(ext.ymax, 4);
    GeoBoxUnion(&ext, &b);
    EXPECT_EQ(ext.xmin, -1);
    EXPECT_EQ(ext.ymin, 2);
    EXPECT_EQ(ext.xmax, 3);
    EXPECT_EQ(ext.ymax, 6);
    EXPECT_EQ(GeoBoxSize(&ext), 4 + 4);
    EXPECT_EQ(GeoBoxSize(nullptr), 0);
}

TEST(Box, FromCentreAndOverlap)
{
    GeoBox box;
    const GeoPt2 c = {1, 1};
    GeoBoxFromCenter(&box, &c, -2, 4);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.xmax, 2);
    EXPECT_EQ(box.ymin, -1);
    EXPECT_EQ(box.ymax, 3);
    GeoBoxFromCenter(&box, nullptr, 2, 2);
    EXPECT_EQ(box.xmin, -1);

    struct Case {
        GeoBox a, b;
        int expect;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {1, 0, 2, 1}, 1},                 // touching along an edge
        {{0, 0, 1, 1}, {1 + 0.9e-5, 0, 2, 1}, 1},        // apart by less than the tolerance
        {{0, 0, 1, 1}, {1 + 1.1e-5, 0, 2, 1}, 0},
        {{0, 0, 1, 1}, {0, -2, 1, -1 - 1e-4}, 0},
        {{0, 0, 4, 4}, {1, 1, 2, 2}, 1},                 // one inside the other
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GeoBoxOverlap(&k.a, &k.b), k.expect);
        EXPECT_EQ(GeoBoxOverlap(&k.b, &k.a), k.expect);
    }
    const GeoBox a = {0, 0, 1, 1}, b = {1.5, 0, 2, 1};
    EXPECT_EQ(GeoBoxOverlapTol(&a, &b, 0.5), 1);
    GeoBox copy;
    EXPECT_EQ(GeoBoxCopy(&a, &copy), &copy);
    EXPECT_EQ(copy.xmax, 1);
    GeoBoxFromPt(&copy, &c);
    EXPECT_EQ(GeoBoxSize(&copy), 0);
}
