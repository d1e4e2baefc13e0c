// Modify > Move and Modify > Copy through the command harness: with and without a
// pre-selection, RETURN at the reference point for the centre of the selection, a press
// on a selected entity; the exact geometry, one undo record per step undone and redone;
// ESC during the selection ends the command; the moving images erase what they drew.
#include "tests/editor/view_harness_support.h"

#include "kernel/geo_curve.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using Seg = std::pair<CPt2, CPt2>;

Seg Ends(const CDBItem* item)
{
    const auto* line = dynamic_cast<const CLine*>(item);
    GeoPt2 a{0, 0}, b{0, 0};
    if (line) {
        CrvStartPoint(line->GetCurve(), &a);
        CrvEndPoint(line->GetCurve(), &b);
    }
    return {CPt2(a.x, a.y), CPt2(b.x, b.y)};
}

// The live lines' ends, in order of their start points.
std::vector<Seg> Lines(const ViewHarness& h)
{
    std::vector<Seg> out;
    for (CDBItem* item : h.Live(DB_ITEM_CURVE))
        out.push_back(Ends(item));
    std::sort(out.begin(), out.end(), [](const Seg& p, const Seg& q) {
        return p.first.x != q.first.x ? p.first.x < q.first.x : p.first.y < q.first.y;
    });
    return out;
}

bool Near(const CPt2& p, double x, double y)
{
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

::testing::AssertionResult IsLine(const Seg& s, double x1, double y1, double x2, double y2)
{
    if (Near(s.first, x1, y1) && Near(s.second, x2, y2))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << s.first.x << ", " << s.first.y << ")-(" << s.second.x << ", "
                                         << s.second.y << ")";
}

struct Step {
    char kind;  // 'c' click, 't' typed text
    double x, y;
    const char* text;
};

void Play(ViewHarness& h, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        if (s.kind == 't')
            h.type(s.text);
        else
            h.click(s.x, s.y);
    }
}

TEST(MoveCommand, TheEntitiesMoveByTheVectorBetweenTheTwoPoints)
{
    const char* ref = "Select reference point for Move (Hit ESC to Cancel)";
    const char* sel = "Select entities to Move (Hit RETURN to Accept or ESC to Cancel)";
    const struct {
        const char* name;
        bool preSelect;  // the line at (1, 1)-(3, 1) clicked before the command
        std::vector<Step> steps;
        const char* firstPrompt;
    } cases[] = {
        {"a pre-selection", true, {{'c', 1, 1, nullptr}, {'c', 3, 2, nullptr}}, ref},
        {"a selection first",
         false,
         {{'c', 2, 1, nullptr}, {'t', 0, 0, "\r"}, {'c', 1, 1, nullptr}, {'c', 3, 2, nullptr}},
         sel},
        {"RETURN for the centre of the selection", true, {{'t', 0, 0, "\r"}, {'c', 4, 2, nullptr}}, ref},
        {"a press on the selected line", true, {{'c', 2.5, 1, nullptr}, {'c', 4.5, 2, nullptr}}, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        h.Doc().AddEntity(new CLine(5, 4, 7, 5), 0, nullptr);  // stays
        if (k.preSelect)
            h.click(2, 1);
        if (k.firstPrompt) {
            h.cmd(ID_MODIFY_MOVE);
            EXPECT_EQ(h.LastPrompt(), k.firstPrompt);
        }
        Play(h, k.steps);
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        auto lines = Lines(h);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(IsLine(lines[0], 3, 2, 5, 2));
        EXPECT_TRUE(IsLine(lines[1], 5, 4, 7, 5));
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Move"});
        h.cmd(ID_EDIT_UNDO);
        lines = Lines(h);
        EXPECT_TRUE(IsLine(lines[0], 1, 1, 3, 1));
        EXPECT_TRUE(IsLine(lines[1], 5, 4, 7, 5));
        h.cmd(ID_EDIT_REDO);
        EXPECT_TRUE(IsLine(Lines(h)[0], 3, 2, 5, 2));
        for (CDBItem* e : h.Live())
            EXPECT_FALSE(e->IsSelected() || e->IsHighlighted());
    }
}

TEST(MoveCommand, EscDuringTheSelectionEndsTheCommand)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
    h.cmd(ID_MODIFY_MOVE);
    EXPECT_EQ(h.CurrentCommandId(), ID_MODIFY_MOVE);  // the selection works for Move
    h.click(2, 1);
    h.tap(VK_ESCAPE);
    EXPECT_EQ(h.CurrentCommandId(), 0u);
    EXPECT_EQ(h.StackDepth(), 0u);
    h.click(5, 5);  // the idle task takes clicks again
    EXPECT_TRUE(IsLine(Lines(h)[0], 1, 1, 3, 1));
    EXPECT_TRUE(h.UndoList().empty());
}

TEST(CopyCommand, EachClickPlacesASetOfCopiesFromTheSameReference)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
    h.cmd(ID_MODIFY_COPY);
    EXPECT_EQ(h.LastPrompt(), "Select entities to Copy (Hit RETURN to Accept or ESC to Cancel)");
    Play(h, {{'c', 2, 1, nullptr}, {'t', 0, 0, "\r"}, {'c', 1, 1, nullptr}});
    EXPECT_EQ(h.LastPrompt(), "Select base point for copies (Hit ESC to Cancel)");
    Play(h, {{'c', 1, 2, nullptr}, {'c', 2, 3, nullptr}, {'c', 3, 4, nullptr}});
    EXPECT_EQ(h.LastPrompt(), "Select base point for copies (Hit ESC to Cancel)");
    EXPECT_EQ(h.CurrentCommandId(), ID_MODIFY_COPY);
    h.tap(VK_ESCAPE);
    auto lines = Lines(h);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(IsLine(lines[0], 1, 1, 3, 1));  // the source stays
    EXPECT_TRUE(IsLine(lines[1], 1, 2, 3, 2));
    EXPECT_TRUE(IsLine(lines[2], 2, 3, 4, 3));
    EXPECT_TRUE(IsLine(lines[3], 3, 4, 5, 4));
    EXPECT_EQ(h.UndoList(), (std::vector<std::string>{"Copy", "Copy", "Copy"}));
    h.cmd(ID_EDIT_UNDO);  // only the last set goes
    lines = Lines(h);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsLine(lines[2], 2, 3, 4, 3));
    h.cmd(ID_EDIT_REDO);
    ASSERT_EQ(Lines(h).size(), 4u);
    EXPECT_TRUE(IsLine(Lines(h)[3], 3, 4, 5, 4));
}

TEST(MoveCopyCommands, TheMovingImagesLeaveTheImageAsItWas)
{
    for (UINT id : {ID_MODIFY_MOVE, ID_MODIFY_COPY}) {
        SCOPED_TRACE(id);
        ViewHarness h;
        // Off the grid's dots, as erasing a marked line draws the background over them.
        h.Doc().AddEntity(new CLine(1.37, 1.43, 4.61, 1.43), 0, nullptr);
        h.RepaintAll();
        EXPECT_TRUE(h.XorRoundTrip([&] {
            h.cmd(id);
            h.click(2.07, 1.43);
            h.type("\r");
            h.click(1.53, 2.21);
            h.moveTo(3.3, 3.3);
            h.moveTo(4.1, 2.7);
        }));
    }
}

}  // namespace
