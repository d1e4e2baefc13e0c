// Modify > Fillet through the command harness: two lines rounded with radius 0.5 in the
// corner their picks name, or cornered with a typed 0, a line and an arc rounded, the sides
// of a rectangle rounded and rounded again with another radius, every refused pair with its
// message, a typed radius that stays for the next Fillet, a grouped rectangle's replaced
// polyline kept out when its group's delete is undone, and the feedback leaving the image
// as it was.
#include "tests/editor/curve_command_support.h"
#include "tests/editor/view_harness_support.h"

#include "editor/cmd_fillet.h"
#include "editor/edit_values.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* kFirstPrompt = "Select first entity for Fillet.  Type new fillet radius at any time (Hit ESC to Cancel)";
const char* kSecondPrompt =
    "Select second entity for Fillet.  If desired, type new fillet radius before selecting (Hit ESC to Cancel)";
const char* kSegmentPrompt =
    "Select adjacent polyline segment for Fillet.  If desired, type new fillet radius (Hit ESC to Cancel)";

class FilletCommand : public ::testing::Test {
protected:
    void TearDown() override { SetFilletRadius(0.5); }  // a value for the life of the program
};

void AddTo(ViewHarness& h, CDBEntity* e)
{
    h.Doc().AddEntity(e, 0, nullptr);
}

// Two picks, their messages and the drawing afterwards.
struct Pair {
    const char* name;
    std::function<void(ViewHarness&)> draw;
    double radius;
    CPt2 first, second;
    std::string message;  // empty: none
    std::vector<std::string> result;
};

const std::vector<GeoPt2> kRect = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};

TEST_F(FilletCommand, PairsOfCurvesAndOfPolylineSides)
{
    const auto crossing = [](ViewHarness& h) {
        AddTo(h, new CLine(1, 1, 5, 1));
        AddTo(h, new CLine(2, 0.5, 2, 5));
    };
    const auto rect = [](ViewHarness& h) { AddTo(h, NewPolyline(kRect, true)); };
    const Pair pairs[] = {
        {"two crossing lines rounded", crossing, 0.5, {4, 1}, {2, 4}, "",
         {"arc c2.5,1.5 r0.5 2.5,1 2,1.5", "line 2,1.5 2,5", "line 2.5,1 5,1"}},
        {"two crossing lines rounded in the other corner picked", crossing, 0.5, {1.5, 1}, {2, 4}, "",
         {"arc c1.5,1.5 r0.5 1.5,1 2,1.5", "line 1,1 1.5,1", "line 2,1.5 2,5"}},
        {"two crossing lines cornered", crossing, 0, {4, 1}, {2, 4}, "", {"line 2,1 2,5", "line 2,1 5,1"}},
        {"two lines that do not reach each other cornered",
         [](ViewHarness& h) {
             AddTo(h, new CLine(3, 1, 5, 1));
             AddTo(h, new CLine(2, 2, 2, 5));
         },
         0, {4, 1}, {2, 4}, "", {"line 2,1 2,5", "line 2,1 5,1"}},
        {"a line and an arc crossing it",
         [](ViewHarness& h) {
             AddTo(h, new CLine(0.5, 1, 5.5, 1));
             const GeoPt2 s{1, 0}, m{3, 2}, e{5, 0};
             AddTo(h, new CArc(CrvNewArc3Pt(&s, &m, &e)));
         },
         0.5, {5.3, 1}, {3, 2}, "",
         {"arc c3,0 r2 1,0 4.6,1.2", "arc c5,1.5 r0.5 5,1 4.6,1.2", "line 5,1 5.5,1"}},
        {"parallel lines",
         [](ViewHarness& h) {
             AddTo(h, new CLine(1, 1, 5, 1));
             AddTo(h, new CLine(1, 2, 5, 2));
         },
         0, {3, 1}, {3, 2}, "Unable to fillet selected entities.\nThey probably do not intersect.",
         {"line 1,1 5,1", "line 1,2 5,2"}},
        {"a radius too large for short lines",
         [](ViewHarness& h) {
             AddTo(h, new CLine(1, 1, 2, 1));
             AddTo(h, new CLine(1, 1, 1, 2));
         },
         3, {1.5, 1}, {1, 1.5}, "Unable to create the fillet.\nTry using a smaller radius.",
         {"line 1,1 1,2", "line 1,1 2,1"}},
        {"a line and a circle too far apart for the radius",
         [](ViewHarness& h) {
             AddTo(h, new CLine(1, 1, 5, 1));
             AddTo(h, new CCircle(CPt2(3, 4.5), 1));
         },
         0.5, {2, 1}, {3, 3.5},
         "Unable to create the fillet.  The selected\ngeometry may not be able to be filleted.",
         {"circle c3,4.5 r1", "line 1,1 5,1"}},
        {"adjacent sides of a rectangle", rect, 0.5, {3, 1}, {5, 2.5}, "",
         {"pline closed [line 1,1 4.5,1] [arc c4.5,1.5 r0.5 4.5,1 5,1.5] [line 5,1.5 5,4] [line 5,4 1,4] "
          "[line 1,4 1,1]"}},
        {"the closing corner of a rectangle (walked from the side before it)", rect, 0.5, {3, 1}, {1, 2.5}, "",
         {"pline closed [line 1,4 1,1.5] [arc c1.5,1.5 r0.5 1,1.5 1.5,1] [line 1.5,1 5,1] [line 5,1 5,4] "
          "[line 5,4 1,4]"}},
        {"opposite sides of a rectangle", rect, 0.5, {3, 1}, {3, 4},
         "You cannot fillet polyline segments with\nmore than one segment between them.",
         {"pline closed [line 1,1 5,1] [line 5,1 5,4] [line 5,4 1,4] [line 1,4 1,1]"}},
        {"two circles",
         [](ViewHarness& h) {
             AddTo(h, new CCircle(CPt2(2, 3), 1));
             AddTo(h, new CCircle(CPt2(5, 3), 1));
         },
         0.5, {3, 3}, {4, 3}, "You cannot fillet two circles.", {"circle c2,3 r1", "circle c5,3 r1"}},
        {"a line and a polyline's side",
         [&](ViewHarness& h) {
             rect(h);
             AddTo(h, new CLine(6, 1, 6, 5));
         },
         0.5, {6, 3}, {5, 2}, "You can only fillet a polyline with itself.",
         {"line 6,1 6,5", "pline closed [line 1,1 5,1] [line 5,1 5,4] [line 5,4 1,4] [line 1,4 1,1]"}},
        {"sides of two polylines",
         [](ViewHarness& h) {
             AddTo(h, NewPolyline({{1, 1}, {3, 1}, {3, 2}}, false));
             AddTo(h, NewPolyline({{4, 1}, {6, 1}, {6, 2}}, false));
         },
         0.5, {2, 1}, {5, 1}, "You cannot fillet two polylines.",
         {"pline open [line 1,1 3,1] [line 3,1 3,2]", "pline open [line 4,1 6,1] [line 6,1 6,2]"}},
    };
    for (const Pair& k : pairs) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        k.draw(h);
        SetFilletRadius(k.radius);
        const std::vector<std::string> before = Shapes(h);
        h.cmd(ID_MODIFY_FILLET);
        EXPECT_EQ(h.LastPrompt(), kFirstPrompt);
        h.click(k.first.x, k.first.y);
        auto* task = dynamic_cast<CFillet*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(task, nullptr);
        ASSERT_NE(task->GetFirst(), nullptr);
        EXPECT_TRUE(task->GetFirst()->IsHighlighted());
        const bool segment = task->GetFirst()->TestFlags(DB_FLAG_SEGMENT);
        EXPECT_EQ(h.LastPrompt(), segment ? kSegmentPrompt : kSecondPrompt);
        h.click(k.second.x, k.second.y);
        EXPECT_EQ(h.MessageTexts(), k.message.empty() ? std::vector<std::string>{} : std::vector{k.message});
        EXPECT_EQ(Shapes(h), k.result);
        EXPECT_EQ(h.LastPrompt(), kFirstPrompt);  // a new pair
        EXPECT_TRUE(NothingMarked(h));
        if (!k.message.empty()) {
            EXPECT_TRUE(h.UndoList().empty());
            continue;
        }
        ExpectUndoneAndRedone(h, "Fillet", before, k.result);
    }
}

// A corner filleted again with another radius: the old arc, one member between the two
// sides, is replaced.
TEST_F(FilletCommand, ARoundedCornerRoundedAgainReplacesItsArc)
{
    ViewHarness h;
    AddTo(h, NewPolyline(kRect, true));
    h.cmd(ID_MODIFY_FILLET);
    h.click(3, 1);
    h.click(5, 2.5);
    SetFilletRadius(0.25);
    h.click(3, 1);
    h.click(5, 3);
    EXPECT_TRUE(h.MessageTexts().empty());
    EXPECT_EQ(Shapes(h), std::vector<std::string>{"pline closed [line 1,1 4.75,1] [arc c4.75,1.25 r0.25 4.75,1 5,1.25] "
                                                  "[line 5,1.25 5,4] [line 5,4 1,4] [line 1,4 1,1]"});
    EXPECT_EQ(h.UndoList(), (std::vector<std::string>{"Fillet", "Fillet"}));
}

// A grouped rectangle rounded, then its group deleted: Undo of the delete brings back
// the group's other line and leaves the replaced rectangle out beside the rounded one;
// Undo of the fillet then gives the rectangle back without it.
TEST_F(FilletCommand, UndoingTheDeleteOfAGroupLeavesItsReplacedPolylineOut)
{
    ViewHarness h;
    auto* group = new CGroup;
    AddTo(h, group);
    CPline* rect = NewPolyline(kRect, true);
    auto* other = new CLine(1, 5, 5, 5);
    GeoList* members = LstCreate();
    for (CDBEntity* e : {static_cast<CDBEntity*>(rect), static_cast<CDBEntity*>(other)}) {
        AddTo(h, e);
        LstAppend(members, e);
    }
    group->AddMembers(members);
    LstDestroy(members);
    h.cmd(ID_MODIFY_FILLET);
    h.click(3, 1);
    h.click(5, 2.5);
    h.tap(VK_ESCAPE);
    ASSERT_TRUE(rect->IsDeleted());
    const std::vector<std::string> rounded = Shapes(h);

    h.click(3, 5);  // selects the group
    h.cmd(ID_MODIFY_DELETE);
    ASSERT_TRUE(group->IsDeleted());
    ASSERT_EQ(h.UndoList(), (std::vector<std::string>{"Fillet", "Delete"}));
    h.cmd(ID_EDIT_UNDO);
    EXPECT_TRUE(rect->IsDeleted()) << "not engraved twice";
    EXPECT_FALSE(other->IsDeleted());
    EXPECT_EQ(Shapes(h), rounded);
    EXPECT_EQ(h.Live(DB_ITEM_PLINE).size(), 1u);
    h.cmd(ID_EDIT_UNDO);
    EXPECT_FALSE(rect->IsDeleted());
    EXPECT_EQ(h.Live(DB_ITEM_PLINE), std::vector<CDBItem*>{rect});
}

// The first entity stays highlighted until the pair is done; a click on it again, or on
// nothing, changes nothing.
TEST_F(FilletCommand, TheFirstEntityCannotBePickedTwice)
{
    ViewHarness h;
    AddTo(h, new CLine(1, 1, 5, 1));
    h.cmd(ID_MODIFY_FILLET);
    h.click(3, 3);
    EXPECT_EQ(h.LastPrompt(), kFirstPrompt);
    h.click(3, 1);
    h.click(4, 1);
    EXPECT_EQ(h.LastPrompt(), kSecondPrompt);
    EXPECT_TRUE(h.MessageTexts().empty());
    h.tap(VK_ESCAPE);
    EXPECT_TRUE(NothingMarked(h));
}

// A pre-selected line is the first entity, picked at its middle.
TEST_F(FilletCommand, APreSelectedLineIsTheFirstEntity)
{
    ViewHarness h;
    AddTo(h, new CLine(1, 1, 5, 1));
    AddTo(h, new CLine(2, 0.5, 2, 5));
    h.click(4, 1);
    h.cmd(ID_MODIFY_FILLET);
    EXPECT_EQ(h.LastPrompt(), kSecondPrompt);
    h.click(2, 4);
    EXPECT_EQ(Shapes(h), (std::vector<std::string>{"arc c2.5,1.5 r0.5 2.5,1 2,1.5", "line 2,1.5 2,5",
                                                   "line 2.5,1 5,1"}));
}

// Typed radii through the real dialog: a value beyond its range refused, 2 taken and shown,
// and still there for the next Fillet; a typed 0 makes a sharp corner.
TEST_F(FilletCommand, ATypedRadiusIsShownAndKept)
{
    HarnessOptions options;
    options.realDialogs = true;
    ViewHarness h(options);
    h.cmd(ID_MODIFY_FILLET);
    EXPECT_EQ(h.statusTexts.back(), "Radius: 0.5000");
    h.type("2000000\r2\r");
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{"Please enter a number between 0.0 and 1000000.0."});
    EXPECT_EQ(GetFilletRadius(), 2);
    EXPECT_EQ(h.statusTexts.back(), "Radius: 2.0000");
    h.tap(VK_ESCAPE);
    h.cmd(ID_MODIFY_FILLET);
    EXPECT_EQ(h.statusTexts.back(), "Radius: 2.0000");
    AddTo(h, new CLine(1, 1, 5, 1));
    AddTo(h, new CLine(2, 0.5, 2, 5));
    h.type("0\r");
    EXPECT_EQ(h.statusTexts.back(), "Radius: 0.0000");
    h.click(4, 1);
    h.click(2, 4);
    EXPECT_EQ(Shapes(h), (std::vector<std::string>{"line 2,1 2,5", "line 2,1 5,1"}));
}

// A minus sign is the start of a point, not of a radius: it opens Enter Point, and the
// typed point picks the first entity as a click there would.
TEST_F(FilletCommand, AMinusSignTypesAPointThatPicks)
{
    HarnessOptions options;
    options.realDialogs = true;
    ViewHarness h(options);
    AddTo(h, new CLine(-4, 1, 5, 1));
    h.cmd(ID_MODIFY_FILLET);
    h.type("-3,1\r");
    auto* task = dynamic_cast<CFillet*>(h.View().GetTaskStack().GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_NE(task->GetFirst(), nullptr);
    EXPECT_EQ(h.LastPrompt(), kSecondPrompt);
    EXPECT_EQ(GetFilletRadius(), 0.5);
}

TEST_F(FilletCommand, TheFeedbackLeavesTheImageAsItWas)
{
    ViewHarness h;
    AddTo(h, new CLine(1.37, 1.43, 4.61, 1.43));
    AddTo(h, new CLine(2.17, 0.71, 2.17, 4.83));
    h.RepaintAll();
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MODIFY_FILLET);
        h.moveTo(3, 2);
        h.click(4, 1.43);
        h.moveTo(3, 1.7);
        h.moveTo(2.5, 3.2);
    }));
}

}  // namespace
