#include "model/contour_chain.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace {

GeoCurve* Line(double x0, double y0, double x1, double y1)
{
    const GeoPt2 a{x0, y0}, b{x1, y1};
    return CrvNewLine(&a, &b);
}

GeoList* ListOf(const std::vector<GeoCurve*>& curves)
{
    GeoList* list = LstCreate();
    for (GeoCurve* c : curves)
        LstAppend(list, c);
    return list;
}

void FreeContours(GeoList* contours)
{
    for (GeoListNode* n = LstHead(contours); n; n = LstTail(n))
        LstDestroyWith(static_cast<GeoList*>(LstData(n)), CrvFreeItem);
    LstDestroy(contours);
}

GeoList* ContourAt(const GeoList* contours, int i)
{
    GeoListNode* n = LstHead(contours);
    while (i-- > 0)
        n = LstTail(n);
    return static_cast<GeoList*>(LstData(n));
}

// Every curve starts where the one before it ends; 1 when the last ends at the first's start.
bool RunsHeadToTail(const GeoList* contour, bool* closed)
{
    GeoPt2 first{0, 0}, prevEnd{0, 0};
    for (GeoListNode* n = LstHead(contour); n; n = LstTail(n)) {
        const GeoCurve* c = static_cast<const GeoCurve*>(LstData(n));
        GeoPt2 s, e;
        CrvStartPoint(c, &s);
        CrvEndPoint(c, &e);
        if (n == LstHead(contour))
            first = s;
        else if (!GeoPtEqual(&s, &prevEnd))
            return false;
        prevEnd = e;
    }
    *closed = GeoPtEqual(&first, &prevEnd) != 0;
    return true;
}

// The contours of the curves; the input must come back empty.
GeoList* Chain(const std::vector<GeoCurve*>& input)
{
    GeoList* curves = ListOf(input);
    GeoList* contours = LstCreate();
    EXPECT_EQ(ChainCurves(curves, contours), 1);
    EXPECT_EQ(curves->count, 0);
    LstDestroy(curves);
    return contours;
}

bool IsClosedChain(const GeoList* contour)
{
    bool closed = false;
    return RunsHeadToTail(contour, &closed) && closed;
}

TEST(ContourChain, SquareInMixedOrderAndDirectionsClosesIntoOneContour)
{
    GeoCurve* bottom = Line(0, 0, 1, 0);
    GeoCurve* top = Line(0, 1, 1, 1);     // runs against the square
    GeoCurve* right = Line(1, 0, 1, 1);
    GeoCurve* left = Line(0, 0, 0, 1);    // runs against the square
    GeoList* contours = Chain({top, left, bottom, right});
    ASSERT_EQ(contours->count, 1);
    GeoList* contour = ContourAt(contours, 0);
    EXPECT_EQ(contour->count, 4);
    EXPECT_TRUE(IsClosedChain(contour));
    // It grew backwards from the first curve before going forwards: top stays inside.
    EXPECT_NE(LstFind(contour, top), nullptr);
    FreeContours(contours);
}

TEST(ContourChain, TJunctionChainsTheEarlierCurveAndLeavesTheOther)
{
    GeoCurve* stem = Line(0, 0, 1, 0);
    GeoCurve* up = Line(1, 0, 1, 1);
    GeoCurve* on = Line(2, 0, 1, 0);  // touches the stem's end with its own end
    GeoList* contours = Chain({stem, up, on});
    ASSERT_EQ(contours->count, 2);
    GeoList* first = ContourAt(contours, 0);
    ASSERT_EQ(first->count, 2);
    EXPECT_EQ(LstFirstData(first), stem);
    EXPECT_EQ(LstLastData(first), up);
    GeoList* second = ContourAt(contours, 1);
    ASSERT_EQ(second->count, 1);
    EXPECT_EQ(LstFirstData(second), on);
    bool closed = true;
    EXPECT_TRUE(RunsHeadToTail(first, &closed));
    EXPECT_FALSE(closed);
    FreeContours(contours);
}

TEST(ContourChain, LoneCircleIsAClosedContourOfOneCurve)
{
    const GeoPt2 centre{3, 4};
    GeoCurve* circle = CrvNewCircle(&centre, 2);
    GeoCurve* apart = Line(10, 10, 11, 10);
    GeoList* contours = Chain({circle, apart});
    ASSERT_EQ(contours->count, 2);
    EXPECT_EQ(ContourAt(contours, 0)->count, 1);
    EXPECT_EQ(LstFirstData(ContourAt(contours, 0)), circle);
    EXPECT_TRUE(IsClosedChain(ContourAt(contours, 0)));
    FreeContours(contours);
}

TEST(ContourChain, GapsBelowThePointToleranceChainAndStayInTheGeometry)
{
    GeoCurve* a = Line(0, 0, 1, 0);
    GeoCurve* b = Line(1 + 8e-6, -8e-6, 1, 1);  // within 1e-5 per coordinate
    GeoCurve* c = Line(1, 1 + 2e-5, 0, 1);      // a gap of 2e-5: not chained
    GeoList* contours = Chain({a, b, c});
    ASSERT_EQ(contours->count, 2);
    GeoList* first = ContourAt(contours, 0);
    ASSERT_EQ(first->count, 2);
    GeoPt2 s;
    CrvStartPoint(static_cast<GeoCurve*>(LstLastData(first)), &s);
    EXPECT_DOUBLE_EQ(s.x, 1 + 8e-6);  // not snapped
    FreeContours(contours);
}

TEST(ContourChain, ArcsAreReversedLikeLines)
{
    // An open half circle from (1, 0) to (-1, 0), then a line back along the diameter,
    // given against each other.
    const GeoPt2 centre{0, 0};
    GeoCurve* arc = CrvNewArc(&centre, 1, 0, M_PI, 1);
    GeoCurve* diameter = Line(1, 0, -1, 0);
    GeoList* contours = Chain({diameter, arc});
    ASSERT_EQ(contours->count, 1);
    EXPECT_TRUE(IsClosedChain(ContourAt(contours, 0)));
    FreeContours(contours);
}

TEST(ContourChain, EmptyInputGivesNoContours)
{
    GeoList* curves = LstCreate();
    GeoList* contours = LstCreate();
    EXPECT_EQ(ChainCurves(curves, contours), 1);
    EXPECT_EQ(contours->count, 0);
    EXPECT_EQ(ChainCurves(nullptr, contours), 0);
    EXPECT_EQ(ChainCurves(curves, nullptr), 0);
    LstDestroy(curves);
    LstDestroy(contours);
}

// The chaining rule as a walk of the remaining list at every step, the way the rule reads;
// the indexed chaining must give exactly its contours, in its order and directions.
void ChainByWalking(GeoList* curves, GeoList* contours)
{
    while (curves->count) {
        GeoList* contour = LstCreate();
        LstAppend(contour, LstFirstData(curves));
        LstAppend(contours, contour);
        LstRemoveHead(curves);
        GeoPt2 start, end;
        CrvStartPoint(static_cast<GeoCurve*>(LstFirstData(contour)), &start);
        CrvEndPoint(static_cast<GeoCurve*>(LstLastData(contour)), &end);
        GeoListNode* node = nullptr;
        int atStart = 0;
        while (!GeoPtEqual(&start, &end) && FindCurveAtPoint(curves, &node, start, &atStart)) {
            GeoCurve* c = static_cast<GeoCurve*>(LstData(node));
            LstRemoveNode(curves, node);
            if (atStart)
                CrvReverse(c);
            LstInsertAfter(contour, nullptr, c);
            CrvStartPoint(c, &start);
        }
        while (!GeoPtEqual(&start, &end) && FindCurveAtPoint(curves, &node, end, &atStart)) {
            GeoCurve* c = static_cast<GeoCurve*>(LstData(node));
            LstRemoveNode(curves, node);
            if (!atStart)
                CrvReverse(c);
            LstAppend(contour, c);
            CrvEndPoint(c, &end);
        }
    }
}

// Where a random drawing's ends crowd: offset + step * (0 to 4) on each axis, moved by
// -far, 0 or far when far is not 0.
struct Lattice {
    double offset, step, far;
};

// A random drawing whose curve ends crowd a few lattice points, each end nudged by less
// than, exactly, or more than the point tolerance, so that ends chain, miss, fork and
// close in every way; lines, arcs, circles and zero-length lines, at the origin and far.
std::vector<GeoCurve*> RandomCurves(std::mt19937& rng, const Lattice& at)
{
    static const double kNudges[] = {0, 0, 0, 4e-6, -4e-6, 9.9e-6, -1e-5, 1e-5, 1.01e-5, -2e-5, 3e-5};
    std::uniform_int_distribution<int> lattice(0, 4), nudge(0, 10), kind(0, 9), side(-1, 1);
    std::uniform_int_distribution<int> count(1, 120);
    auto coordinate = [&] {
        const double far = at.far != 0 ? at.far * side(rng) : 0;
        return at.offset + far + at.step * lattice(rng) + kNudges[nudge(rng)];
    };
    auto point = [&] {
        const double x = coordinate();
        return GeoPt2{x, coordinate()};
    };
    std::vector<GeoCurve*> curves;
    for (int n = count(rng); n > 0; --n) {
        const int k = kind(rng);
        const GeoPt2 a = point(), b = point();
        GeoCurve* c = nullptr;
        if (k == 0)
            c = CrvNewCircle(&a, 0.5);
        else if (k == 1)
            c = CrvNewLine(&a, &a);
        else if (k <= 4 && !GeoPtEqual(&a, &b))
            c = CrvNewArcBulge(&a, &b, k == 3 ? -0.4 : 0.7);
        else
            c = CrvNewLine(&a, &b);
        if (c)
            curves.push_back(c);
    }
    return curves;
}

// Each contour as its curves' places in the input, negated where the curve now runs
// backwards against a fresh copy of the input.
std::vector<std::vector<int>> Shape(const GeoList* contours, const std::vector<GeoCurve*>& input,
                                    const std::vector<GeoPt2>& starts)
{
    std::map<const GeoCurve*, int> place;
    for (size_t i = 0; i < input.size(); ++i)
        place[input[i]] = int(i) + 1;
    std::vector<std::vector<int>> shape;
    for (GeoListNode* n = LstHead(contours); n; n = LstTail(n)) {
        shape.emplace_back();
        for (GeoListNode* m = LstHead(static_cast<GeoList*>(LstData(n))); m; m = LstTail(m)) {
            const GeoCurve* c = static_cast<const GeoCurve*>(LstData(m));
            const int i = place.at(c);
            GeoPt2 s;
            CrvStartPoint(c, &s);
            const bool same = s.x == starts[size_t(i - 1)].x && s.y == starts[size_t(i - 1)].y;
            shape.back().push_back(same ? i : -i);
        }
    }
    return shape;
}

TEST(ContourChain, IndexedChainingGivesTheContoursOfTheWalkingRule)
{
    // Whole-number lattices at the origin and far from it; lattices of 1/2048, whose every
    // other point lies where two cells of ends meet; points 2^22 apart, whose cells share a
    // key; and points so far out that their cells are the outermost ones.
    const Lattice lattices[] = {{0, 1, 0},       {-3, 1, 0},         {250, 1, 0},       {1e7, 1, 0},
                                {0, 1.0 / 2048, 0}, {-7, 1.0 / 2048, 0}, {0, 1, 4194304.0}, {3, 1, 8388608.0},
                                {0, 1, 1e17}};
    std::mt19937 rng(20261219);
    for (const Lattice& at : lattices) {
        for (int round = 0; round < 150; ++round) {
            std::vector<GeoCurve*> mine = RandomCurves(rng, at);
            std::vector<GeoCurve*> theirs;
            std::vector<GeoPt2> starts;
            for (GeoCurve* c : mine) {
                theirs.push_back(CrvCopy(c));
                GeoPt2 s;
                CrvStartPoint(c, &s);
                starts.push_back(s);
            }
            GeoList* indexed = Chain(mine);
            GeoList* walked = LstCreate();
            GeoList* input = ListOf(theirs);
            ChainByWalking(input, walked);
            LstDestroy(input);
            ASSERT_EQ(Shape(indexed, mine, starts), Shape(walked, theirs, starts))
                << "offset " << at.offset << " step " << at.step << " far " << at.far << " round " << round;
            FreeContours(indexed);
            FreeContours(walked);
        }
    }
}

TEST(ContourChain, ManyEndsAtOnePointChainInListOrder)
{
    // A star of spokes meeting at the origin: each contour passes the hub once, taking
    // the two earliest spokes left there.
    std::vector<GeoCurve*> spokes;
    for (int k = 0; k < 400; ++k)
        spokes.push_back(Line(std::cos(k * 0.01), std::sin(k * 0.01), 0, 0));
    GeoList* contours = Chain(spokes);
    ASSERT_EQ(contours->count, 200);
    for (int i = 0; i < 200; ++i) {
        GeoList* contour = ContourAt(contours, i);
        ASSERT_EQ(contour->count, 2);
        EXPECT_EQ(LstFirstData(contour), spokes[size_t(2 * i)]);
        EXPECT_EQ(LstLastData(contour), spokes[size_t(2 * i + 1)]);
    }
    FreeContours(contours);
}

TEST(ContourChain, FindCurveAtPointPrefersTheStartOfTheSameCurve)
{
    GeoCurve* loop = Line(0, 0, 0, 0);  // start and end both at the point
    GeoCurve* other = Line(5, 5, 0, 0);
    GeoList* curves = ListOf({other, loop});
    GeoListNode* node = nullptr;
    int atStart = -1;
    const GeoPt2 origin{0, 0};
    EXPECT_EQ(FindCurveAtPoint(curves, &node, origin, &atStart), 1);
    EXPECT_EQ(LstData(node), other);  // list order first
    EXPECT_EQ(atStart, 0);
    LstRemoveHead(curves);
    EXPECT_EQ(FindCurveAtPoint(curves, &node, origin, &atStart), 1);
    EXPECT_EQ(atStart, 1);
    const GeoPt2 nowhere{9, 9};
    EXPECT_EQ(FindCurveAtPoint(curves, &node, nowhere, &atStart), 0);
    CrvFree(loop);
    CrvFree(other);
    LstDestroy(curves);
}

TEST(ContourChain, RunningOutOfMemoryKeepsEveryCurveOwnedOnce)
{
    int failures = 0;
    for (long failAt = 1; failAt <= 12; ++failAt) {
        GeoList* curves = ListOf({Line(0, 1, 1, 1), Line(0, 0, 0, 1), Line(0, 0, 1, 0), Line(1, 0, 1, 1)});
        GeoList* contours = LstCreate();
        MemTestFailAt(failAt);
        const int result = ChainCurves(curves, contours);
        MemTestFailAt(0);
        failures += result == 0;
        int total = curves->count;
        for (GeoListNode* n = LstHead(contours); n; n = LstTail(n))
            total += static_cast<GeoList*>(LstData(n))->count;
        EXPECT_EQ(total, 4) << failAt;
        LstDestroyWith(curves, CrvFreeItem);
        FreeContours(contours);
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
