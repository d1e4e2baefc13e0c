// Modify > Trim/Extend through the command harness: one table of boundaries and picks over
// lines, arcs, circles and open and closed polylines giving every outcome (cut, cut in two,
// lengthened, a polyline's end segment lengthened in place, and each refusal with its
// message), each asking for a new boundary with nothing left highlighted, and every change
// undone and redone to the same geometry.
#include "tests/editor/curve_command_support.h"
#include "tests/editor/view_harness_support.h"

#include "editor/cmd_trim.h"
#include "kernel/geo_curve.h"
#include "model/db_item.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/pick_region.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

const char* kBoundaryPrompt = "Select Trim/Extend Boundary entity (Hit ESC to Cancel)";
const char* kTargetPrompt = "Select entity to Trim/Extend.  Selected area is Trimmed/Extended (Hit ESC to Cancel)";
const std::string kNoHit = "Selected entity does not intersect the boundary.\nIt cannot be trimmed or extended.";
const std::string kTrimmed = "Entity is already trimmed to the boundary";
const std::string kClosedOnce = "Circles and closed polylines must intersect\nthe boundary in at least two places.";
const std::string kInner = "To extend this polyline, you must\nselect its first or its last segment.";

struct Case {
    const char* name;
    std::function<void(ViewHarness&)> draw;
    CPt2 boundaryPick, targetPick;
    std::string message;              // empty: none
    std::vector<std::string> result;  // the drawing afterwards, boundary included
};

void AddTo(ViewHarness& h, CDBEntity* e)
{
    h.Doc().AddEntity(e, 0, nullptr);
}

CArc* Arc3(GeoPt2 start, GeoPt2 mid, GeoPt2 end)
{
    return new CArc(CrvNewArc3Pt(&start, &mid, &end));
}

TEST(TrimCommand, EveryOutcomeOverLinesCirclesAndPolylines)
{
    const GeoPt2 run[] = {{1, 1}, {2, 1}, {2, 2}, {3, 2}};
    const auto wall = [](double x) { return [x](ViewHarness& h) { AddTo(h, new CLine(x, 0.5, x, 5.5)); }; };
    const Case cases[] = {
        {"a line crossing once, the far side picked",
         [&](ViewHarness& h) { wall(4)(h); AddTo(h, new CLine(1, 3, 6, 3)); }, {4, 5}, {5, 3}, "",
         {"line 1,3 4,3", "line 4,0.5 4,5.5"}},
        {"a line between two crossings loses its middle",
         [](ViewHarness& h) { AddTo(h, new CCircle(CPt2(4, 3), 1)); AddTo(h, new CLine(1, 3, 7, 3)); }, {4, 4},
         {4, 3}, "", {"circle c4,3 r1", "line 1,3 3,3", "line 5,3 7,3"}},
        {"a line short of the boundary is lengthened at its nearer end",
         [&](ViewHarness& h) { wall(4)(h); AddTo(h, new CLine(1, 3, 3, 3)); }, {4, 5}, {2, 3}, "",
         {"line 1,3 4,3", "line 4,0.5 4,5.5"}},
        {"a line ending on the boundary has nothing to cut",
         [&](ViewHarness& h) { wall(4)(h); AddTo(h, new CLine(1, 3, 4, 3)); }, {4, 5}, {3.5, 3}, kTrimmed,
         {"line 1,3 4,3", "line 4,0.5 4,5.5"}},
        {"an arc crossed once, the far side picked",
         [&](ViewHarness& h) { wall(3.5)(h); AddTo(h, Arc3({2, 3}, {3, 4}, {4, 3})); }, {3.5, 5}, {3.966, 3.259},
         "", {"arc c3,3 r1 2,3 3.5,3.86603", "line 3.5,0.5 3.5,5.5"}},
        {"an arc short of the boundary is lengthened along its circle",
         [&](ViewHarness& h) { wall(3.5)(h); AddTo(h, Arc3({2, 3}, {3 - std::sqrt(0.5), 3 + std::sqrt(0.5)}, {3, 4})); }, {3.5, 5},
         {2.2929, 3.7071}, "", {"arc c3,3 r1 2,3 3.5,3.86603", "line 3.5,0.5 3.5,5.5"}},
        {"a circle crossed once",
         [](ViewHarness& h) { AddTo(h, new CLine(3, 3, 5, 3)); AddTo(h, new CCircle(CPt2(3, 3), 1)); }, {4.5, 3},
         {3, 4}, kClosedOnce, {"circle c3,3 r1", "line 3,3 5,3"}},
        {"a circle the boundary's line would cut is not opened",
         [](ViewHarness& h) { AddTo(h, new CLine(2, 4, 2, 5)); AddTo(h, new CCircle(CPt2(2, 2.5), 0.5)); },
         {2, 4.5}, {2.5, 2.5}, kNoHit, {"circle c2,2.5 r0.5", "line 2,4 2,5"}},
        {"a closed polyline that misses is not opened",
         [&](ViewHarness& h) {
             wall(3)(h);
             AddTo(h, NewPolyline({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, true));
         },
         {3, 5}, {1.5, 1}, kNoHit,
         {"line 3,0.5 3,5.5", "pline closed [line 1,1 2,1] [line 2,1 2,2] [line 2,2 1,2] [line 1,2 1,1]"}},
        {"a closed polyline crossed twice loses the picked side",
         [&](ViewHarness& h) {
             wall(1.5)(h);
             AddTo(h, NewPolyline({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, true));
         },
         {1.5, 5}, {1, 1.5}, "",
         {"line 1.5,0.5 1.5,5.5", "pline open [line 1.5,1 2,1] [line 2,1 2,2] [line 2,2 1.5,2]"}},
        {"an inner segment of a polyline short of the boundary",
         [&](ViewHarness& h) { wall(5)(h); AddTo(h, NewPolyline({run[0], run[1], run[2], run[3]}, false)); },
         {5, 5}, {2, 1.5}, kInner,
         {"line 5,0.5 5,5.5", "pline open [line 1,1 2,1] [line 2,1 2,2] [line 2,2 3,2]"}},
        {"the first segment of an open polyline is lengthened in place",
         [&](ViewHarness& h) { wall(0.5)(h); AddTo(h, NewPolyline({run[0], run[1], run[2], run[3]}, false)); },
         {0.5, 5}, {1.5, 1}, "",
         {"line 0.5,0.5 0.5,5.5", "pline open [line 0.5,1 2,1] [line 2,1 2,2] [line 2,2 3,2]"}},
        {"a polyline crossing the boundary is cut into polylines",
         [&](ViewHarness& h) { wall(2.5)(h); AddTo(h, NewPolyline({run[0], run[1], run[2], run[3]}, false)); },
         {2.5, 5}, {2.8, 2}, "", {"line 2.5,0.5 2.5,5.5", "pline open [line 1,1 2,1] [line 2,1 2,2] [line 2,2 2.5,2]"}},
        {"a polyline's segment as the boundary",
         [&](ViewHarness& h) {
             AddTo(h, NewPolyline({run[0], run[1], run[2], run[3]}, false));
             AddTo(h, new CLine(1.5, 1.5, 3, 1.5));
         },
         {2, 1.7}, {2.8, 1.5}, "",
         {"line 1.5,1.5 2,1.5", "pline open [line 1,1 2,1] [line 2,1 2,2] [line 2,2 3,2]"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        k.draw(h);
        const std::vector<std::string> before = Shapes(h);
        h.cmd(ID_MODIFY_TRIM);
        EXPECT_EQ(h.LastPrompt(), kBoundaryPrompt);
        h.click(k.boundaryPick.x, k.boundaryPick.y);
        EXPECT_EQ(h.LastPrompt(), kTargetPrompt);
        h.click(k.targetPick.x, k.targetPick.y);
        EXPECT_EQ(h.MessageTexts(), k.message.empty() ? std::vector<std::string>{} : std::vector{k.message});
        EXPECT_EQ(Shapes(h), k.result);
        EXPECT_EQ(h.LastPrompt(), kBoundaryPrompt);  // a new boundary every time
        EXPECT_TRUE(NothingMarked(h));
        if (!k.message.empty()) {
            EXPECT_TRUE(h.UndoList().empty());
            continue;
        }
        ExpectUndoneAndRedone(h, "Trim/Extend", before, k.result);
    }
}

// Picks that find nothing: no boundary keeps the first prompt; at the second step, empty
// space and the highlighted boundary itself keep the boundary and the prompt.
TEST(TrimCommand, PicksOnNothingOrOnTheBoundaryWaitForAnother)
{
    ViewHarness h;
    AddTo(h, new CLine(4, 0.5, 4, 5.5));
    AddTo(h, new CLine(1, 3, 6, 3));
    h.cmd(ID_MODIFY_TRIM);
    h.click(2, 5);
    EXPECT_EQ(h.LastPrompt(), kBoundaryPrompt);
    h.click(4, 5);
    auto* task = dynamic_cast<CTrim*>(h.View().GetTaskStack().GetCurrentTask());
    ASSERT_NE(task, nullptr);
    CDBEntity* boundary = task->GetBoundary();
    ASSERT_NE(boundary, nullptr);
    EXPECT_TRUE(boundary->IsHighlighted());
    for (const CPt2& p : {CPt2(2, 5), CPt2(4, 1)}) {
        h.click(p.x, p.y);
        EXPECT_EQ(h.LastPrompt(), kTargetPrompt);
        EXPECT_EQ(task->GetBoundary(), boundary);
    }
    EXPECT_TRUE(h.MessageTexts().empty());
    EXPECT_TRUE(h.UndoList().empty());
    h.tap(VK_ESCAPE);
    EXPECT_FALSE(boundary->IsHighlighted());
}

// A line inside a group (not a polyline) is neither a boundary nor a curve to cut: editing
// it would take it out of its group.
TEST(TrimCommand, GroupedLinesAreNotPicked)
{
    ViewHarness h;
    auto* wall = new CLine(4, 0.5, 4, 5.5);
    auto* cut = new CLine(1, 3, 6, 3);
    auto* group = new CGroup;
    AddTo(h, group);
    AddTo(h, wall);
    AddTo(h, new CLine(4.5, 0.5, 4.5, 5.5));
    AddTo(h, cut);
    GeoList* members = LstCreate();
    LstAppend(members, wall);
    LstAppend(members, cut);
    group->AddMembers(members);
    LstDestroy(members);
    const std::vector<std::string> before = Shapes(h);
    h.cmd(ID_MODIFY_TRIM);
    h.click(4, 5);
    EXPECT_EQ(h.LastPrompt(), kBoundaryPrompt);
    h.click(4.5, 5);  // a free line as the boundary, then the grouped line as the curve
    h.click(5.5, 3);
    EXPECT_EQ(h.LastPrompt(), kTargetPrompt);
    EXPECT_EQ(Shapes(h), before);
    EXPECT_TRUE(h.UndoList().empty());
}

// A polyline lengthened in place is found by a box over its new part and shows it.
TEST(TrimCommand, ALengthenedPolylineIsBoxSelectableInItsNewExtent)
{
    ViewHarness h;
    AddTo(h, new CLine(0.5, 0.5, 0.5, 5.5));
    CPline* pline = NewPolyline({{1, 1}, {2, 1}, {2, 2}}, false);
    AddTo(h, pline);
    h.cmd(ID_MODIFY_TRIM);
    h.click(0.5, 5);
    h.click(1.5, 1);
    h.tap(VK_ESCAPE);
    EXPECT_EQ(pline->GetExtentsBox()->xmin, 0.5);
    // A window round the whole new extent takes it.
    h.drag(0.4, 0.8, 2.2, 2.2);
    EXPECT_TRUE(pline->IsSelected());
}

TEST(TrimCommand, TheFeedbackLeavesTheImageAsItWas)
{
    ViewHarness h;
    // Off the grid's dots (erasing a highlight also wipes the dots under it).
    AddTo(h, new CLine(4.13, 0.57, 4.13, 5.41));
    AddTo(h, NewPolyline({{1.37, 1.43}, {2.61, 1.43}, {2.61, 2.27}}, false));
    h.RepaintAll();
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MODIFY_TRIM);
        h.moveTo(3, 2);
        h.click(4.13, 3);
        h.moveTo(3, 1.7);
        h.moveTo(2, 1.2);
    }));
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MODIFY_TRIM);
        h.click(2, 1.43);  // a segment: the whole polyline is highlighted
        h.moveTo(3, 1.7);
        h.moveTo(4.5, 1.2);
    }));
}

}  // namespace
