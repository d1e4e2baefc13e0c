// The RETURN and the end-task message that a command posts to the view while it starts
// reach that command only: a task pushed over it before they arrive keeps running, and a
// command started again after the first one ended is not answered by the first one's post.
#include "tests/editor/view_harness_support.h"

#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The lines (1, 1)-(3, 1) and (1, 2)-(3, 2) grouped by Tools > Group, and the free line
// (1, 4)-(3, 4).
void DrawGroupAndLine(ViewHarness& h)
{
    for (double y : {1.0, 2.0, 4.0})
        h.Doc().AddEntity(new CLine(1, y, 3, y), 0, nullptr);
    h.RepaintAll();
    h.cmd(ID_TOOLS_GROUP);
    h.click(2, 1);
    h.click(2, 2, MK_SHIFT);
    h.type("\r");
    ASSERT_EQ(h.UndoList(), std::vector<std::string>{"Group"});
    ASSERT_EQ(h.CurrentCommandId(), 0u);
    ASSERT_FALSE(h.AnyMarked());
}

// A command as a menu click would send it, without the queue being drained first.
void SendCommand(ViewHarness& h, UINT id)
{
    ::SendMessage(&h.View(), WM_COMMAND, id, 0);
}

TEST(PostedTaskMessages, ReachOnlyTheCommandThatPostedThem)
{
    const struct {
        const char* name;
        UINT command;           // started with a pre-selection: it posts RETURN or end-task
        CPt2 preSelect;
        std::function<void(ViewHarness&)> meanwhile;  // before the post arrives
        UINT current;           // the command running once the queue is empty
        std::vector<std::string> undo;
    } rows[] = {
        {"Delete, Measure Distance pushed over it", ID_MODIFY_DELETE, CPt2(2, 4),
         [](ViewHarness& h) { SendCommand(h, ID_MEASURE_DISTANCE); }, ID_MEASURE_DISTANCE, {"Group"}},
        {"Ungroup, Measure Distance pushed over it", ID_TOOLS_UNGROUP, CPt2(2, 1),
         [](ViewHarness& h) { SendCommand(h, ID_MEASURE_DISTANCE); }, ID_MEASURE_DISTANCE, {"Group", "UnGroup"}},
        {"Delete, ended and started again without a selection", ID_MODIFY_DELETE, CPt2(2, 4),
         [](ViewHarness& h) {
             ::SendMessage(&h.View(), WM_CHAR, VK_ESCAPE, 0);
             SendCommand(h, ID_MODIFY_DELETE);
         },
         ID_MODIFY_DELETE, {"Group"}},
        {"Ungroup, ended and Delete started without a selection", ID_TOOLS_UNGROUP, CPt2(2, 1),
         [](ViewHarness& h) {
             ::SendMessage(&h.View(), WM_CHAR, VK_ESCAPE, 0);
             SendCommand(h, ID_MODIFY_DELETE);
         },
         ID_MODIFY_DELETE, {"Group", "UnGroup"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ViewHarness h;
        DrawGroupAndLine(h);
        h.click(r.preSelect.x, r.preSelect.y);
        SendCommand(h, r.command);
        r.meanwhile(h);
        h.pump();
        EXPECT_EQ(h.CurrentCommandId(), r.current);
        EXPECT_EQ(h.UndoList(), r.undo);
        EXPECT_EQ(h.Live(DB_ITEM_CURVE).size(), 3u) << "no line deleted";
        if (r.current != ID_MEASURE_DISTANCE)
            continue;
        // The pushed task ends as usual; the command under it takes over where it was.
        h.tap(VK_ESCAPE);
        EXPECT_EQ(h.CurrentCommandId(), r.command);
        EXPECT_EQ(h.UndoList(), r.undo);
    }
}

// Without anything in between, the post still ends the command at once.
TEST(PostedTaskMessages, FinishThePreSelectedCommandAtOnce)
{
    for (UINT command : {ID_MODIFY_DELETE, ID_TOOLS_UNGROUP}) {
        SCOPED_TRACE(command);
        ViewHarness h;
        DrawGroupAndLine(h);
        h.click(2, command == ID_MODIFY_DELETE ? 4 : 1);
        h.cmd(command);
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        EXPECT_EQ(h.UndoList(),
                  (std::vector<std::string>{"Group", command == ID_MODIFY_DELETE ? "Delete" : "UnGroup"}));
    }
}

}  // namespace
