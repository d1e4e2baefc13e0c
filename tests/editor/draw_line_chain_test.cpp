// Draw > Line through the command harness (the real view in an offscreen window): chained
// lines, ESC, undo giving the chain's start back, the same point twice, a running end-point snap
// and the rubber line erasing exactly what it drew.
#include "editor/draw_line.h"

#include "kernel/geo_curve.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"
#include "view_harness_support.h"

namespace {

struct Segment {
    CPt2 start, end;
};

std::vector<Segment> Lines(ViewHarness& h)
{
    std::vector<Segment> out;
    for (CDBItem* item : h.Live(DB_ITEM_CURVE))
        if (auto* line = dynamic_cast<CLine*>(item)) {
            GeoPt2 a {}, b {};
            CrvStartPoint(line->GetCurve(), &a);
            CrvEndPoint(line->GetCurve(), &b);
            out.push_back({CPt2(a), CPt2(b)});
        }
    return out;
}

CDrawLine* LineTask(ViewHarness& h)
{
    return dynamic_cast<CDrawLine*>(h.View().GetTaskStack().GetCurrentTask());
}

void StartLine(ViewHarness& h)
{
    h.View().SetTask(CreateDrawLineTask());
    ASSERT_NE(LineTask(h), nullptr);
}

bool Same(const CPt2& a, double x, double y)
{
    return std::abs(a.x - x) < 1e-12 && std::abs(a.y - y) < 1e-12;
}

}  // namespace

TEST(LineCommand, ChainedLinesEscAndUndoGiveTheChainsStartBack)
{
    ViewHarness h;
    StartLine(h);
    EXPECT_EQ(h.LastPrompt(), "Select Start Point of Line");
    h.click(1, 1);
    EXPECT_EQ(h.LastPrompt(), "Select End Point of Line");
    h.click(3, 4);
    h.click(3, 1);
    const std::vector<Segment> lines = Lines(h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Same(lines[0].start, 1, 1) && Same(lines[0].end, 3, 4));
    EXPECT_TRUE(Same(lines[1].start, 3, 4) && Same(lines[1].end, 3, 1));
    EXPECT_EQ(h.UndoList(), (std::vector<std::string>{"Draw Line", "Draw Line"}));
    EXPECT_EQ(h.LastPrompt(), "Select End Point of Line");
    ASSERT_NE(LineTask(h), nullptr);
    EXPECT_EQ(LineTask(h)->GetStep(), 2);
    EXPECT_TRUE(Same(LineTask(h)->GetBand().GetAnchor(), 3, 1)) << "the next line starts at the last end";

    const size_t before = h.prompts.size();
    h.tap(VK_ESCAPE);
    const std::vector<std::string> after(h.prompts.begin() + long(before), h.prompts.end());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "** CANCELLED **");
    EXPECT_EQ(after.back(), "For Help, press F1");
    CPt2 reference;
    EXPECT_FALSE(h.ReferencePoint(&reference)) << "a cancelled chain leaves no last point";

    h.cmd(ID_EDIT_UNDO);
    ASSERT_EQ(Lines(h).size(), 1u);
    EXPECT_EQ(h.statusTexts.back(), "Draw Line Undone.");
    StartLine(h);
    EXPECT_EQ(LineTask(h)->GetStep(), 2) << "the undo gave back the point before the undone line";
    EXPECT_TRUE(Same(LineTask(h)->PointAt(1), 3, 4));
}

TEST(LineCommand, TheSamePointTwiceAddsNothingAndWaitsThere)
{
    ViewHarness h;
    StartLine(h);
    h.click(1, 1);
    h.click(1, 1);
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{"Can't add LINE with the same\nstart and end point."});
    EXPECT_TRUE(Lines(h).empty());
    EXPECT_TRUE(h.UndoList().empty());
    ASSERT_NE(LineTask(h), nullptr);
    EXPECT_EQ(LineTask(h)->GetStep(), 2);
    EXPECT_TRUE(Same(LineTask(h)->PointAt(1), 1, 1));
    h.click(2, 1);
    ASSERT_EQ(Lines(h).size(), 1u);
    EXPECT_TRUE(Same(Lines(h)[0].start, 1, 1));
}

TEST(LineCommand, ARunningEndPointSnapGivesTheExactEnd)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(0.5, 0.5, 2.123456, 1.654321), 0, nullptr);
    CSnap& snaps = h.Snaps();
    snaps.SetEnabled(TRUE);
    snaps.SetEndPoint(TRUE);
    snaps.SetAperture(5);
    StartLine(h);
    h.click(2.14, 1.64);  // near the end, not on it
    h.click(4, 3);
    const std::vector<Segment> lines = Lines(h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].start.x, 2.123456);
    EXPECT_EQ(lines[1].start.y, 1.654321);
}

TEST(LineCommand, TheRubberLineErasesWhatItDrew)
{
    ViewHarness h;
    EXPECT_TRUE(h.XorRoundTrip([&] {
        StartLine(h);
        h.moveTo(1, 1);
        h.click(1, 1);
        for (double x = 1.5; x < 5; x += 0.7)
            h.moveTo(x, 0.5 + x / 3);
        h.cmd(ID_VIEW_ZOOM_BOX);  // a transparent task over the line and back
        h.tap(VK_ESCAPE);
        h.moveTo(4, 4);
    }));
}

// The points typed through the real Enter Point dialog: the comma hands the rest to the
// second field, and keys typed ahead of the focus change still land there.
TEST(LineCommand, PointsTypedIntoTheRealEnterPointDialog)
{
    HarnessOptions options;
    options.realDialogs = true;
    ViewHarness h(options);
    StartLine(h);
    h.type("0,0\r3,4\r3,0\r");
    std::vector<Segment> lines = Lines(h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Same(lines[0].start, 0, 0) && Same(lines[0].end, 3, 4));
    EXPECT_TRUE(Same(lines[1].start, 3, 4) && Same(lines[1].end, 3, 0));
    h.tap(VK_ESCAPE);
    h.cmd(ID_EDIT_UNDO);
    ASSERT_EQ(Lines(h).size(), 1u);
    StartLine(h);
    EXPECT_EQ(LineTask(h)->GetStep(), 2);
    EXPECT_TRUE(Same(LineTask(h)->PointAt(1), 3, 4));
    // Several digits after the comma, all typed before the dialog handles the focus change.
    h.type("1,25\r");
    lines = Lines(h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Same(lines[1].start, 3, 4) && Same(lines[1].end, 1, 25));
    EXPECT_TRUE(h.MessageTexts().empty());
}
