// New and Open while tasks are stacked (a command, a transparent task pushed over it that
// shows an entity of its own in the drawing, and a one-shot snap over that): every task
// ends before the drawing is emptied, each exactly once; the sanitized build checks that
// nothing is freed twice or used after it went.
#include "editor/snap_tasks.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<std::string, int> g_destroyed;

class CLoggedTask : public CSelPointTask {
public:
    explicit CLoggedTask(const char* name) : CSelPointTask(2, 0), m_name(name) {}
    ~CLoggedTask() override { ++g_destroyed[m_name]; }
    void BeginStep1() override { Resume(); }
    void BeginStep2() override { Resume(); }
    BOOL Execute() override { return TRUE; }

private:
    std::string m_name;
};

// A transparent task that shows a read-out of its own in the drawing while it runs, as
// the measuring tasks do: it owns the entity and takes it out again when it stops.
class CReadoutTask : public CLoggedTask {
public:
    CReadoutTask() : CLoggedTask("readout") {}
    ~CReadoutTask() override { delete m_readout; }
    void Start(CTaskView& host) override
    {
        CLoggedTask::Start(host);
        m_readout = new CLine(0.5, 0.5, 1.5, 1.5);
        m_readout->SetFlags(DB_FLAG_DISPLAY_ONLY, 1);
        m_pDb->AddEntity(m_readout, 0, nullptr);
    }
    void Stop(int code) override
    {
        if (m_readout && m_pDb)
            m_pDb->RemoveEntity(m_readout);
        CLoggedTask::Stop(code);
    }

private:
    CLine* m_readout = nullptr;
};

class StackedTasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_destroyed.clear();
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        h.View().SetTask(new CLoggedTask("command"));
        h.click(2, 2);
        h.View().PushTask(new CReadoutTask);
        h.click(2.5, 2.5);
        h.cmd(ID_SNAP_ENDPOINT);
        h.moveTo(2.9, 1.1);
        ASSERT_NE(dynamic_cast<CSnapSelTask*>(h.View().GetCurrentTask()), nullptr);
        ASSERT_EQ(h.StackDepth(), 2u);
        h.Doc().SetModified(0);
    }
    void ExpectAllEnded()
    {
        EXPECT_EQ(g_destroyed["command"], 1);
        EXPECT_EQ(g_destroyed["readout"], 1);
        EXPECT_EQ(h.View().GetCurrentTask(), &h.View().GetIdleTask());
        EXPECT_EQ(h.StackDepth(), 0u);
        EXPECT_TRUE(h.UndoList().empty());
    }
    ViewHarness h;
};

}  // namespace

TEST_F(StackedTasks, NewEndsThemAll)
{
    h.cmd(ID_FILE_NEW);
    ExpectAllEnded();
    EXPECT_TRUE(h.Live().empty());
    // The view works on: a click on empty space in the new drawing.
    h.click(4, 4);
    EXPECT_EQ(h.View().GetCurrentTask(), &h.View().GetIdleTask());
}

TEST_F(StackedTasks, OpenEndsThemAll)
{
    h.Ui().ChooseNextFile(std::string(ETCH_TEST_DATA_DIR) + "/dxf/adapter_drawing.dxf");
    h.cmd(ID_FILE_OPEN);
    ExpectAllEnded();
    EXPECT_FALSE(h.Live().empty());
}

TEST_F(StackedTasks, ClosingTheViewEndsThemAll)
{
    h.Frame().DestroyWindow();
    h.pump();
    EXPECT_EQ(g_destroyed["command"], 1);
    EXPECT_EQ(g_destroyed["readout"], 1);
}
