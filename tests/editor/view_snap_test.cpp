// One-shot snaps over a running command: the command gets exactly the snapped point, a
// new snap replaces a waiting one over the same command, ESC cancels only the snap, and
// a snap with nothing to offer delivers nothing; Ctrl toggles the running snap instead.
#include "editor/snap_tasks.h"
#include "model/ent_curve.h"
#include "model/ent_point.h"
#include "platform/cmdui.h"
#include "platform/resource_ids.h"
#include "platform/wnd_input.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

namespace {

// A two-point command that records the points it takes.
class CTakePoints : public CSelPointTask {
public:
    explicit CTakePoints(std::vector<CPt2>* taken) : CSelPointTask(2, 0), m_taken(taken) {}
    void AcceptPoint(const CPt2& p, BOOL typed) override
    {
        m_taken->push_back(p);
        CSelPointTask::AcceptPoint(p, typed);
    }
    void GetPrompt(std::string& out) override { out = "Take point " + std::to_string(GetStep()); }
    void BeginStep1() override { Resume(); }
    void BeginStep2() override { Resume(); }
    BOOL Execute() override { return TRUE; }

private:
    std::vector<CPt2>* m_taken;
};

class OneShotSnap : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        h.Doc().AddEntity(new CLine(2, 0, 2, 2), 0, nullptr);
        h.Doc().AddEntity(new CCircle(CPt2(6, 3), 1), 0, nullptr);
        command = new CTakePoints(&taken);
        h.View().SetTask(command);
        h.moveTo(4, 4);
    }
    CSelTask* Current() { return h.View().GetCurrentTask(); }
    auto* Snap() { return dynamic_cast<CSnapSelTask*>(Current()); }

    ViewHarness h;
    std::vector<CPt2> taken;
    CTakePoints* command = nullptr;
};

}  // namespace

TEST_F(OneShotSnap, EachKindGivesTheCommandItsPoint)
{
    struct Row {
        UINT snap;
        CPt2 click;
        bool delivers;
        CPt2 point;
    };
    const Row rows[] = {
        {ID_SNAP_ENDPOINT, CPt2(2.97, 1.02), true, CPt2(3, 1)},
        {ID_SNAP_MIDPOINT, CPt2(1.4, 1.01), true, CPt2(2, 1)},
        {ID_SNAP_CENTER, CPt2(6.99, 3.02), true, CPt2(6, 3)},
        {ID_SNAP_QUADRANT, CPt2(6.02, 3.98), true, CPt2(6, 4)},
        {ID_SNAP_NEAR, CPt2(2.5, 1.02), true, CPt2(2.5, 1)},
        {ID_SNAP_INTERSECTION, CPt2(2.02, 1.02), true, CPt2(2, 1)},
        {ID_SNAP_INTERSECTION, CPt2(6.02, 3.98), false, CPt2()},  // one entity alone
        {ID_SNAP_ENDPOINT, CPt2(4.5, 5), false, CPt2()},          // nothing under the aperture
    };
    for (const Row& r : rows) {
        taken.clear();
        h.View().SetTask(command = new CTakePoints(&taken));
        h.cmd(r.snap);
        ASSERT_NE(Snap(), nullptr) << r.snap;
        EXPECT_EQ(Snap()->GetParentTask(), command);
        h.click(r.click.x, r.click.y);
        EXPECT_EQ(Current(), command) << r.snap;
        ASSERT_EQ(taken.size(), r.delivers ? 1u : 0u) << r.snap;
        if (r.delivers) {
            EXPECT_NEAR(taken[0].x, r.point.x, 1e-9) << r.snap;
            EXPECT_NEAR(taken[0].y, r.point.y, 1e-9) << r.snap;
        }
    }
}

TEST_F(OneShotSnap, PerpendicularAndTangentNeedALastPoint)
{
    h.Filter().ClearReferencePoint();
    h.View().SetTask(command = new CTakePoints(&taken));
    h.cmd(ID_SNAP_PERPENDICULAR);
    h.click(2.5, 1.02);
    EXPECT_TRUE(taken.empty());
    // With the command's first point the foot of the perpendicular from it.
    h.click(2.5, 3);
    ASSERT_EQ(taken.size(), 1u);
    h.cmd(ID_SNAP_PERPENDICULAR);
    h.click(1.5, 1.02);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_NEAR(taken[1].x, 2.5, 1e-9);
    EXPECT_NEAR(taken[1].y, 1, 1e-9);
}

TEST_F(OneShotSnap, PointSnapLooksOnlyAtPointEntities)
{
    h.Doc().AddEntity(new CDBPoint(CPt2(1.03, 1.03)), 0, nullptr);
    h.cmd(ID_SNAP_POINT);
    h.click(1, 1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_NEAR(taken[0].x, 1.03, 1e-9);
    EXPECT_NEAR(taken[0].y, 1.03, 1e-9);
}

TEST_F(OneShotSnap, ANewSnapReplacesTheWaitingOneAndEscCancelsOnlyTheSnap)
{
    h.cmd(ID_SNAP_ENDPOINT);
    EXPECT_EQ(h.LastPrompt(), "End of (Select entity.  Hit ESC to Cancel)");
    h.cmd(ID_SNAP_INTERSECTION);
    ASSERT_NE(Snap(), nullptr);
    EXPECT_EQ(Snap()->GetCommandId(), ID_SNAP_INTERSECTION);
    EXPECT_EQ(Snap()->GetParentTask(), command);
    EXPECT_EQ(h.StackDepth(), 1u);
    EXPECT_EQ(h.LastPrompt(), "Intersection of (Select intersection.  Hit ESC to Cancel)");
    h.tap(VK_ESCAPE);
    EXPECT_EQ(Current(), command);
    EXPECT_EQ(h.StackDepth(), 0u);
    EXPECT_EQ(h.LastPrompt(), "Take point 1");
    EXPECT_TRUE(taken.empty());
}

TEST_F(OneShotSnap, ASnapOverTheIdleTaskGivesItsPointToTheRestartedIdleTask)
{
    h.View().SetTask(nullptr);
    h.cmd(ID_SNAP_ENDPOINT);
    h.click(1.02, 0.98);
    EXPECT_EQ(Current(), &h.View().GetIdleTask());
    // The end point (1, 1) is the idle task's press: the line there is picked.
    const CDBItem* line = h.Live()[0];
    EXPECT_TRUE(line->IsSelected());
}

TEST_F(OneShotSnap, CtrlTogglesTheRunningSnapAndShowsItsCheckMark)
{
    const unsigned before = h.Snaps().GetModes();
    AfxSetKeyState(VK_CONTROL, true, false);
    h.cmd(ID_SNAP_ENDPOINT);
    CCmdUI ui(ID_SNAP_ENDPOINT);
    ui.DoUpdate(&h.Frame(), TRUE);
    EXPECT_EQ(ui.m_nCheck, 1);
    AfxSetKeyState(VK_CONTROL, false, false);
    EXPECT_EQ(h.Snaps().GetModes(), before | CSnap::kEndPoint);
    EXPECT_EQ(Current(), command);  // no snap task pushed
    CCmdUI plain(ID_SNAP_ENDPOINT);
    plain.DoUpdate(&h.Frame(), TRUE);
    EXPECT_EQ(plain.m_nCheck, 0);
    AfxSetKeyState(VK_CONTROL, true, false);
    h.cmd(ID_SNAP_ENDPOINT);
    AfxSetKeyState(VK_CONTROL, false, false);
    EXPECT_EQ(h.Snaps().GetModes(), before);
}

TEST_F(OneShotSnap, TheCommandsBandFollowsTheCursorWhileTheSnapWaitsAndLeavesNoTrace)
{
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.click(1.5, 4.5);
        h.moveTo(2, 5);
        h.cmd(ID_SNAP_ENDPOINT);
        h.moveTo(2.5, 5.2);
        h.moveTo(3, 5.4);
        h.tap(VK_ESCAPE);  // the snap; the ESC after it ends the command
    }));
}
