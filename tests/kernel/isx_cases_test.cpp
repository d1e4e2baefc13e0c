// Intersection cases with known answers: carriers, overlaps, tangencies, merge rules,
// polyline loops, and curves that are only a point.
#include "curve_check_support.h"
#include "kernel/geo_arc.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

class IsxCases : public TolGuard {};

TEST_F(IsxCases, CrossingLines)
{
    auto a = Line(0, 0, 10, 0), b = Line(5, -5, 5, 5);
    auto hits = Intersect(a.get(), b.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{5, 0}), 1e-12);
    EXPECT_DOUBLE_EQ(hits[0].param1.t, 0.5);
    EXPECT_DOUBLE_EQ(hits[0].param2.t, 0.5);
    EXPECT_EQ(hits[0].param1.span, 1);
    EXPECT_EQ(hits[0].kind, 1);
    EXPECT_EQ(hits[0].gap, 0.0);
}

TEST_F(IsxCases, ParallelAndCollinearLines)
{
    auto a = Line(0, 0, 10, 0);
    int n = 0;
    auto near = Line(0, 1e-6, 10, 1e-6);
    IntersectAll(a.get(), near.get(), &n);
    EXPECT_EQ(n, -1);
    auto apart = Line(0, 2e-5, 10, 2e-5);
    IntersectAll(a.get(), apart.get(), &n);
    EXPECT_EQ(n, 0);

    auto b = Line(5, 0, 15, 0);
    auto hits = Intersect(a.get(), b.get(), &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].kind, -2);
    EXPECT_EQ(hits[1].kind, -2);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{5, 0}), 1e-12);
    EXPECT_PT_NEAR(hits[1].point, (GeoPt2{10, 0}), 1e-12);
    EXPECT_NEAR(hits[0].param1.t, 0.5, 1e-12);
    EXPECT_NEAR(hits[0].param2.t, 0.0, 1e-12);
    EXPECT_NEAR(hits[1].param1.t, 1.0, 1e-12);
    EXPECT_NEAR(hits[1].param2.t, 0.5, 1e-12);
}

TEST_F(IsxCases, CollinearLinesMeetingEndToEnd)
{
    // Same direction, the second starting where the first ends: one end touch.
    auto a = Line(0, 0, 10, 0), b = Line(10, 0, 20, 0);
    auto hits = Intersect(a.get(), b.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, -1);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{10, 0}), 1e-12);
    // Opposite directions meeting at their starts.
    auto c = Line(0, 0, -10, 0);
    hits = Intersect(a.get(), c.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{0, 0}), 1e-12);
    // Apart on one carrier.
    auto d = Line(11, 0, 20, 0);
    EXPECT_TRUE(Intersect(a.get(), d.get()).empty());
}

TEST_F(IsxCases, LineAgainstCircleNearTangent)
{
    auto circle = Circle(0, 0, 1);
    auto outside = Line(-2, 1 + 5e-6, 2, 1 + 5e-6);
    auto hits = Intersect(outside.get(), circle.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, 2);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{0, 1 + 5e-6}), 1e-12);

    auto inside = Line(-2, 1 - 5e-6, 2, 1 - 5e-6);
    hits = Intersect(inside.get(), circle.get());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(GeoDist(&hits[0].point, &hits[1].point), 0.0063, 1e-4);
    for (const GeoIsx& h : hits) {
        EXPECT_EQ(h.kind, 1);
        EXPECT_EQ(h.nearTangent, 1);
    }
}

TEST_F(IsxCases, TwoCircles)
{
    auto a = Circle(0, 0, 1), touching = Circle(2, 0, 1), crossing = Circle(1, 0, 1);
    auto hits = Intersect(a.get(), touching.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, 2);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{1, 0}), 1e-9);

    hits = Intersect(a.get(), crossing.get());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_LT(hits[0].param1.t, hits[1].param1.t);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{0.5, std::sqrt(0.75)}), 1e-9);
    EXPECT_PT_NEAR(hits[1].point, (GeoPt2{0.5, -std::sqrt(0.75)}), 1e-9);
    EXPECT_EQ(hits[0].kind, 1);

    int n = 0;
    auto r1 = Circle(0, 0, 1), close = Circle(0, 0, 1.000001), wide = Circle(0, 0, 1.1);
    IntersectAll(r1.get(), close.get(), &n);
    EXPECT_EQ(n, -1);
    IntersectAll(r1.get(), wide.get(), &n);
    EXPECT_EQ(n, 0);
}

TEST_F(IsxCases, ArcsOnOneCircleOverlap)
{
    const GeoPt2 c = {0, 0};
    CurvePtr a(CrvNewArc(&c, 2, 0, kPi / 2, 1)), b(CrvNewArc(&c, 2, kPi / 4, kPi / 2, 1));
    auto hits = Intersect(a.get(), b.get());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].kind, -2);
    EXPECT_EQ(hits[1].kind, -2);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{std::sqrt(2.0), std::sqrt(2.0)}), 1e-9);
    EXPECT_PT_NEAR(hits[1].point, (GeoPt2{0, 2}), 1e-9);
    // Meeting end to end: one end touch.
    CurvePtr d(CrvNewArc(&c, 2, kPi / 2, kPi / 2, 1));
    hits = Intersect(a.get(), d.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, -1);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{0, 2}), 1e-9);
}

TEST_F(IsxCases, CircleTrimmedAtItsStartMapsZeroToTwo)
{
    auto circle = Circle(0, 0, 1);
    CrvSetRange(circle.get(), 0.5, 2.0);
    // The vertical line through the circle's start point (1, 0) touches it there.
    auto line = Line(1, -1, 1, 1);
    auto hits = Intersect(circle.get(), line.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0].param1.t, 2.0);
    EXPECT_EQ(hits[0].param1.span, 2);
    // The same for a polyline crossing there, in either order.
    auto zig = Pline({{0.5, -0.2}, {1.5, 0.2}, {2, 0}});
    for (bool swapped : {false, true}) {
        hits = swapped ? Intersect(zig.get(), circle.get()) : Intersect(circle.get(), zig.get());
        ASSERT_EQ(hits.size(), 1u) << swapped;
        EXPECT_DOUBLE_EQ(swapped ? hits[0].param2.t : hits[0].param1.t, 2.0);
    }
}

TEST_F(IsxCases, AddMergesNearEqualRecords)
{
    GeoList* list = LstCreate();
    const GeoPt2 p = {0, 0};
    const GeoParam a1 = {0.5000001, 1}, a2 = {0.5, 1}, b = {0.5, 1};
    EXPECT_EQ(IsxAdd(list, 1, &a1, &a2, &p, 0, 1, 0), 1);
    EXPECT_EQ(IsxAdd(list, 1, &b, &b, &p, 0, 1, 0), 0);
    const GeoParam far = {0.5009, 1}, farther = {0.502, 1};
    EXPECT_EQ(IsxAdd(list, 1, &far, &b, &p, 0, 1, 0), 1);  // kind 1: beyond 1e-6
    EXPECT_EQ(IsxAdd(list, 1, &b, &b, &p, 0, 2, 0), 0);    // kind 2: within 0.001
    EXPECT_EQ(IsxAdd(list, 1, &farther, &b, &p, 0, 2, 0), 1);
    // A negative kind takes over a crossing it repeats.
    const GeoPt2 q = {1, 1};
    EXPECT_EQ(IsxAdd(list, 1, &farther, &b, &q, 0, -2, 0), 0);
    EXPECT_EQ(static_cast<GeoIsx*>(LstLastData(list))->kind, -2);
    EXPECT_EQ(static_cast<GeoIsx*>(LstLastData(list))->point.x, 1.0);
    // Only the records of the current pair are looked at.
    EXPECT_EQ(IsxAdd(list, 0, &farther, &b, &q, 0, 1, 0), 1);
    EXPECT_EQ(list->count, 4);
    TakeRecords(list);
}

TEST_F(IsxCases, AddUnderMemoryFailureLeavesListValid)
{
    GeoList* list = LstCreate();
    const GeoPt2 p = {0, 0};
    const GeoParam a = {0.1, 0}, b = {0.9, 0};
    for (long n = 1; n <= 2; ++n) {
        const long live = MemTestLiveBlocks();
        MemTestFailAt(n);
        EXPECT_EQ(IsxAdd(list, 0, &a, &b, &p, 0, 1, 0), 0);
        MemTestFailAt(0);
        EXPECT_EQ(list->count, 0);
        EXPECT_EQ(MemTestLiveBlocks(), live);
    }
    TakeRecords(list);
}

TEST_F(IsxCases, MemoryFailureInLoopsLeavesListValid)
{
    auto a = Pline({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    auto b = Pline({{5, -5}, {5, 15}, {7, -5}});
    for (long n = 1; n < 20; ++n) {
        const long live = MemTestLiveBlocks();
        GeoList* list = LstCreate();
        MemTestFailAt(n);
        const int made = CrvIntersect(a.get(), b.get(), list);
        MemTestFailAt(0);
        EXPECT_EQ(made, list->count) << n;
        LstDestroyWith(list, MemFreeBlock);
        EXPECT_EQ(MemTestLiveBlocks(), live) << n;
    }
}

TEST_F(IsxCases, BoxesApartGiveNothing)
{
    auto line = Line(0, 0, 1, 0);
    auto circle = Circle(3, 0, 2 - 1e-4);  // box starts at x = 1.0001
    int n = -5;
    auto hits = Intersect(line.get(), circle.get(), &n);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(hits.empty());
}

TEST_F(IsxCases, SegmentKernels)
{
    const double b = std::tan(kPi / 8);
    const double quarter[5] = {1, 0, b, 0, 1};
    const double diag[5] = {0, 0, 0, 1, 1};
    double t1[4], t2[4];
    GeoPt2 pts[4];
    int kinds[4];
    ASSERT_EQ(IsxSegSegPair(quarter, diag, t1, t2, pts, kinds), 1);
    EXPECT_PT_NEAR(pts[0], (GeoPt2{std::sqrt(0.5), std::sqrt(0.5)}), 1e-12);
    EXPECT_NEAR(t1[0], 0.5, 1e-12);
    EXPECT_NEAR(t2[0], std::sqrt(0.5), 1e-12);
    EXPECT_EQ(kinds[0], 1);

    const GeoPt2 l0 = {1, 0}, l1 = {1, 5};
    GeoLine line;
    LineSet(&l0, &l1, &line);
    ASSERT_EQ(IsxSegLine(quarter, &line, t1, t2, pts, kinds), 1);
    EXPECT_EQ(kinds[0], 2);
    EXPECT_PT_NEAR(pts[0], (GeoPt2{1, 0}), 1e-9);

    // Two pieces of one circle that overlap.
    double first[5], second[5];
    const GeoPt2 c = {0, 0};
    ArcFromCenterAngles(&c, 1, 0, kPi / 2, 1, first);
    ArcFromCenterAngles(&c, 1, kPi / 4, kPi / 2, 1, second);
    EXPECT_EQ(IsxSegSegPair(first, second, t1, t2, pts, kinds), -1);
    ASSERT_EQ(IsxSegSegOverlap(first, second, t1, t2, pts, kinds), 2);
    EXPECT_EQ(kinds[0], -2);
    EXPECT_EQ(kinds[1], -2);
    EXPECT_PT_NEAR(pts[0], (GeoPt2{std::sqrt(0.5), std::sqrt(0.5)}), 1e-9);
    EXPECT_PT_NEAR(pts[1], (GeoPt2{0, 1}), 1e-9);
}

TEST_F(IsxCases, PolylineAgainstLine)
{
    auto pl = Pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    auto line = Line(5, -5, 5, 15);
    auto hits = Intersect(pl.get(), line.get());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].param1.t, 0.5, 1e-12);
    EXPECT_NEAR(hits[1].param1.t, 2.5, 1e-12);
    EXPECT_EQ(hits[0].param1.span, 0);
    EXPECT_EQ(hits[1].param1.span, 2);
    EXPECT_NEAR(hits[0].param2.t, 0.25, 1e-12);
    // The other way round the parameters swap.
    auto back = Intersect(line.get(), pl.get());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_NEAR(back[0].param2.t, 0.5, 1e-12);
    EXPECT_NEAR(back[0].param1.t, 0.25, 1e-12);
}

TEST_F(IsxCases, SelfCrossings)
{
    auto square = Pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(Intersect(square.get(), square.get()).empty());
    auto eight = Pline({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    auto hits = Intersect(eight.get(), eight.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{5, 5}), 1e-12);
    EXPECT_NEAR(hits[0].param1.t, 0.5, 1e-12);
    EXPECT_NEAR(hits[0].param2.t, 2.5, 1e-12);
    // A segment running back over the one before it: the overlap's far end only.
    auto back = Pline({{0, 0}, {10, 0}, {4, 0}});
    hits = Intersect(back.get(), back.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_PT_NEAR(hits[0].point, (GeoPt2{4, 0}), 1e-12);
    EXPECT_LT(hits[0].kind, 0);
}

// One record per intersection: at shared vertices, at a closed polyline's closing point,
// at a full circle's start, across a piece boundary and across repeated vertices; but
// two records where a curve passes through a polyline's own crossing.
TEST_F(IsxCases, DuplicateRules)
{
    auto square = Pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    auto throughVertex = Line(-5, -5, 15, 15);  // through (0, 0) and (10, 10)
    for (bool swapped : {false, true}) {
        auto hits = swapped ? Intersect(throughVertex.get(), square.get())
                            : Intersect(square.get(), throughVertex.get());
        ASSERT_EQ(hits.size(), 2u) << swapped;
        const GeoParam& onSquare = swapped ? hits[0].param2 : hits[0].param1;
        EXPECT_NEAR(onSquare.t, 0.0, 1e-12);
    }

    auto circle = Circle(0, 0, 5);  // starts at (5, 0)
    auto zig = Pline({{3, -3}, {5, 0}, {3, 3}});
    EXPECT_EQ(Intersect(zig.get(), circle.get()).size(), 1u);
    EXPECT_EQ(Intersect(circle.get(), zig.get()).size(), 1u);

    auto repeated = Pline({{0, 0}, {5, 0}, {5, 0}, {10, 0}});
    auto cross = Line(5, -1, 5, 1);
    auto hits = Intersect(repeated.get(), cross.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_PT_NEAR(EvalAt(repeated.get(), hits[0].param1.t), (GeoPt2{5, 0}), 1e-12);

    auto eight = Pline({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    auto vertical = Line(5, -5, 5, 15);
    hits = Intersect(eight.get(), vertical.get());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].param1.t, 0.5, 1e-12);
    EXPECT_NEAR(hits[1].param1.t, 2.5, 1e-12);
}

// Two combs whose every segment crosses every segment of the other: one record each,
// and the ones through shared vertices of both once.
TEST_F(IsxCases, CombsCrossEverywhere)
{
    std::vector<GeoPt2> up, across;
    for (int i = 0; i <= 20; ++i) {
        up.push_back({i * 1.0, i % 2 ? 30.0 : -10.0});
        across.push_back({i % 2 ? 30.0 : -10.0, i * 1.0 + 0.5});
    }
    auto a = Pline(up), b = Pline(across);
    auto hits = Intersect(a.get(), b.get());
    EXPECT_EQ(hits.size(), 400u);
    for (const GeoIsx& h : hits) {
        EXPECT_PT_NEAR(EvalAt(a.get(), h.param1.t), h.point, 1e-9);
        EXPECT_PT_NEAR(EvalAt(b.get(), h.param2.t), h.point, 1e-9);
    }
    // A zigzag and its copy one tooth along share three segments: each shared vertex
    // bounds an overlap once.
    auto z1 = Pline({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
    auto z2 = Pline({{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}});
    hits = Intersect(z1.get(), z2.get());
    ASSERT_EQ(hits.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hits[i].kind, -2);
        EXPECT_NEAR(hits[i].param1.t, i + 1.0, 1e-12);
        EXPECT_NEAR(hits[i].param2.t, i, 1e-12);
    }
}

TEST_F(IsxCases, DuplicateRuleAcrossPieces)
{
    const GeoPt2 p0 = {0, 0}, p1 = {5, 0}, p2 = {10, 0};
    CurvePtr pl(CrvStartPline(&p0));
    ASSERT_TRUE(CrvPlineAddPoint(pl.get(), &p1));
    ASSERT_TRUE(PlineAddPiece(CrvPline(pl.get()), 4));
    ASSERT_TRUE(CrvPlineAddPoint(pl.get(), &p2));
    ASSERT_EQ(PlineVertexTotal(CrvPline(pl.get())), 3);
    auto cross = Line(5, -1, 5, 1);
    auto hits = Intersect(pl.get(), cross.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].param1.t, 1.0, 1e-12);
    auto slanted = Line(7, -1, 9, 1);
    hits = Intersect(slanted.get(), pl.get());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].param2.t, 1.6, 1e-12);
}

// A degenerate arc is its point: never its carrier circle.
TEST_F(IsxCases, PointCurvesMeetAsPoints)
{
    auto dot = Circle(5, 5, 0);
    ASSERT_TRUE(ArcIsDegenerate(CrvArc(dot.get())));
    const struct {
        CurvePtr other;
        size_t hits;
    } cases[] = {
        {Line(0, 5, 10, 5), 1},    // through the point
        {Line(0, 6, 10, 6), 0},    // through the carrier circle only
        {Circle(6, 5, 1), 1},      // a circle through the point
        {Circle(7, 5, 1), 0},      // touching the carrier at (6, 5)
        {Pline({{0, 0}, {10, 10}}), 1},
        {Pline({{4, 5}, {6, 5}, {6, 9}}, {0.0, 0.0}), 1},
        {Line(5, 5, 5, 5), 1},     // another point, the same
        {Line(6, 5, 6, 5), 0},
    };
    for (const auto& c : cases) {
        for (bool swapped : {false, true}) {
            auto hits = swapped ? Intersect(c.other.get(), dot.get())
                                : Intersect(dot.get(), c.other.get());
            ASSERT_EQ(hits.size(), c.hits) << swapped;
            if (hits.empty())
                continue;
            EXPECT_EQ(hits[0].kind, 2);
            EXPECT_PT_NEAR(hits[0].point, (GeoPt2{5, 5}), 1e-12);
            const GeoParam& other = swapped ? hits[0].param1 : hits[0].param2;
            EXPECT_PT_NEAR(EvalAt(c.other.get(), other.t), (GeoPt2{5, 5}), 1e-9);
        }
    }
    // A line of no length is a point too, also against polylines and arcs.
    auto zero = Line(10, 0, 10, 0);
    auto square = Pline({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(Intersect(zero.get(), square.get()).size(), 1u);
    auto off = Line(10, -1, 10, -1);
    EXPECT_TRUE(Intersect(off.get(), square.get()).empty());
    auto circle = Circle(10, 5, 5);
    EXPECT_EQ(Intersect(zero.get(), circle.get()).size(), 1u);
    EXPECT_TRUE(Intersect(off.get(), circle.get()).empty());
}

TEST_F(IsxCases, CornersAndUnknownTypesGiveNothing)
{
    auto line = Line(0, 0, 1, 1);
    GeoCurve odd = *line;
    odd.type = 9;
    int n = -5;
    Intersect(line.get(), &odd, &n);
    EXPECT_EQ(n, 0);
    odd.type = CRV_CORNER;
    IntersectAll(&odd, line.get(), &n);
    EXPECT_EQ(n, 0);
    auto circle = Circle(0, 0, 1);
    Intersect(circle.get(), circle.get(), &n);
    EXPECT_EQ(n, 0);
}

}  // namespace
