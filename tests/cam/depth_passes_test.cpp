// Depth passes: the cutting levels for depths and increments, and the moves of a contour
// at its levels.
#include "cam/depth_passes.h"
#include "cam/toolpath_element.h"
#include "cam/toolpath_params.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LevelCase {
    const char* name;
    double top, finalDepth, increment;
    int finish;
    double finishAmount;
    std::vector<double> levels;
};

TEST(DepthPasses, LevelsForDepthsAndIncrements)
{
    const LevelCase cases[] = {
        {"two passes", 0, -0.1, 0.05, 0, 0, {-0.05, -0.1}},
        {"finish level taken once", 0, -0.1, 0.05, 1, 0.02, {-0.05, -0.08, -0.1}},
        {"finish pass flag off ignores the amount", 0, -0.1, 0.05, 0, 0.02, {-0.05, -0.1}},
        {"increment larger than the depth", 0, -0.1, 0.3, 0, 0, {-0.1}},
        {"last pass shorter, at full depth", 0, -0.25, 0.1, 0, 0, {-0.1, -0.2, -0.25}},
        {"no sliver level from rounding", 0, -0.3, 0.1, 0, 0, {-0.1, -0.2, -0.3}},
        {"stock top above zero", 0.5, -0.1, 0.2, 0, 0, {0.3, 0.1, -0.1}},
        {"zero depth: one pass at the top", 0, 0, 0.05, 0, 0, {0}},
        {"final depth above the first level", 0, 0.2, 0.05, 0, 0, {0.2}},
        {"negative finish amount never cuts deeper", 0, -0.1, 0.05, 1, -0.05, {-0.05, -0.1, -0.1}},
        {"millimetres", 0, -0.5, 0.2, 1, 0.05, {-0.2, -0.4, -0.45, -0.5}},
        {"zero increment", 0, -0.1, 0, 0, 0, {}},
        {"negative increment", 0, -0.1, -0.05, 0, 0, {}},
        {"far too many levels", 0, -10, 1e-7, 0, 0, {}},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ToolpathParams p;
        InitToolpathParams(&p);
        p.topOfStock = c.top;
        p.finalDepth = c.finalDepth;
        p.depthIncrement = c.increment;
        p.finishPass = c.finish;
        p.finishAmount = c.finishAmount;
        const std::vector<double> got = EngraveLevels(&p);
        ASSERT_EQ(got.size(), c.levels.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.levels[i], 1e-12) << i;
        if (!got.empty()) {
            EXPECT_EQ(got.back(), c.finalDepth);  // the final depth exactly
        }
    }
}

std::vector<int> Codes(const GeoList* list)
{
    std::vector<int> codes;
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
        codes.push_back(((const TpElement*)LstData(n))->code);
    return codes;
}

GeoList* Curves(const std::vector<GeoPt2>& points, bool closed)
{
    GeoList* list = LstCreate();
    for (size_t i = 0; i + 1 < points.size() + (closed ? 1 : 0); ++i)
        LstAppend(list, CrvNewLine(&points[i], &points[(i + 1) % points.size()]));
    return list;
}

void FreeOut(GeoList* out)
{
    for (GeoListNode* n = LstHead(out); n; n = LstTail(n))
        TpFreeElementList((GeoList*)LstData(n));
    LstDestroy(out);
}

// A closed contour is back at its start after each level: the next level is a plunge only.
TEST(DepthPasses, ClosedContourPlungesStraightToTheNextLevel)
{
    ToolpathParams p;
    InitToolpathParams(&p);
    GeoList* curves = Curves({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.0}, {0.5, 1.0}}, true);
    GeoList* out = LstCreate();
    ASSERT_EQ(MakeEngravePasses(curves, &p, out), 1);
    EXPECT_EQ(curves->count, 0);  // taken over
    LstDestroy(curves);
    ASSERT_EQ(out->count, 1);
    const std::vector<int> expected = {
        TPE_SELECT_TOOL, TPE_START, TPE_SPINDLE, TPE_AUXILLARY, TPE_AUXILLARY, TPE_RETRACT, TPE_RAPID,
        TPE_RETRACT, TPE_RAPID, TPE_RPLUNGE, TPE_PLUNGE, TPE_LINEAR, TPE_LINEAR, TPE_LINEAR, TPE_LINEAR,
        TPE_PLUNGE, TPE_LINEAR, TPE_LINEAR, TPE_LINEAR, TPE_LINEAR, TPE_RETRACT};
    EXPECT_EQ(Codes((const GeoList*)LstFirstData(out)), expected);
    FreeOut(out);
}

// An open contour goes back to its start for the next level; a polyline is cut segment by
// segment.
TEST(DepthPasses, OpenPolylineReturnsToItsStartForEachLevel)
{
    ToolpathParams p;
    InitToolpathParams(&p);
    const GeoPt2 pts[] = {{0.3, 1.3}, {0.3, 1.7}, {0.6, 1.3}, {0.6, 1.7}};
    GeoList* curves = LstCreate();
    LstAppend(curves, CrvNewPlinePts(pts, 4));
    GeoList* out = LstCreate();
    ASSERT_EQ(MakeEngravePasses(curves, &p, out), 1);
    LstDestroy(curves);
    const std::vector<int> codes = Codes((const GeoList*)LstFirstData(out));
    const std::vector<int> level = {TPE_RETRACT, TPE_RAPID, TPE_RPLUNGE, TPE_PLUNGE, TPE_LINEAR, TPE_LINEAR, TPE_LINEAR};
    std::vector<int> expected = {TPE_SELECT_TOOL, TPE_START, TPE_SPINDLE, TPE_AUXILLARY, TPE_AUXILLARY, TPE_RETRACT, TPE_RAPID};
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), level.begin(), level.end());
    expected.push_back(TPE_RETRACT);
    EXPECT_EQ(codes, expected);
    FreeOut(out);
}

// A contour starting where the tool stands gets no rapid: it plunges from there.
TEST(DepthPasses, ContourStartingUnderTheToolPlungesOnly)
{
    ToolpathParams p;
    InitToolpathParams(&p);
    TpBuilder b;
    TpInitBuilder(&p, &b);
    b.position = G3Vec{1.5, 0.5, p.rapidHeight};
    b.cuttingLevel = -0.05;
    GeoList* contour = Curves({{1.5, 0.5}, {1.5, 1.0}}, false);
    GeoList* out = TpNewList();
    ASSERT_EQ(EmitContourPass(contour, &b, out), 1);
    EXPECT_EQ(Codes(out), (std::vector<int>{TPE_PLUNGE, TPE_LINEAR}));
    const G3Vec* plunge = (const G3Vec*)((const TpElement*)LstFirstData(out))->data;
    EXPECT_DOUBLE_EQ(plunge->z, -0.05);
    TpFreeElementList(out);
    LstDestroyWith(contour, CrvFreeItem);
}

// The rapid approach stops 0.07 inch above the stock, also in a millimetre job.
TEST(DepthPasses, ApproachClearanceIsTheSameDistanceInMillimetres)
{
    for (int metric : {0, 1}) {
        SCOPED_TRACE(metric);
        ToolpathParams p;
        InitToolpathParams(&p);
        p.metric = metric;
        p.rapidHeight = metric ? 12.7 : 0.5;
        p.finalDepth = metric ? -2.54 : -0.1;
        p.depthIncrement = metric ? 2.54 : 0.1;
        GeoList* curves = Curves({{1, 1}, {2, 1}}, false);
        GeoList* out = LstCreate();
        ASSERT_EQ(MakeEngravePasses(curves, &p, out), 1);
        LstDestroy(curves);
        double approach = -1;
        for (GeoListNode* n = LstHead((GeoList*)LstFirstData(out)); n; n = LstTail(n)) {
            const TpElement* e = (const TpElement*)LstData(n);
            if (e->code == TPE_RPLUNGE)
                approach = ((const G3Vec*)e->data)->z;
        }
        EXPECT_NEAR(approach, metric ? 1.778 : 0.07, 1e-12);
        FreeOut(out);
    }
}

TEST(DepthPasses, NothingWithoutCurvesOrLevels)
{
    ToolpathParams p;
    InitToolpathParams(&p);
    GeoList* out = LstCreate();
    GeoList* none = LstCreate();
    EXPECT_EQ(MakeEngravePasses(none, &p, out), 0);
    EXPECT_EQ(MakeEngravePasses(nullptr, &p, out), 0);
    GeoList* curves = Curves({{0, 0}, {1, 0}}, false);
    p.depthIncrement = 0;
    EXPECT_EQ(MakeEngravePasses(curves, &p, out), 0);
    EXPECT_EQ(curves->count, 1);  // left to the caller
    EXPECT_EQ(out->count, 0);
    LstDestroyWith(curves, CrvFreeItem);
    LstDestroy(none);
    LstDestroy(out);
}

}  // namespace
