// The grid of dots: bounded for every spacing, never more dots than pixels in fast mode,
// clipped to the area being redrawn, and stopped by a waiting Esc.
#include "model/database.h"
#include "model/ent_grid.h"
#include "platform/messages.h"
#include "shell/settings/cad_settings.h"
#include "tests/model/draw_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const GeoBox kWide{-1000, -1000, 1000, 1000};

int GridPixels(PixelView& pv, uint32_t rgb)
{
    return CountOf(pv.harness.Window().ClientImage(), rgb);
}
}  // namespace

TEST(DrawGrid, SpacingsThatCannotMakeAGridDrawNothing)
{
    PixelView pv;
    const double none[] = {0, -5, std::nan(""), std::numeric_limits<double>::infinity(), 500};
    for (double spacing : none)
        for (int slow = 0; slow < 2; ++slow)
            EXPECT_EQ(DrawGrid(&pv.view, kWide, spacing, slow, 0, VP_DRAW), 0) << spacing;
    EXPECT_EQ(GridPixels(pv, Rgb(0)), 0);
}

TEST(DrawGrid, SlowAndFastModesSetOneDotPerGridPoint)
{
    PixelView pv;
    // Columns 0, 10, ..., 190 and the same rows of the shown 0..196 window.
    EXPECT_EQ(DrawGrid(&pv.view, kWide, 10, 1, 0, VP_DRAW), 400);
    EXPECT_EQ(GridPixels(pv, Rgb(0)), 400);
    EXPECT_EQ(pv.At(12, 188), Rgb(0));
    pv.Clear();
    EXPECT_EQ(DrawGrid(&pv.view, kWide, 10, 0, 0, VP_DRAW), 400);
    EXPECT_EQ(GridPixels(pv, Rgb(0)), 400);
    pv.Clear();
    EXPECT_EQ(DrawGrid(&pv.view, GeoBox{0, 0, 50, 30}, 10, 1, 0, VP_DRAW), 6 * 4);
    DrawGrid(&pv.view, GeoBox{0, 0, 50, 30}, 10, 1, 0, VP_ERASE);
    EXPECT_EQ(GridPixels(pv, Rgb(0)), 0);
}

TEST(DrawGrid, DenseGridsNeverSetMoreDotsThanPixels)
{
    PixelView pv;
    QImage image(kPixelWindow, kPixelWindow, QImage::Format_RGB32);
    const double dense[] = {0.5, 1e-3, 1e-9, 1e-300, std::numeric_limits<double>::denorm_min()};
    for (double spacing : dense) {
        for (int slow = 0; slow < 2; ++slow) {
            CCountingDC dc(&image);
            pv.view.BeginDrawDC(&dc);
            const long dots = DrawGrid(&pv.view, kWide, spacing, slow, 0, VP_DRAW);
            pv.view.EndDrawDC();
            if (spacing > 1e-300) {  // below that no grid position can be represented
                EXPECT_GT(dots, 0) << spacing;
            }
            EXPECT_LE(dots, 201L * 201L) << spacing << " slow " << slow;
            EXPECT_EQ(dc.pixels, dots);
        }
    }
}

TEST(DrawGrid, TheDeepestZoomStaysBounded)
{
    PixelView pv;
    pv.view.SetWindow(GeoBox{1e6, 1e6, 1e6 + 0.001, 1e6 + 0.001});
    for (int slow = 0; slow < 2; ++slow) {
        const long dots = DrawGrid(&pv.view, GeoBox{-1e7, -1e7, 1e7, 1e7}, 1e-7, slow, 0, VP_DRAW);
        EXPECT_GT(dots, 0);
        EXPECT_LE(dots, 201L * 201L);
    }
}

TEST(DrawGrid, OnlyTheUpdateRectangleIsRedrawn)
{
    PixelView pv;
    CDatabase db;
    db.AddEntity(new CDBGrid(10, nullptr), 0, nullptr);
    const RECT update{0, 150, 50, 200};  // world x 0..48, y 0..48 and a pixel round it
    pv.view.DrawDatabase(&db, &update);
    const int dots = GridPixels(pv, Rgb(GetCadSettings().gridColor));
    EXPECT_GE(dots, 5 * 5);
    EXPECT_LE(dots, 6 * 6);
}

TEST(DrawGrid, AStripThinnerThanOneSpacingKeepsItsGridPoints)
{
    PixelView pv;
    CDatabase db;
    db.AddEntity(new CDBGrid(10, nullptr), 0, nullptr);
    // A few pixel rows around world y 50 (what a horizontal line's repaint covers), 48
    // units wide: the grid points of that row, x 0 to 40.
    const RECT update{0, 146, 50, 151};
    pv.view.DrawDatabase(&db, &update);
    const QImage strip = pv.harness.Window().ClientImage().copy(0, 146, 50, 5);
    EXPECT_EQ(CountOf(strip, Rgb(GetCadSettings().gridColor)), 5);
}

TEST(DrawGrid, AWaitingEscStopsItAndOtherKeysStayQueued)
{
    PixelView pv;
    CWnd* wnd = &pv.harness.Window();
    AfxQueueInput(wnd, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(DrawGrid(&pv.view, kWide, 10, 0, 0, VP_DRAW), 400);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, wnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM('A'));

    for (int slow = 0; slow < 2; ++slow) {
        AfxQueueInput(wnd, WM_KEYDOWN, 27, 0);
        EXPECT_EQ(DrawGrid(&pv.view, kWide, 10, slow, 0, VP_DRAW), 1);
        EXPECT_FALSE(PeekMessage(&msg, wnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));  // the Esc was taken
    }
}
