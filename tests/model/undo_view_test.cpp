/*
 * Checks that a view record built before a zoom and completed with SetAfterState after it switches
 * the view between both states, bringing back the previous as well as the current window.
 */
#include "tests/model/draw_test_support.h"

#include "model/undo_view.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(UndoViewRecord, UndoAndRedoRestoreBothWindowsExactly)
{
    PixelView pv;
    pv.view.ZoomWindow(GeoBox{10, 10, 110, 110}, 1.0);
    // Copies, not references: the zoom below changes the windows held by the view.
    const GeoBox previous = pv.view.GetPreviousWindow(), current = pv.view.GetCurrentWindow();
    CUndoView record(1025, &pv.view);
    EXPECT_EQ(record.Redo(), 0);  // the window after is not known yet
    pv.view.Zoom(0.5);
    record.SetAfterState();
    const GeoBox after = pv.view.GetCurrentWindow();

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(record.Undo(), 1);
        // Compared byte by byte, so the stored windows must come back without any recalculation.
        EXPECT_EQ(std::memcmp(&pv.view.GetPreviousWindow(), &previous, sizeof previous), 0);
        EXPECT_EQ(std::memcmp(&pv.view.GetCurrentWindow(), &current, sizeof current), 0);
        GeoBox shown;
        pv.view.GetWindow(shown);
        EXPECT_NEAR(shown.xmax - shown.xmin, current.xmax - current.xmin, 1e-9);
        EXPECT_EQ(record.Redo(), 1);
        // After Redo the previous window is the one that was current before the zoom.
        EXPECT_EQ(std::memcmp(&pv.view.GetPreviousWindow(), &current, sizeof current), 0);
        EXPECT_EQ(std::memcmp(&pv.view.GetCurrentWindow(), &after, sizeof after), 0);
    }
    // A window after given at construction is taken as it is.
    const GeoBox given{0, 0, 50, 50};
    CUndoView withAfter(1029, &pv.view, &given);
    EXPECT_EQ(withAfter.Redo(), 1);
    EXPECT_EQ(pv.view.GetCurrentWindow().xmax, 50);
}

}  // namespace
