// A drawing view for the task tests: a headless 200 x 200 window whose world units are
// pixels (world (x, y) is pixel (x + 2, 198 - y)), routing its input and task messages to
// a task stack the way the view does, and logging the prompts; and a point task that
// records what happens to it.
#pragma once

#include "editor/point_filter.h"
#include "editor/sel_point_task.h"
#include "editor/task_stack.h"
#include "editor/task_view.h"
#include "model/database.h"
#include "platform/winapp.h"
#include "shell/settings/snap_settings.h"
#include "tests/model/draw_test_support.h"

#include <memory>
#include <string>
#include <vector>

// What happened to a test task; outlives the task.
struct TaskLog {
    int starts = 0;
    int stops = 0;
    int lastStopCode = -1;
    int resumes = 0;
    bool destroyed = false;
    std::vector<std::vector<CPt2>> executed;  // the points of each repetition
};

// Step n prompts "<name> point n"; Execute records the points and repeats while
// repetitions are left.
class CLogTask : public CSelPointTask {
public:
    CLogTask(const char* name, int points, int options, std::shared_ptr<TaskLog> log, int repetitions = 1);
    ~CLogTask() override;

    void Start(CTaskView& host) override;
    void Resume() override;
    void Stop(int code) override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override { Resume(); }
    void BeginStep2() override { Resume(); }
    void BeginStep3() override { Resume(); }
    void BeginStep4() override { Resume(); }
    BOOL Execute() override;

private:
    std::string m_name;
    std::shared_ptr<TaskLog> m_log;
    int m_repetitions;
};

class TaskViewHost : public CTaskView {
public:
    TaskViewHost();
    ~TaskViewHost();
    CDBView* GetViewRecord() override { return &pv.view; }
    CDatabase* GetTaskDatabase() override { return &db; }
    CFilter& GetPointFilter() override { return filter; }
    const CSnap& GetRunningSnaps() override { return snaps; }
    int GetCoordMode() override { return coordMode; }

    // The pixel of a world point, and input there.
    static POINT Pixel(double x, double y) { return POINT{int(x) + 2, 198 - int(y)}; }
    void MoveTo(double x, double y, UINT mods = 0);
    void ClickAt(double x, double y, UINT mods = 0);
    const std::string& LastPrompt() const;

    CWinApp app;
    // What the application keeps for every task.
    CFilter filter;
    CSnap snaps;
    int coordMode = 0;
    PixelView pv;
    CDatabase db;
    std::shared_ptr<TaskLog> idleLog = std::make_shared<TaskLog>();
    CLogTask idle{"Idle", 2, 0x16, idleLog, 1000000};
    std::unique_ptr<CTaskStack> stack;
    std::vector<std::string> prompts;
};
