/*
 * Checks GeoArc, a bulge segment with a degenerate flag, against values worked out by hand. Its
 * parameter runs from 0 to 2: up to 1 it follows the segment, beyond 1 the complement that closes
 * the circle, and ranges may cross 1. Quarter and Circle build the arcs the tests start from and
 * At evaluates them; ranges, constructions, hit tests, offsets and transforms are then compared
 * with known points, radii and sweeps. The tests share no arcs, but the allocation checks use the
 * global block count and failure switch of the memory support.
 */
#include "kernel/geo_arc.h"
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
// The bulge is the tangent of a quarter of the sweep; here tan(pi / 8), a quarter turn.
const double kQuarterB = 0.41421356237309503;

// Counter-clockwise on the unit circle around the origin, from (1, 0) to (0, 1). The result is
// copied out, so no pointer to the local arc leaves the function.
GeoArc Quarter()
{
    GeoArc a;
    const GeoPt2 p0 = {1, 0}, p1 = {0, 1};
    return *ArcSetBulge(&p0, &p1, kQuarterB, &a);
}

GeoArc Circle(double cx, double cy, double r)
{
    GeoArc a;
    const GeoPt2 c = {cx, cy};
    return *ArcSetCircle(&c, r, &a);
}

// Order 0 writes the point alone; a higher order would need an array, as out[3] for order 2.
GeoPt2 At(const GeoArc& a, double t)
{
    GeoPt2 p;
    ArcEvalDerivs(&a, t, 0, &p);
    return p;
}

}  // namespace

TEST(Arc, CircleOfRadiusTwo)
{
    // Bulge 1 is a half turn, so the segment runs from (3, 1) over the top to (-1, 1) and the
    // complement returns below. Parameters 0.5 to 1.5 cover half of each, pi in total.
    const GeoArc c = Circle(1, 1, 2);
    EXPECT_PT_NEAR(ArcP0(c.seg), (GeoPt2{3, 1}), 0);
    EXPECT_PT_NEAR(ArcP1(c.seg), (GeoPt2{-1, 1}), 0);
    EXPECT_EQ(c.seg[ARC_B], 1);
    EXPECT_NEAR(ArcLength(&c, 0, 2), 4 * kPi, 1e-12);
    EXPECT_NEAR(ArcSweep(&c, 0, 2), 2 * kPi, 0);
    EXPECT_NEAR(ArcSweep(&c, 0.5, 1.5), kPi, 1e-12);
    EXPECT_NEAR(ArcLength(&c, 0.5, 1.5), 2 * kPi, 1e-12);
    GeoBox box;
    ArcBox(&c, 0, 2, &box);
    EXPECT_NEAR(box.xmin, -1, 1e-12);
    EXPECT_NEAR(box.ymin, -1, 1e-12);
    EXPECT_NEAR(box.xmax, 3, 1e-12);
    EXPECT_NEAR(box.ymax, 3, 1e-12);
    EXPECT_EQ(ArcRadiusOf(&c), 2);
    EXPECT_EQ(ArcDirectionOf(&c), 1);
    // Evaluation clamps below 0 and above 2.
    EXPECT_PT_NEAR(At(c, -0.3), ArcP0(c.seg), 0);
    EXPECT_PT_NEAR(At(c, 2.7), ArcP0(c.seg), 1e-15);
    EXPECT_PT_NEAR(At(c, 1.5), (GeoPt2{1, -1}), 1e-15);
}

TEST(Arc, RangeAcrossOneRunsOnTheComplement)
{
    const GeoArc q = Quarter();
    // The quarter itself plus half of the remaining three quarters: pi / 2 + 3 pi / 4.
    EXPECT_NEAR(ArcSweep(&q, 0, 1.5), kPi / 2 + 3 * kPi / 4, 1e-12);
    EXPECT_NEAR(ArcLength(&q, 0, 1.5), kPi / 2 + 3 * kPi / 4, 1e-12);
    const GeoPt2 a12 = At(q, 1.2), a17 = At(q, 1.7);
    // The two atan2 angles may lie on either side of the jump at pi. Taking the remainder around
    // pi brings the difference into 0 to 2 pi.
    const double turned = std::remainder(std::atan2(a17.y, a17.x) - std::atan2(a12.y, a12.x) - kPi, 2 * kPi) + kPi;
    EXPECT_NEAR(ArcSweep(&q, 1.2, 1.7), turned, 1e-12);
    // The box of [0, 1.5]: the quarter plus three eighths more, down to the bottom point.
    GeoBox box;
    ArcBox(&q, 0, 1.5, &box);
    EXPECT_NEAR(box.xmin, -1, 1e-12);
    // The range ends at 90 + 135 = 225 degrees, where y is -sqrt(0.5); the circle's lowest point
    // at 270 degrees is not reached.
    EXPECT_NEAR(box.ymin, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(box.xmax, 1, 1e-12);
    EXPECT_NEAR(box.ymax, 1, 1e-12);
    // The box of [0.3, 1.2] holds every sampled point but is not the whole circle.
    ArcBox(&q, 0.3, 1.2, &box);
    for (double t = 0.3; t <= 1.2; t += 0.01) {
        const GeoPt2 p = At(q, t);
        EXPECT_GE(p.x, box.xmin - 1e-12);
        EXPECT_LE(p.y, box.ymax + 1e-12);
        EXPECT_GE(p.y, box.ymin - 1e-12);
    }
    // The whole circle would give -1 here.
    EXPECT_GT(box.ymin, -0.5);
    GeoPt2 p0, p1;
    double b;
    // A range across 1 still lies on one circle, so a single bulge can describe it. A whole turn
    // cannot be described this way: its ends coincide and tan(pi / 2) is not finite.
    ASSERT_EQ(ArcGetSegment(&q, 0.5, 1.5, &p0, &p1, &b), 1);
    EXPECT_PT_NEAR(p0, At(q, 0.5), 1e-15);
    EXPECT_PT_NEAR(p1, At(q, 1.5), 1e-15);
    EXPECT_NEAR(ArcBulgeToSweep(b), ArcSweep(&q, 0.5, 1.5), 1e-12);
    const GeoArc c = Circle(0, 0, 1);
    EXPECT_EQ(ArcGetSegment(&c, 0, 2, &p0, &p1, &b), 0) << "a whole turn is no segment";
}

TEST(Arc, DegenerateArcsArePoints)
{
    // A point keeps a carrier segment of radius 1 around it, here from (6, 5) to (4, 5), with the
    // flag telling that the real radius is 0.
    const GeoArc d = Circle(5, 5, 0);
    EXPECT_EQ(d.degenerate, 1);
    EXPECT_PT_NEAR(ArcP0(d.seg), (GeoPt2{6, 5}), 0);
    EXPECT_PT_NEAR(ArcP1(d.seg), (GeoPt2{4, 5}), 0);
    for (double t : {-1.0, 0.0, 0.4, 1.0, 1.7, 3.0}) {
        GeoPt2 out[3];
        ASSERT_EQ(ArcEvalDerivs(&d, t, 2, out), 1);
        EXPECT_PT_NEAR(out[0], (GeoPt2{5, 5}), 1e-15);
        EXPECT_PT_NEAR(out[1], (GeoPt2{0, 0}), 0);
    }
    EXPECT_EQ(ArcLength(&d, 0, 2), 0);
    EXPECT_EQ(ArcSweepOf(&d, 0, 2), 0);
    EXPECT_EQ(ArcRadiusOf(&d), 0);
    EXPECT_EQ(ArcDirectionOf(&d), 0);
    GeoPt2 p0, p1;
    double b;
    EXPECT_EQ(ArcGetSegment(&d, 0, 1, &p0, &p1, &b), 0);
    GeoBox box;
    ArcBox(&d, 0, 2, &box);
    EXPECT_EQ(GeoBoxSize(&box), 0);

    // A hit or projection lands on the point, not on the carrier circle.
    const GeoPt2 onCarrier = {6, 5}, nearPoint = {5.1, 5.05};
    double t, dist;
    // The point lies on the carrier circle but 1 away from the centre, more than the 0.5 allowed;
    // nearPoint is about 0.11 away.
    EXPECT_EQ(ArcDistanceWithin(&d, 0, 2, &onCarrier, 0.5, &t, &dist), 0);
    ASSERT_EQ(ArcDistanceWithin(&d, 0, 2, &nearPoint, 0.5, &t, &dist), 1);
    EXPECT_EQ(t, 0.5);
    GeoPt2 foot;
    ASSERT_EQ(ArcProject(&d, 0, 2, &onCarrier, &t, &foot), 1);
    EXPECT_PT_NEAR(foot, (GeoPt2{5, 5}), 1e-15);

    GeoArc cra;
    const GeoPt2 c = {1, 2};
    // The radius is positive but small enough to count as a point.
    EXPECT_EQ(ArcSetCRA(&c, 0.5e-5, 0.3, kPi / 3, 1, &cra), 1);
    EXPECT_EQ(cra.degenerate, 1);
    EXPECT_PT_NEAR(At(cra, 0.2), c, 1e-12);
    GeoArc through;
    ArcSetCircleThrough(&c, &c, &through);
    EXPECT_EQ(through.degenerate, 1);
}

TEST(Arc, ConstructionsFromCentreRadiusAngles)
{
    GeoArc a;
    const GeoPt2 c = {0, 0};
    EXPECT_EQ(ArcSetCRA(&c, 2, 0, 2 * kPi - 1e-7, 1, &a), 2) << "nearly a full turn is a circle";
    EXPECT_NEAR(std::fabs(a.seg[ARC_B]), 1, 1e-15);
    // The last flag 0 turns clockwise: from 90 degrees by a quarter turn to 0 degrees.
    EXPECT_EQ(ArcSetCRA(&c, 2, kPi / 2, kPi / 2, 0, &a), 1);
    EXPECT_PT_NEAR(ArcP0(a.seg), (GeoPt2{0, 2}), 1e-15);
    EXPECT_PT_NEAR(ArcP1(a.seg), (GeoPt2{2, 0}), 1e-15);
    EXPECT_EQ(ArcDirectionOf(&a), -1);
    const long before = MemTestLiveBlocks();
    GeoParam end = {0, 0};
    // A sweep of 7 exceeds 2 pi, about 6.28, and is cut to a whole turn, so the end parameter is
    // 2.
    GeoArc* n = ArcNewCRA(&c, 1, 0, 7, 1, &end);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(end.t, 2);
    ArcFree(n);
    const GeoPt2 s = {1, 0}, e = {0, 1.1};
    // The end is 1.1 from the centre and the start 1, so no circle fits both; the failed call must
    // leave no block behind.
    EXPECT_EQ(ArcNewCSE(&c, &s, &e, 1), nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    // The three points do form an arc, so the null result comes from the allocation that is made
    // to fail.
    MemTestFailAt(1);
    EXPECT_EQ(ArcNew3Pt(&c, &s, &e), nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

TEST(Arc, HitTestAndProjection)
{
    const GeoArc q = Quarter();
    const GeoPt2 p = {0.8, 0.8};
    double t, dist;
    ASSERT_EQ(ArcDistanceWithin(&q, 0, 1, &p, 0.2, &t, &dist), 1);
    // The point is sqrt(1.28), about 1.131, from the centre, and on the diagonal, hence the middle
    // of the quarter.
    EXPECT_NEAR(dist, 0.131, 1e-3);
    EXPECT_NEAR(t, 0.5, 1e-12);
    EXPECT_EQ(ArcDistanceWithin(&q, 0, 0.4, &p, 0.2, &t, &dist), 0) << "outside the range";
    // Beyond 1 the complement answers.
    const GeoPt2 below = {0, -1.1};
    ASSERT_EQ(ArcDistanceWithin(&q, 0, 2, &below, 0.2, &t, &dist), 1);
    EXPECT_GT(t, 1);
    EXPECT_PT_NEAR(At(q, t), (GeoPt2{0, -1}), 1e-12);

    // A range across 1 has a candidate on each part; the nearer wins.
    const GeoArc c = Circle(0, 0, 1);
    GeoPt2 foot;
    const GeoPt2 upper = {0.5, 0.6}, lower = {0.5, -0.6};
    ASSERT_EQ(ArcProject(&c, 0.2, 1.8, &upper, &t, &foot), 1);
    EXPECT_LT(t, 1);
    ASSERT_EQ(ArcProject(&c, 0.2, 1.8, &lower, &t, &foot), 1);
    EXPECT_GT(t, 1);
    EXPECT_NEAR(GeoLen(&foot), 1, 1e-12);
    // The foot keeps the direction of the point from the centre: -0.6 / 0.5 = -1.2.
    EXPECT_NEAR(foot.y / foot.x, -1.2, 1e-12);
    const GeoPt2 centre = {0, 0};
    ASSERT_EQ(ArcProject(&c, 0.2, 1.8, &centre, &t, &foot), 1) << "every point is nearest";
    // With no nearest point to prefer, the middle of the range 0.2 to 1.8 is returned.
    EXPECT_EQ(t, 1.0);
    const GeoPt2 outside = {1, -0.01};  // radially beyond the range's end at 1.8
    EXPECT_EQ(ArcProject(&c, 0.2, 1.8, &outside, &t, &foot), 0);
}

TEST(Arc, OffsetCollapsesAndGrowsAgain)
{
    const GeoArc q = Quarter();
    GeoArc out = q;
    ASSERT_EQ(ArcOffset(&q, 1, &out), 1);
    EXPECT_NEAR(ArcRadiusOf(&out), 2, 1e-12);
    out = q;
    ASSERT_EQ(ArcOffset(&q, -0.5, &out), 1);
    EXPECT_NEAR(ArcRadiusOf(&out), 0.5, 1e-12);
    GeoArc collapsed = q;
    // The distance goes past the centre, 1 - 2 < 0, and leaves a point instead of an arc turned
    // inside out.
    ASSERT_EQ(ArcOffset(&q, -2, &collapsed), 1);
    EXPECT_EQ(collapsed.degenerate, 1);
    GeoPt2 p;
    ArcEvalDerivs(&collapsed, 0.5, 0, &p);
    EXPECT_PT_NEAR(p, (GeoPt2{0, 0}), 1e-12);
    GeoArc again = collapsed;
    // The 0 does not mean an empty result: the arc is filled in with radius 3, but its start has
    // moved across the centre to negative x.
    EXPECT_EQ(ArcOffset(&collapsed, -3, &again), 0);
    EXPECT_EQ(again.degenerate, 0);
    EXPECT_NEAR(ArcRadiusOf(&again), 3, 1e-12);
    const GeoPt2 p0 = ArcP0(again.seg);
    EXPECT_LT(p0.x, 0) << "on the opposite side";
    GeoArc grown = collapsed;
    EXPECT_EQ(ArcOffset(&collapsed, 2, &grown), 1);
    EXPECT_NEAR(ArcRadiusOf(&grown), 2, 1e-12);
}

TEST(Arc, TransformsKeepTheFlag)
{
    GeoArc d = Circle(1, 1, 0), out;
    const GeoPt2 v = {2, 0}, o = {0, 0}, n = {0, 1};
    // Each transform starts from d again, not from the previous result, so the last check sees the
    // mirrored centre alone: (1, 1) becomes (1, -1), n being the normal of the mirror line.
    ArcTranslate(&d, &v, &out);
    EXPECT_EQ(out.degenerate, 1);
    ArcRotateCS(&d, &o, 0, 1, &out);
    EXPECT_EQ(out.degenerate, 1);
    ArcScale(&d, &o, 2, &out);
    EXPECT_EQ(out.degenerate, 1);
    ArcMirror(&d, &o, &n, &out);
    EXPECT_EQ(out.degenerate, 1);
    GeoPt2 p;
    ArcEvalDerivs(&out, 0.3, 0, &p);
    EXPECT_PT_NEAR(p, (GeoPt2{1, -1}), 1e-12);
    GeoArc q = Quarter(), comp, rev;
    ASSERT_NE(ArcComplementCopy(&q, &comp), nullptr);
    // tan(3 pi / 8) = 1 / tan(pi / 8), about 2.414: the remaining three quarters of a turn.
    EXPECT_NEAR(comp.seg[ARC_B], 1 / kQuarterB, 1e-12);
    ArcReverseCopy(&q, &rev);
    EXPECT_EQ(rev.seg[ARC_B], -kQuarterB);
    GeoArc straight;
    const GeoPt2 a = {0, 0}, b = {1, 0};
    // Bulge 0 is a straight line without a circle: no complement, no centre, and -1 for the
    // radius.
    ArcSetBulge(&a, &b, 0, &straight);
    EXPECT_EQ(ArcComplementCopy(&straight, &comp), nullptr);
    EXPECT_EQ(ArcCenterOf(&straight, &p), nullptr);
    EXPECT_EQ(ArcRadiusOf(&straight), -1);
}
