// View > Pan through the command harness: pushed over a running command, the window moved
// by the vector from the second point back to the first, the command resuming at its step,
// and an undo record only with "UndoViewActions".
#include "editor/draw_line.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

TEST(PanCommand, TwoPointsMoveTheWindowOnceAndTheCommandResumes)
{
    struct Row {
        int undoViewActions;
        std::vector<std::string> undo;
    };
    for (const Row& r : {Row{0, {}}, Row{1, {"Pan"}}}) {
        ViewHarness h;
        GetCadSettings().undoViewActions = r.undoViewActions;
        h.View().SetTask(CreateDrawLineTask());
        h.click(1, 1);
        GeoBox before {};
        h.View().GetViewRecord()->GetWindow(before);
        h.cmd(ID_VIEW_PAN);
        EXPECT_EQ(h.CurrentCommandId(), UINT(ID_VIEW_PAN));
        EXPECT_EQ(h.LastPrompt(), "Select a reference point from which to Pan (Hit ESC to Cancel)");
        h.click(2, 2);
        EXPECT_EQ(h.LastPrompt(), "Select distance from the reference point to Pan (Hit ESC to Cancel)");
        h.click(5, 1);
        GeoBox after {};
        h.View().GetViewRecord()->GetWindow(after);
        EXPECT_NEAR(after.xmin - before.xmin, -3, 1e-9) << r.undoViewActions;
        EXPECT_NEAR(after.ymin - before.ymin, 1, 1e-9) << r.undoViewActions;
        EXPECT_NEAR(after.xmax - after.xmin, before.xmax - before.xmin, 1e-9);
        EXPECT_EQ(h.UndoList(), r.undo) << r.undoViewActions;
        EXPECT_EQ(h.CurrentCommandId(), UINT(ID_DRAW_LINE));
        EXPECT_EQ(h.LastPrompt(), "Select End Point of Line");
        CPt2 reference;
        ASSERT_TRUE(h.ReferencePoint(&reference)) << "the line's last point is kept";
        EXPECT_NEAR(reference.x, 1, 1e-9);
        EXPECT_NEAR(reference.y, 1, 1e-9);
    }
    GetCadSettings().undoViewActions = 0;
}

TEST(PanCommand, TheRubberLineErasesWhatItDrewAndEscPansNothing)
{
    ViewHarness h;
    GeoBox before {};
    h.View().GetViewRecord()->GetWindow(before);
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_VIEW_PAN);
        h.click(1, 1);
        for (double x = 1.3; x < 6; x += 0.7)
            h.moveTo(x, 1 + x / 2);
    }));
    GeoBox after {};
    h.View().GetViewRecord()->GetWindow(after);
    EXPECT_EQ(after.xmin, before.xmin);
    EXPECT_EQ(after.ymin, before.ymin);
}
