// Modify > Break through the command harness: a line broken at its middle into two lines
// under one undo record, undone and redone; its end point, a circle and a closed rectangle
// refused; a pre-selected line asks for the break point at once; an open polyline gives
// two polylines.
#include "tests/editor/view_harness_support.h"

#include "kernel/geo_curve.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

namespace {

const char* kPickPrompt = "Select entity to Break (Hit ESC to Cancel)";
const char* kPointPrompt = "Select point at which to Break the entity (Hit ESC to Cancel)";

CPline* Polyline(const std::vector<GeoPt2>& pts, bool closed)
{
    GeoCurve* c = CrvStartPline(&pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        CrvPlineAddPoint(c, &pts[i]);
    return new CPline(closed ? CrvPlineClose(c) : c);
}

struct Ends {
    CPt2 start, end;
};

std::vector<Ends> LinesOf(ViewHarness& h)
{
    std::vector<Ends> out;
    for (CDBItem* item : h.Live(DB_ITEM_CURVE)) {
        auto* line = dynamic_cast<CLine*>(item);
        if (!line || line->GetGroupId())
            continue;
        GeoPt2 a, b;
        CrvStartPoint(line->GetCurve(), &a);
        CrvEndPoint(line->GetCurve(), &b);
        out.push_back({a, b});
    }
    return out;
}

TEST(BreakCommand, ALineBrokenAtItsMiddleBecomesTwoLines)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, nullptr);
    h.cmd(ID_MODIFY_BREAK);
    EXPECT_EQ(h.LastPrompt(), kPickPrompt);
    h.click(3, 3);  // nothing there: the same prompt
    EXPECT_EQ(h.LastPrompt(), kPickPrompt);
    h.click(2, 1);
    EXPECT_EQ(h.LastPrompt(), kPointPrompt);
    h.click(4, 1);
    EXPECT_EQ(h.statusTexts.back(), "Break Successful.");
    EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Break"});
    auto lines = LinesOf(h);
    ASSERT_EQ(lines.size(), 2u);
    // The pieces meet at the break point and keep the line's ends.
    int meet = 0;
    for (const Ends& l : lines)
        for (const CPt2& p : {l.start, l.end})
            meet += std::fabs(p.x - 4) < 1e-12 && std::fabs(p.y - 1) < 1e-12;
    EXPECT_EQ(meet, 2);
    EXPECT_EQ(h.LastPrompt(), kPickPrompt);  // the next entity
    h.tap(VK_ESCAPE);
    h.cmd(ID_EDIT_UNDO);
    ASSERT_EQ(LinesOf(h).size(), 1u);
    h.cmd(ID_EDIT_REDO);
    EXPECT_EQ(LinesOf(h).size(), 2u);
}

TEST(BreakCommand, EndPointsCirclesAndClosedPolylinesFail)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, nullptr);
    h.Doc().AddEntity(new CCircle(CPt2(6, 4), 1), 0, nullptr);
    h.Doc().AddEntity(Polyline({{1, 3}, {3, 3}, {3, 5}, {1, 5}}, true), 0, nullptr);
    const struct {
        const char* name;
        double pickX, pickY, atX, atY;
    } cases[] = {
        {"the line's end point", 2, 1, 5, 1},
        {"a circle", 7, 4, 6, 5},
        {"a closed rectangle", 2, 3, 2, 3},
    };
    h.cmd(ID_MODIFY_BREAK);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        h.click(k.pickX, k.pickY);
        h.click(k.atX, k.atY);
        EXPECT_EQ(h.statusTexts.back(), "Break Failed.");
        EXPECT_EQ(h.LastPrompt(), kPickPrompt);
    }
    EXPECT_TRUE(h.UndoList().empty());
    EXPECT_EQ(h.Live().size(), 3u + 4u);  // the rectangle's four sides are items too
    for (CDBItem* item : h.Live())
        EXPECT_FALSE(item->IsHighlighted());
}

TEST(BreakCommand, APreSelectedLineAsksForThePointAtOnce)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, nullptr);
    h.click(2, 1);
    h.cmd(ID_MODIFY_BREAK);
    EXPECT_EQ(h.LastPrompt(), kPointPrompt);
    h.click(3, 1);
    EXPECT_EQ(h.statusTexts.back(), "Break Successful.");
    EXPECT_EQ(LinesOf(h).size(), 2u);
}

TEST(BreakCommand, AnOpenPolylineBecomesTwoPolylines)
{
    ViewHarness h;
    h.Doc().AddEntity(Polyline({{1, 1}, {4, 1}, {4, 4}}, false), 0, nullptr);
    h.cmd(ID_MODIFY_BREAK);
    h.click(2, 1);
    h.click(4, 2);
    EXPECT_EQ(h.statusTexts.back(), "Break Successful.");
    EXPECT_EQ(h.Live(DB_ITEM_PLINE).size(), 2u);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Break"});
}

TEST(BreakCommand, TheFeedbackLeavesTheImageAsItWas)
{
    ViewHarness h;
    // Off the grid's dots: erasing a highlighted line draws the background over the dots
    // under it, which no band can give back.
    h.Doc().AddEntity(new CLine(1.37, 1.43, 4.61, 1.43), 0, nullptr);
    h.RepaintAll();
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MODIFY_BREAK);
        h.moveTo(3, 2);
        h.click(2, 1.43);
        h.moveTo(3, 1.7);
        h.moveTo(4, 1.2);
    }));
}

}  // namespace
