// Modify > Offset through the command harness: a line offset to both sides, a circle
// inwards, a rectangle inwards into one polyline, a collapsing offset refused with the
// source kept (no hang), the preview computed again only when the cursor crosses to the
// other side or the distance changes, and the feedback leaving the image as it was.
#include "tests/editor/curve_command_support.h"
#include "tests/editor/view_harness_support.h"

#include "editor/cmd_offset.h"
#include "editor/edit_values.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const char* kPickPrompt = "Select entity to Offset (Hit ESC to Cancel)";
const char* kSidePrompt = "Select direction to Offset (Hit ESC to Cancel)";

class OffsetCommand : public ::testing::Test {
protected:
    void TearDown() override { SetOffsetDistance(0.5); }  // a value for the life of the program
};

void AddTo(ViewHarness& h, CDBEntity* e)
{
    h.Doc().AddEntity(e, 0, nullptr);
}

COffset* Task(ViewHarness& h)
{
    return dynamic_cast<COffset*>(h.View().GetTaskStack().GetCurrentTask());
}

struct Case {
    const char* name;
    std::function<void(ViewHarness&)> draw;
    CPt2 pick, side;
    std::vector<std::string> added;
};

TEST_F(OffsetCommand, CurvesAndPolylinesOffsetToTheClickedSide)
{
    const auto line = [](ViewHarness& h) { AddTo(h, new CLine(2, 3, 6, 3)); };
    const auto circle = [](ViewHarness& h) { AddTo(h, new CCircle(CPt2(4, 3), 1)); };
    const auto rect = [](ViewHarness& h) { AddTo(h, NewPolyline({{2, 2}, {5, 2}, {5, 4}, {2, 4}}, true)); };
    const Case cases[] = {
        {"a line, above", line, {4, 3}, {4, 4}, {"line 2,3.5 6,3.5"}},
        {"a line, below", line, {4, 3}, {3, 1}, {"line 2,2.5 6,2.5"}},
        {"a circle, inwards", circle, {5, 3}, {4.5, 3}, {"circle c4,3 r0.5"}},
        {"a circle, outwards", circle, {5, 3}, {7, 3}, {"circle c4,3 r1.5"}},
        {"a rectangle, inwards", rect, {3, 2}, {3, 2.3},
         {"pline closed [line 2.5,2.5 4.5,2.5] [line 4.5,2.5 4.5,3.5] [line 4.5,3.5 2.5,3.5] [line 2.5,3.5 2.5,2.5]"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        k.draw(h);
        const std::vector<std::string> before = Shapes(h);
        h.cmd(ID_MODIFY_OFFSET);
        EXPECT_EQ(h.LastPrompt(), kPickPrompt);
        EXPECT_EQ(h.statusTexts.back(), "Offset: 0.5000");
        h.click(k.pick.x, k.pick.y);
        EXPECT_EQ(h.LastPrompt(), kSidePrompt);
        h.moveTo(k.side.x, k.side.y);
        h.click(k.side.x, k.side.y);
        EXPECT_TRUE(h.MessageTexts().empty());
        std::vector<std::string> expected = before;
        expected.insert(expected.end(), k.added.begin(), k.added.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Shapes(h), expected);
        EXPECT_EQ(h.LastPrompt(), kPickPrompt);
        EXPECT_TRUE(NothingMarked(h));
        ExpectUndoneAndRedone(h, "Offset", before, expected);
    }
}

// A circle of radius 0.3 offset inwards by 0.5 has no offset: the message, and the same
// circle still held for another side, where it works.
TEST_F(OffsetCommand, ACollapsingOffsetKeepsTheSourceForAnotherSide)
{
    ViewHarness h;
    AddTo(h, new CCircle(CPt2(4, 3), 0.3));
    h.cmd(ID_MODIFY_OFFSET);
    h.click(4.3, 3);
    CDBEntity* source = Task(h)->GetSource();
    h.click(4.1, 3);
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{"No offsets created"});
    EXPECT_EQ(h.LastPrompt(), kSidePrompt);
    EXPECT_EQ(Task(h)->GetSource(), source);
    EXPECT_TRUE(source->IsHighlighted());
    EXPECT_TRUE(h.UndoList().empty());
    h.moveTo(5, 4);
    h.click(5, 4);
    EXPECT_EQ(Shapes(h), (std::vector<std::string>{"circle c4,3 r0.3", "circle c4,3 r0.8"}));
}

// The preview is computed once for a side and again only when the cursor crosses the
// line, or once a new distance is typed (the same distance changes nothing).
TEST_F(OffsetCommand, ThePreviewIsComputedOnlyWhenTheSideFlips)
{
    HarnessOptions options;
    options.realDialogs = true;
    ViewHarness h(options);
    AddTo(h, new CLine(1, 3, 7, 3));
    h.cmd(ID_MODIFY_OFFSET);
    h.click(4, 3);
    const COffsetBkProc& preview = Task(h)->GetPreview();
    h.moveTo(4, 4);  // off the line, above it
    const int base = preview.GetComputations();
    struct Step {
        double x, y;
        int more;  // computations since the first side
    };
    const Step steps[] = {{5, 4.5, 0}, {2, 3.6, 0}, {2, 2, 1}, {6, 1, 1}, {6, 5, 2}, {6.5, 5.5, 2}};
    for (const Step& s : steps) {
        h.moveTo(s.x, s.y);
        EXPECT_EQ(preview.GetComputations() - base, s.more) << s.x << "," << s.y;
    }
    h.type("0.5\r");
    h.moveTo(5, 5);
    EXPECT_EQ(preview.GetComputations() - base, 2) << "the same distance";
    h.type("0.25\r");
    EXPECT_EQ(h.statusTexts.back(), "Offset: 0.2500");
    h.moveTo(5, 4);
    EXPECT_EQ(preview.GetComputations() - base, 3) << "a new distance";
    h.click(5, 4);
    EXPECT_EQ(Shapes(h), (std::vector<std::string>{"line 1,3 7,3", "line 1,3.25 7,3.25"}));
}

// The typed distance is held to 0.0001 to 10000: a smaller one is refused in the dialog,
// the limits themselves are taken.
TEST_F(OffsetCommand, TypedDistancesAreHeldToTheirRange)
{
    HarnessOptions options;
    options.realDialogs = true;
    const struct {
        const char* typed;
        std::vector<std::string> messages;
        const char* shown;
    } rows[] = {
        {"0.00001\r0.0001\r", {"Please enter a number between 0.0001 and 10000.0."}, "Offset: 0.0001"},
        {"10000\r", {}, "Offset: 10000.0000"},
        {"10000.5\r2\r", {"Please enter a number between 0.0001 and 10000.0."}, "Offset: 2.0000"},
    };
    for (const auto& r : rows) {
        ViewHarness h(options);
        h.cmd(ID_MODIFY_OFFSET);
        h.type(r.typed);
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.typed;
        EXPECT_EQ(h.statusTexts.back(), r.shown) << r.typed;
        SetOffsetDistance(0.5);
    }
}

// A pre-selected circle asks for the side at once.
TEST_F(OffsetCommand, APreSelectedCurveAsksForTheSideAtOnce)
{
    ViewHarness h;
    AddTo(h, new CCircle(CPt2(4, 3), 1));
    h.click(5, 3);
    h.cmd(ID_MODIFY_OFFSET);
    EXPECT_EQ(h.LastPrompt(), kSidePrompt);
    h.moveTo(4.2, 3);
    h.click(4.2, 3);
    EXPECT_EQ(Shapes(h), (std::vector<std::string>{"circle c4,3 r0.5", "circle c4,3 r1"}));
}

TEST_F(OffsetCommand, TheFeedbackLeavesTheImageAsItWas)
{
    ViewHarness h;
    AddTo(h, new CCircle(CPt2(4.13, 3.07), 1.21));
    h.RepaintAll();
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MODIFY_OFFSET);
        h.moveTo(3, 2);
        h.click(5.34, 3.07);
        for (const CPt2& p : {CPt2(4.4, 3.3), CPt2(4.7, 3.1), CPt2(6.2, 3.5), CPt2(6.4, 3.9), CPt2(4.1, 3.2)})
            h.moveTo(p.x, p.y);
    }));
}

}  // namespace
