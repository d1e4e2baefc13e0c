#include "model/contour_chain.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"

#include <gtest/gtest.h>

#include <cmath>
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
