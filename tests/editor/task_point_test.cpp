// A point task on a headless view: its steps and prompts, the cursor pipeline's change
// flags and XOR feedback, the click through grid, ortho and running snap, Shift turning
// the ortho lock round from step 2, and the base point it takes and hands back.
#include "tests/editor/task_host_support.h"

#include "model/ent_curve.h"

#include <gtest/gtest.h>

namespace {

class PointTask : public ::testing::Test {
protected:
    void SetUp() override { host.stack->SetTask(nullptr); }
    CLogTask* Begin(int points, int options, int reps = 1)
    {
        auto* task = new CLogTask("Task", points, options, log, reps);
        host.stack->SetTask(task);
        return task;
    }
    // Grid snap at 10 and the running end-point snap with an aperture of 5.
    void SnapsOnGrid()
    {
        host.filter.SetGridSnap(TRUE);
        host.filter.SetGridSpacing(10);
        host.snaps.SetEnabled(TRUE);
        host.snaps.SetEndPoint(TRUE);
        host.snaps.SetAperture(5);
    }
    TaskViewHost host;
    std::shared_ptr<TaskLog> log = std::make_shared<TaskLog>();
};

}  // namespace

TEST_F(PointTask, CollectsItsPointsStepByStepWithEachStepsPromptAndRepeats)
{
    CLogTask* task = Begin(2, 0, 2);
    EXPECT_EQ(host.LastPrompt(), "Task point 1");
    host.ClickAt(10, 20);
    EXPECT_EQ(host.LastPrompt(), "Task point 2");
    host.ClickAt(30, 40);
    ASSERT_EQ(log->executed.size(), 1u);
    EXPECT_EQ(task->GetStep(), 1);
    EXPECT_EQ(host.LastPrompt(), "Task point 1");
    host.ClickAt(50, 60);
    host.prompts.clear();
    host.ClickAt(70, 80);
    ASSERT_EQ(log->executed.size(), 2u);
    EXPECT_EQ(log->executed[1][0].x, 50);
    EXPECT_EQ(log->executed[1][1].y, 80);
    // The last Execute ended the task as finished; the idle task prompts next.
    EXPECT_TRUE(log->destroyed);
    EXPECT_EQ(log->lastStopCode, TASK_FINISHED);
    ASSERT_GE(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[0], "For Help, press F1");
    EXPECT_EQ(host.LastPrompt(), "Idle point 1");
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
}

TEST_F(PointTask, CursorMovesSetOnlyTheFlagsOfWhatChanged)
{
    CLogTask* task = Begin(2, 0);
    task->OnMouseMove(0, CPt2(50, 50), 52, 148);
    task->OnMouseMove(0, CPt2(50 + 1e-7, 50), 52, 148);
    EXPECT_EQ(task->m_rawChanged + task->m_gridChanged + task->m_finalChanged, 0);
    EXPECT_EQ(task->m_cursorDevChanged + task->m_gridDevChanged + task->m_finalDevChanged, 0);
    task->OnMouseMove(0, CPt2(50, 50), 53, 148);
    EXPECT_EQ(task->m_rawChanged + task->m_gridChanged + task->m_finalChanged, 0);
    EXPECT_EQ(task->m_cursorDevChanged + task->m_gridDevChanged + task->m_finalDevChanged, 3);
    // A move after activation redraws everything.
    task->Deactivate();
    task->OnMouseMove(0, CPt2(50, 50), 53, 148);
    EXPECT_EQ(task->m_rawChanged + task->m_finalDevChanged, 2);
}

TEST_F(PointTask, FeedbackLeavesTheImageAsItWasWhenDeactivatedAlsoAfterARepaint)
{
    host.pv.Clear();
    const QImage clean = host.pv.harness.Image();
    CLogTask* task = Begin(2, 0);
    host.MoveTo(40, 40);
    host.MoveTo(90, 120);
    EXPECT_TRUE(task->IsDrawn());
    EXPECT_GT(CountNot(host.pv.harness.Image(), clean.pixel(0, 0) & 0xFFFFFF), 0);
    // Painting wipes the feedback; Redraw puts it back so that the erase still cancels.
    host.pv.Clear();
    task->Redraw();
    host.MoveTo(100, 100);
    task->Deactivate();
    std::string why;
    EXPECT_TRUE(SameImage(host.pv.harness.Image(), clean, &why)) << why;
    EXPECT_FALSE(task->IsActive());
}

TEST_F(PointTask, ClickTakesTheGridPointUnlessARunningSnapFindsAnEntity)
{
    host.db.AddEntity(new CLine(10, 30, 180, 160), 0, nullptr);
    SnapsOnGrid();
    Begin(3, 0x04);
    host.ClickAt(12, 32);  // the grid says (10, 30), the end point agrees
    host.ClickAt(121, 38);
    host.ClickAt(178, 157);
    ASSERT_EQ(log->executed.size(), 1u);
    const std::vector<CPt2>& p = log->executed[0];
    EXPECT_EQ(p[0].x, 10);
    EXPECT_EQ(p[0].y, 30);
    EXPECT_EQ(p[1].x, 120);  // nothing under the aperture: the grid point
    EXPECT_EQ(p[1].y, 40);
    EXPECT_EQ(p[2].x, 180);  // the line's end, though the grid says (180, 160) too
    EXPECT_EQ(p[2].y, 160);
}

TEST_F(PointTask, SnapEndOffTheGridWinsOverTheGridPoint)
{
    host.db.AddEntity(new CLine(13, 27, 90, 90), 0, nullptr);
    SnapsOnGrid();
    Begin(1, 0x04);
    host.ClickAt(12, 28);
    ASSERT_EQ(log->executed.size(), 1u);
    EXPECT_EQ(log->executed[0][0].x, 13);
    EXPECT_EQ(log->executed[0][0].y, 27);
    // Snaps switched off: the grid point.
    host.snaps.SetEnabled(FALSE);
    auto second = std::make_shared<TaskLog>();
    host.stack->SetTask(new CLogTask("Task", 1, 0x04, second));
    host.ClickAt(12, 28);
    ASSERT_EQ(second->executed.size(), 1u);
    EXPECT_EQ(second->executed[0][0].x, 10);
    EXPECT_EQ(second->executed[0][0].y, 30);
}

TEST_F(PointTask, ShiftInvertsTheOrthoLockFromStepTwoWhileHeld)
{
    CLogTask* task = Begin(2, 0);
    host.MoveTo(30, 30);
    host.pv.harness.Key(VK_SHIFT, true, MK_SHIFT);
    host.MoveTo(50, 60, MK_SHIFT);
    EXPECT_FALSE(task->IsOrtho());  // step 1 has no previous point to lock to
    host.pv.harness.Key(VK_SHIFT, false);
    host.ClickAt(20, 20);
    ASSERT_EQ(task->GetStep(), 2);

    host.MoveTo(50, 25);
    EXPECT_EQ(task->m_final.y, 25);
    host.pv.harness.Key(VK_SHIFT, true, MK_SHIFT);
    EXPECT_TRUE(task->IsOrtho());
    EXPECT_EQ(task->m_final.y, 20);  // the cursor was replayed at once
    host.MoveTo(50, 26, MK_SHIFT);
    EXPECT_EQ(task->m_final.x, 50);
    EXPECT_EQ(task->m_final.y, 20);
    host.pv.harness.Key(VK_SHIFT, false);
    EXPECT_FALSE(task->IsOrtho());
    EXPECT_EQ(task->m_final.y, 26);

    // With the application's ortho on (taken at the next activation), Shift turns it off.
    host.filter.SetOrtho(TRUE);
    task->Deactivate();
    host.MoveTo(51, 27);
    EXPECT_EQ(task->m_final.y, 20);
    host.pv.harness.Key(VK_SHIFT, true, MK_SHIFT);
    EXPECT_EQ(task->m_final.y, 27);
    host.pv.harness.Key(VK_SHIFT, false);
}

TEST_F(PointTask, OrthoOptionsDecideWhereTheLockMayApply)
{
    host.filter.SetOrtho(TRUE);
    struct Row {
        int options;
        double expectedY;  // of the cursor at (80, 30) in step 1
    } rows[] = {{0, 30}, {0x08, 0}, {0x0C, 30}};
    for (const Row& row : rows) {
        auto rowLog = std::make_shared<TaskLog>();
        auto* task = new CLogTask("Row", 2, row.options, rowLog);
        host.stack->SetTask(task);
        // The task before took its base point with it; the settings come at activation.
        host.filter.SetReferencePoint(CPt2(0, 0));
        task->Deactivate();
        host.MoveTo(80, 30);
        EXPECT_EQ(task->m_final.y, row.expectedY) << "options " << row.options;
    }
}

TEST_F(PointTask, BasePointTakenAndHandedBackByTheOptions)
{
    // A chained task starts from the application's last point.
    host.filter.SetReferencePoint(CPt2(5, 6));
    CLogTask* chain = Begin(2, 0x01, 100);
    EXPECT_EQ(chain->GetStep(), 2);
    EXPECT_EQ(chain->PointAt(1).x, 5);
    EXPECT_EQ(chain->PointAt(1).y, 6);

    // A transparent task over it leaves the point as it found it.
    host.filter.SetReferencePoint(CPt2(7, 7));
    auto t = std::make_shared<TaskLog>();
    host.stack->PushTask(new CLogTask("Measure", 2, 0x06, t));
    host.ClickAt(40, 40);
    host.ClickAt(60, 40);
    ASSERT_TRUE(t->destroyed);
    CPt2 reference;
    ASSERT_TRUE(host.filter.GetReferencePoint(&reference));
    EXPECT_EQ(reference.x, 7);

    // A preset point is what a transparent task hands back; a preset without a point is ignored.
    auto p = std::make_shared<TaskLog>();
    auto* preset = new CLogTask("Preset", 2, 0x06, p);
    host.stack->PushTask(preset);
    preset->PresetBasePoint(TRUE, nullptr);
    const CPt2 given(3, 4);
    preset->PresetBasePoint(TRUE, &given);
    host.stack->EndTask();
    ASSERT_TRUE(host.filter.GetReferencePoint(&reference));
    EXPECT_EQ(reference.x, 3);
    EXPECT_EQ(reference.y, 4);
}

TEST_F(PointTask, ActivationShowsTheSnapApertureBoxOnlyWithRunningSnapsAndKeepsASelectionBox)
{
    CLogTask* task = Begin(2, 0);
    EXPECT_EQ(task->GetHead().GetPickBoxMode(), PICKBOX_NONE);
    host.snaps.SetEnabled(TRUE);
    task->Deactivate();
    host.MoveTo(30, 30);
    EXPECT_EQ(task->GetHead().GetPickBoxMode(), PICKBOX_NONE);  // enabled, but no kind of snap
    host.snaps.SetMidpoint(TRUE);
    task->Deactivate();
    host.MoveTo(31, 30);
    EXPECT_EQ(task->GetHead().GetPickBoxMode(), PICKBOX_SNAP);
    task->GetHead().SetPickBoxMode(PICKBOX_SELECT);
    task->Deactivate();
    host.MoveTo(32, 30);
    EXPECT_EQ(task->GetHead().GetPickBoxMode(), PICKBOX_SELECT);
}
