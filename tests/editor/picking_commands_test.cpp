// The commands that pick entities take the point clicked, though the application's running
// snaps are on: a click beside a line's end stays where it was made, where Draw Line moves
// it to the end; the application's setting is left on.
#include "tests/editor/view_harness_support.h"

#include "editor/draw_line.h"
#include "editor/sel_point_task.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct Case {
    const char* name;
    std::function<void(ViewHarness&)> start;
    bool snapped;  // the click moved to the line's end
};

std::function<void(ViewHarness&)> Command(UINT id)
{
    return [id](ViewHarness& h) { h.cmd(id); };
}

}  // namespace

TEST(PickingCommands, TakeTheClickedPointThoughRunningSnapsAreOn)
{
    const Case cases[] = {
        {"Draw Line", [](ViewHarness& h) { h.View().SetTask(CreateDrawLineTask()); }, true},
        {"Trim/Extend", Command(ID_MODIFY_TRIM), false},
        {"Break", Command(ID_MODIFY_BREAK), false},
        {"Fillet", Command(ID_MODIFY_FILLET), false},
        {"Offset", Command(ID_MODIFY_OFFSET), false},
        {"Modify Text", Command(ID_MODIFY_TEXT), false},
    };
    const CPt2 end(2.123456, 1.654321), click(2.14, 1.64);
    for (const Case& c : cases) {
        ViewHarness h;
        h.Doc().AddEntity(new CLine(0.5, 0.5, end.x, end.y), 0, nullptr);
        h.Snaps().SetEnabled(TRUE);
        h.Snaps().SetEndPoint(TRUE);
        h.Snaps().SetAperture(5);
        c.start(h);
        h.click(click.x, click.y);
        auto* task = dynamic_cast<CSelPointTask*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(task, nullptr) << c.name;
        const CPt2 expected = c.snapped ? end : click;
        EXPECT_LT(std::hypot(task->PointAt(1).x - expected.x, task->PointAt(1).y - expected.y), 1e-9) << c.name;
        EXPECT_TRUE(h.Snaps().IsEnabled()) << c.name;
        h.tap(VK_ESCAPE);
    }
}
