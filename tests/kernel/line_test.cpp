/*
 * Checks straight-line geometry against values worked out by hand: hit testing within a tolerance
 * and a parameter range, evaluation, projection, offset, measures and transforms. Parameters run
 * from 0 at the first point to 1 at the second, and some calls accept or return values beyond
 * that. The last test uses allocated records and compares the live block count before and after.
 */
#include "kernel/geo_box.h"
#include "kernel/geo_line.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <cmath>

namespace {

GeoLine Make(double x0, double y0, double x1, double y1)
{
    return GeoLine{x0, y0, x1, y1};
}

}  // namespace

TEST(Line, HitTestMeasuresAlongTheMinorAxis)
{
    struct Case {
        GeoLine line;
        GeoPt2 q;
        double m;
        int hit;
        double t, dist;
    };
    // The tolerance also extends the line past its ends, and t is not clamped: (10.4, 0) overruns
    // by 0.4, within 0.5, and gives t = 1.04. On the steep line to (1, 10), the point (0.8, 5) is
    // compared at y = 5, where the line has x = 0.5, so the distance is 0.3.
    const Case cases[] = {
        {Make(0, 0, 10, 0), {5, 0.4}, 0.5, 1, 0.5, 0.4},
        {Make(0, 0, 10, 0), {5, 0.6}, 0.5, 0, 0, 0},
        {Make(0, 0, 10, 0), {10.4, 0}, 0.5, 1, 1.04, 0},
        {Make(0, 0, 10, 0), {10.6, 0}, 0.5, 0, 0, 0},
        {Make(0, 0, 10, 0), {-0.4, -0.3}, 0.5, 1, -0.04, 0.3},
        // 45 degrees: the leading axis is y (tie); (5, 4) is 1 away horizontally.
        {Make(0, 0, 10, 10), {5, 4}, 1.0, 1, 0.4, 1.0},
        {Make(0, 0, 10, 10), {5, 4}, 0.9, 0, 0, 0},
        {Make(0, 0, 1, 10), {0.8, 5}, 0.4, 1, 0.5, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.q.x << "," << c.q.y << " m " << c.m);
        double t = -9, d = -9;
        ASSERT_EQ(LineDistanceWithin(&c.line, 0, 1, &c.q, c.m, &t, &d), c.hit);
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-12);
            EXPECT_NEAR(d, c.dist, 1e-12);
        }
    }
    // The range limits the hit: [0.2, 0.6] of the horizontal line.
    const GeoLine h = Make(0, 0, 10, 0);
    // This point is at t = 0.7. A tolerance of 0.5 on length 10 adds 0.05 to the range end, so
    // 0.65 misses it and 0.71 reaches it.
    const GeoPt2 q = {7, 0.1};
    EXPECT_EQ(LineDistanceWithin(&h, 0.2, 0.6, &q, 0.5, nullptr, nullptr), 0);
    EXPECT_EQ(LineDistanceWithin(&h, 0.2, 0.66, &q, 0.5, nullptr, nullptr), 1);
}

TEST(Line, ZeroLengthLineIsAPointNotANaNHit)
{
    // A length of 0.5e-5 counts as zero, so a hit reports the start of the given range as t and
    // the straight-line distance to the point as d.
    const GeoLine l = Make(3, 4, 3 + 0.5e-5, 4);
    double t = -1, d = -1;
    const GeoPt2 near = {3.2, 4.3}, far = {3.6, 4};
    ASSERT_EQ(LineDistanceWithin(&l, 0.25, 1, &near, 0.5, &t, &d), 1);
    EXPECT_EQ(t, 0.25);
    EXPECT_NEAR(d, std::hypot(0.2, 0.3), 1e-6);
    EXPECT_EQ(LineDistanceWithin(&l, 0, 1, &far, 0.5, &t, &d), 0);
    const GeoPt2 anywhere = {500, -20};
    EXPECT_EQ(LineDistanceWithin(&l, 0, 1, &anywhere, 1, &t, &d), 0);
    GeoPt2 foot;
    EXPECT_EQ(LineProject(&l, &far, &foot), 0.0);
    EXPECT_PT_NEAR(foot, (GeoPt2{3, 4}), 0);
}

TEST(Line, EvaluationProjectionOffsetAndMeasures)
{
    const GeoLine l = Make(0, 0, 10, 0);
    GeoPt2 d[4];
    ASSERT_EQ(LineEvalDerivs(&l, 0.3, 3, d), 1);
    EXPECT_PT_NEAR(d[0], (GeoPt2{3, 0}), 1e-15);
    EXPECT_PT_NEAR(d[1], (GeoPt2{10, 0}), 0);
    EXPECT_PT_NEAR(d[3], (GeoPt2{0, 0}), 0);
    d[0] = GeoPt2{7, 7};
    EXPECT_EQ(LineEvalDerivs(&l, 0.3, -1, d), 1);
    EXPECT_EQ(d[0].x, 7) << "nothing written for n < 0";

    const GeoPt2 q = {2.5, 3};
    GeoPt2 foot;
    EXPECT_DOUBLE_EQ(LineProject(&l, &q, &foot), 0.25);
    EXPECT_PT_NEAR(foot, (GeoPt2{2.5, 0}), 0);

    GeoLine o;
    LineOffset(&l, 2, &o);
    // A positive offset goes to the right of the line's direction, here downwards.
    EXPECT_PT_NEAR(LineP0(&o), (GeoPt2{0, -2}), 0);
    EXPECT_PT_NEAR(LineP1(&o), (GeoPt2{10, -2}), 0);
    LineOffset(&l, -2, &o);
    EXPECT_PT_NEAR(LineP0(&o), (GeoPt2{0, 2}), 0);

    EXPECT_DOUBLE_EQ(LineLength(&l, 0.2, 0.7), 5);
    EXPECT_DOUBLE_EQ(LineLength(&l, 0.7, 0.2), -5);
    GeoBox box;
    LineBox(&l, 0.7, 0.2, &box);
    EXPECT_EQ(box.xmin, 2);
    EXPECT_EQ(box.xmax, 7);
    GeoPt2 p0, p1;
    double bulge = 9;
    ASSERT_EQ(LineGetSegment(&l, 0.1, 1.5, &p0, &p1, &bulge), 1);
    EXPECT_EQ(p1.x, 15);
    EXPECT_EQ(bulge, 0);
}

TEST(Line, TransformsAndRecords)
{
    const long before = MemTestLiveBlocks();
    const GeoPt2 a = {1, 2}, b = {4, 6};
    GeoLine* l = LineNew(&a, &b);
    ASSERT_NE(l, nullptr);
    GeoLine* c = LineCopy(l);
    ASSERT_NE(c, nullptr);
    const GeoPt2 v = {1, -1}, o = {0, 0}, n = {1, 0};
    LineTranslate(l, &v, l);
    EXPECT_PT_NEAR(LineP0(l), (GeoPt2{2, 1}), 0);
    LineRotateCS(c, &o, 0, 1, c);  // a quarter turn
    EXPECT_PT_NEAR(LineP0(c), (GeoPt2{-2, 1}), 1e-15);
    // n is the normal of the mirror line, so (1, 0) flips x and leaves y.
    LineMirror(c, &o, &n, c);
    EXPECT_PT_NEAR(LineP0(c), (GeoPt2{2, 1}), 1e-15);
    const GeoPt2 off = {1, 1};
    // The scale applies first and the offset is added after: (2, 1) becomes (2 * 2 + 1, 2 * 1 + 1)
    // = (5, 3).
    LineScale(l, &off, 2, l);
    EXPECT_PT_NEAR(LineP0(l), (GeoPt2{5, 3}), 0);
    LineReverse(l, l);
    EXPECT_PT_NEAR(LineP1(l), (GeoPt2{5, 3}), 0);
    LineFree(l);
    LineFree(c);
    LineFree(nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    MemTestFailAt(1);
    EXPECT_EQ(LineNew(&a, &b), nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}
