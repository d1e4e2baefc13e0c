// Tools > Measure > Distance and Angle through the command harness: pushed over a running
// line command, their read-outs held in the drawing until the next measurement, the
// degenerate angles asked again without a hang, the line resuming with its last point,
// and the live bands and read-outs leaving nothing behind.
#include "editor/draw_line.h"
#include "editor/measure_tasks.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

namespace {

template <class Task>
Task* Current(ViewHarness& h)
{
    return dynamic_cast<Task*>(h.View().GetTaskStack().GetCurrentTask());
}

void StartLineAt(ViewHarness& h, double x, double y)
{
    h.View().SetTask(CreateDrawLineTask());  // as the frame starts it
    h.click(x, y);
}

}  // namespace

TEST(MeasureDistance, PushedInsideALineItShowsTheReadOutAndTheLineResumes)
{
    ViewHarness h;
    GetCadSettings().statusTextPrecision = 4;
    StartLineAt(h, 0.5, 0.5);
    h.cmd(ID_MEASURE_DISTANCE);
    EXPECT_EQ(h.StackDepth(), 1u);
    EXPECT_EQ(h.LastPrompt(), "Select point at start of distance to Measure (Hit ESC to Cancel)");
    h.click(1, 1);
    EXPECT_EQ(h.LastPrompt(), "Select point at end of distance to Measure (Hit ESC to Cancel)");
    h.click(4, 5);
    auto* task = Current<CMeasureDist>(h);
    ASSERT_NE(task, nullptr) << "it repeats until ESC";
    EXPECT_TRUE(task->GetReadout().IsShown());
    EXPECT_EQ(task->GetReadout().GetText(), "5.0000\n3.0000dx\n4.0000dy");
    const size_t withReadout = h.Live().size();
    // The next start point takes the read-out away.
    h.click(2, 2);
    EXPECT_FALSE(task->GetReadout().IsShown());
    h.click(2, 1);
    EXPECT_EQ(task->GetReadout().GetText(), "1.0000\n0.0000dx\n-1.0000dy");
    EXPECT_TRUE(h.UndoList().empty()) << "measuring changes nothing";

    h.tap(VK_ESCAPE);
    EXPECT_EQ(h.Live().size(), withReadout - 1) << "the read-out leaves the drawing with the command";
    EXPECT_EQ(h.CurrentCommandId(), UINT(ID_DRAW_LINE));
    EXPECT_EQ(h.LastPrompt(), "Select End Point of Line");
    CPt2 reference;
    ASSERT_TRUE(h.ReferencePoint(&reference));
    EXPECT_NEAR(reference.x, 0.5, 1e-9) << "the line's last point, not a measured one";
    h.click(3, 0.5);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Line"});
}

TEST(MeasureAngle, BothWaysRoundAndPointsOnTheVertexAskedAgain)
{
    struct Row {
        const char* what;
        std::vector<CPt2> clicks;
        std::string text;  // empty: no read-out
        int step;          // the step asked for afterwards
        std::vector<std::string> messages;
    };
    const std::string onVertex = "This point can't be the same as the base point";
    const Row rows[] = {
        {"a quarter turn ccw", {{2, 2}, {4, 2}, {2, 4}}, "90.0", 1, {}},
        {"swapped sides", {{2, 2}, {2, 4}, {4, 2}}, "270.0", 1, {}},
        {"both sides one way", {{2, 2}, {3, 2}, {5, 2}}, "0.0", 1, {}},
        {"first side on the vertex", {{2, 2}, {2, 2}}, "", 2, {onVertex}},
        {"second side on the vertex", {{2, 2}, {4, 2}, {2, 2}}, "", 3, {onVertex}},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        h.cmd(ID_MEASURE_ANGLE);
        EXPECT_EQ(h.LastPrompt(), "Select base point of the angle to Measure (Hit ESC to Cancel)");
        for (const CPt2& p : r.clicks)
            h.click(p.x, p.y);
        auto* task = Current<CMeasureAngle>(h);
        ASSERT_NE(task, nullptr) << r.what;
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.what;
        EXPECT_EQ(task->GetStep(), r.step) << r.what;
        EXPECT_EQ(task->GetReadout().IsShown(), !r.text.empty()) << r.what;
        if (!r.text.empty()) {
            EXPECT_EQ(task->GetReadout().GetText(), r.text) << r.what;
        }
    }
    // After a refused second side, a good one completes the measurement.
    ViewHarness h;
    h.cmd(ID_MEASURE_ANGLE);
    for (const CPt2& p : {CPt2(2, 2), CPt2(4, 2), CPt2(2, 2), CPt2(0, 2)})
        h.click(p.x, p.y);
    ASSERT_NE(Current<CMeasureAngle>(h), nullptr);
    EXPECT_EQ(Current<CMeasureAngle>(h)->GetReadout().GetText(), "180.0");
}

TEST(Measure, BandsAndReadOutsLeaveNothingBehind)
{
    ViewHarness h;
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MEASURE_DISTANCE);
        h.click(1, 1);
        for (double x = 1.3; x < 6; x += 0.7)
            h.moveTo(x, 1 + x / 2);
        h.click(5, 3);
        h.moveTo(2, 4);
    }));
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MEASURE_ANGLE);
        h.click(3, 3);
        h.moveTo(5, 3.5);
        h.click(5, 3.5);
        for (double y = 5.5; y > 0.5; y -= 0.8)
            h.moveTo(2, y);
        h.click(2, 1);
        h.moveTo(4, 5);
    }));
}
