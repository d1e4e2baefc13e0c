// What the view paints and shows: the first window with its grid and stock outline, the
// background, the XOR feedback that a full repaint puts back exactly, a client too small
// to paint, the zoom and pan commands with their undo records, and the view settings.
#include "editor/view_hooks.h"
#include "model/ent_curve.h"
#include "model/ent_grid.h"
#include "model/ent_stock.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"
#include "tests/editor/view_harness_support.h"
#include "tests/model/draw_test_support.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

namespace {

uint32_t PixelAt(const QImage& img, POINT p)
{
    return img.pixel(p.x, p.y) & 0xFFFFFF;
}

GeoBox Shown(ViewHarness& h)
{
    GeoBox box;
    h.View().GetViewRecord()->GetWindow(box);
    return box;
}

void ExpectBox(const GeoBox& got, const GeoBox& want, const char* what)
{
    EXPECT_NEAR(got.xmin, want.xmin, 1e-9) << what;
    EXPECT_NEAR(got.ymin, want.ymin, 1e-9) << what;
    EXPECT_NEAR(got.xmax, want.xmax, 1e-9) << what;
    EXPECT_NEAR(got.ymax, want.ymax, 1e-9) << what;
}

// Whether the shown window holds the box, touching it on two opposite sides.
void ExpectFits(const GeoBox& shown, const GeoBox& box, const char* what)
{
    EXPECT_LE(shown.xmin, box.xmin + 1e-9) << what;
    EXPECT_LE(shown.ymin, box.ymin + 1e-9) << what;
    EXPECT_GE(shown.xmax, box.xmax - 1e-9) << what;
    EXPECT_GE(shown.ymax, box.ymax - 1e-9) << what;
    const bool fitsX = std::abs(shown.xmin - box.xmin) < 1e-9 && std::abs(shown.xmax - box.xmax) < 1e-9;
    const bool fitsY = std::abs(shown.ymin - box.ymin) < 1e-9 && std::abs(shown.ymax - box.ymax) < 1e-9;
    EXPECT_TRUE(fitsX || fitsY) << what;
}

GeoBox Grown(GeoBox b, double factor)
{
    const double cx = (b.xmin + b.xmax) / 2, cy = (b.ymin + b.ymax) / 2;
    const double hw = (b.xmax - b.xmin) / 2 * factor, hh = (b.ymax - b.ymin) / 2 * factor;
    return GeoBox{cx - hw, cy - hh, cx + hw, cy + hh};
}


}  // namespace

TEST(ViewPaint, FirstWindowIsFourByThreeOnWhiteWithTheGridDots)
{
    GetCadSettings().gridColor = 9;
    HarnessOptions options;
    options.stock = false;
    options.world8x6 = false;
    ViewHarness h(options);
    GetCadSettings().gridColor = 9;
    h.Filter().SetGridSpacing(0.5);
    h.View().SendMessage(WM_GRID_CHANGED);
    h.View().GetGrid()->SetVisibleFlag(1);
    h.RepaintAll();
    // The world (0, 0)-(4, 3) fills the client, up to its margin.
    const GeoBox shown = Shown(h);
    ExpectFits(shown, GeoBox{shown.xmin, 0, shown.xmax, 3}, "first window");
    EXPECT_NEAR(shown.xmin, 0, 0.01);
    EXPECT_NEAR(shown.xmax, 4, 0.01);
    const QImage img = h.Image();
    CDBView* vr = h.View().GetViewRecord();
    POINT dot, between;
    vr->WorldToDevice(CPt2(1, 1), dot);
    vr->WorldToDevice(CPt2(1.25, 1.25), between);
    EXPECT_EQ(PixelAt(img, dot), Rgb(9));
    vr->WorldToDevice(CPt2(3.5, 2.5), dot);
    EXPECT_EQ(PixelAt(img, dot), Rgb(9));
    EXPECT_EQ(PixelAt(img, between), Rgb(15));
    EXPECT_GT(CountOf(img, Rgb(15)), 800 * 600 * 9 / 10);
    EXPECT_EQ(h.View().GetStock(), nullptr);
}

TEST(ViewPaint, StockOutlineIsDrawnOverTheBackground)
{
    ViewHarness h;
    h.RepaintAll();
    const QImage img = h.Image();
    // The stock (0, 0)-(3, 2): its corners and edges in black.
    // Off the grid's dots (every 0.25).
    EXPECT_EQ(PixelAt(img, ViewHarness::Pixel(1.55, 2)), Rgb(0));
    EXPECT_EQ(PixelAt(img, ViewHarness::Pixel(3, 1.05)), Rgb(0));
    EXPECT_EQ(PixelAt(img, ViewHarness::Pixel(1.55, 1.05)), Rgb(15));
    h.cmd(ID_VIEW_SHOW_STOCK);
    EXPECT_EQ(PixelAt(h.Image(), ViewHarness::Pixel(1.55, 2)), Rgb(15));
    h.cmd(ID_VIEW_SHOW_STOCK);
    EXPECT_EQ(PixelAt(h.Image(), ViewHarness::Pixel(1.55, 2)), Rgb(0));
}

TEST(ViewPaint, FeedbackAfterAFullRepaintIsTheFeedbackBefore)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 6, 4), 0, nullptr);
    h.RepaintAll();
    h.moveTo(2, 2);
    h.moveTo(2.5, 2.25);
    const QImage drawn = h.Image();
    // The cross-hair across the window is on the screen.
    EXPECT_NE(PixelAt(drawn, POINT{ViewHarness::Pixel(2.5, 2.25).x, 10}), Rgb(15));
    h.RepaintAll();
    std::string why;
    EXPECT_TRUE(SameImage(drawn, h.Image(), &why)) << why;
    h.leaveView();
    EXPECT_EQ(PixelAt(h.Image(), POINT{ViewHarness::Pixel(2.5, 2.25).x, 10}), Rgb(15));
}

TEST(ViewPaint, ATooSmallClientPaintsNothing)
{
    ViewHarness h;
    for (const SIZE size : {SIZE{804, 1}, SIZE{1, 604}}) {
        h.View().MoveWindow(0, 0, size.cx, size.cy);
        CDC* dc = h.View().GetDC();
        dc->FillSolidRect(0, 0, size.cx, size.cy, RGB(1, 2, 3));
        h.View().ReleaseDC(dc);
        h.RepaintAll();
        EXPECT_EQ(h.Image().pixel(0, 0) & 0xFFFFFF, 0x010203u) << size.cx << "x" << size.cy;
    }
}

TEST(ViewPaint, RestoredSizeShowsTheSameWorldWindow)
{
    ViewHarness h;
    const GeoBox before = Shown(h);
    h.View().SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(804, 604));
    ExpectBox(Shown(h), before, "restored");
}

TEST(ViewZoom, ZoomAllShowsTheStockOrTheStockWithTheEntities)
{
    ViewHarness h;
    h.cmd(ID_VIEW_ZOOM_ALL);
    ExpectFits(Shown(h), Grown(GeoBox{0, 0, 3, 2}, 1.1), "empty drawing");
    h.Doc().AddEntity(new CLine(2, 1, 7, 5), 0, nullptr);
    h.cmd(ID_VIEW_SHOW_STOCK);  // hidden, still counted
    h.cmd(ID_VIEW_ZOOM_ALL);
    ExpectFits(Shown(h), Grown(GeoBox{0, 0, 7, 5}, 1.1), "with a line");
    EXPECT_TRUE(h.UndoList().empty());
}

TEST(ViewZoom, ZoomAllWithNothingToShowKeepsTheWindow)
{
    HarnessOptions noStock;
    noStock.stock = false;
    ViewHarness h(noStock);
    const GeoBox before = Shown(h);
    h.cmd(ID_VIEW_ZOOM_ALL);
    ExpectBox(Shown(h), before, "nothing to show");
}

TEST(ViewZoom, InOutPreviousAndArrowPansMoveTheWindowByTheirSteps)
{
    ViewHarness h;
    double w0, h0;
    h.View().GetViewRecord()->GetWindowSize(&w0, &h0);
    struct Row {
        UINT command;
        double widthFactor;
        double dx, dy;  // of the centre, in window widths and heights
    };
    const Row rows[] = {
        {ID_VIEW_ZOOM_IN, 1 / 1.1, 0, 0},  {ID_VIEW_ZOOM_OUT, 1.1, 0, 0},  {ID_PAN_RIGHT, 1, -0.1, 0},
        {ID_PAN_LEFT, 1, 0.1, 0},          {ID_PAN_UP, 1, 0, -0.1},        {ID_PAN_DOWN, 1, 0, 0.1},
    };
    for (const Row& r : rows) {
        const GeoBox before = Shown(h);
        double w, hh;
        h.View().GetViewRecord()->GetWindowSize(&w, &hh);
        h.cmd(r.command);
        const GeoBox after = Shown(h);
        EXPECT_NEAR((after.xmax - after.xmin) / (before.xmax - before.xmin), r.widthFactor, 1e-9) << r.command;
        EXPECT_NEAR((after.xmin + after.xmax - before.xmin - before.xmax) / 2, r.dx * w, 1e-9) << r.command;
        EXPECT_NEAR((after.ymin + after.ymax - before.ymin - before.ymax) / 2, r.dy * hh, 1e-9) << r.command;
    }
    EXPECT_TRUE(h.UndoList().empty());
    const GeoBox beforeIn = Shown(h);
    h.cmd(ID_VIEW_ZOOM_IN);
    h.cmd(ID_VIEW_ZOOM_PREVIOUS);
    ExpectBox(Shown(h), beforeIn, "previous");
}

TEST(ViewZoom, WithUndoViewActionsZoomsAreUndoneAndEmptyTheRedoList)
{
    ViewHarness h;
    GetCadSettings().undoViewActions = 1;
    const GeoBox before = Shown(h);
    h.View().AddUndo(new CTestUndo);
    h.cmd(ID_EDIT_UNDO);
    EXPECT_EQ(h.RedoList().size(), 1u);
    h.cmd(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>({"Zoom In"}));
    EXPECT_TRUE(h.RedoList().empty());
    const GeoBox zoomed = Shown(h);
    h.cmd(ID_EDIT_UNDO);
    ExpectBox(Shown(h), before, "undone");
    EXPECT_EQ(h.statusTexts.back(), "Zoom In Undone.");
    h.cmd(ID_EDIT_REDO);
    ExpectBox(Shown(h), zoomed, "redone");
    // The arrow pans never make a record.
    h.cmd(ID_PAN_LEFT);
    EXPECT_EQ(h.UndoList().size(), 1u);
    for (UINT id : {ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_PREVIOUS})
        h.cmd(id);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>({"Zoom In", "Zoom Out", "Zoom All", "Zoom Previous"}));
}

TEST(ViewZoom, ZoomRefusedAtItsLimitSaysSoAndRecordsNothing)
{
    ViewHarness h;
    GetCadSettings().undoViewActions = 1;
    size_t records = 0;
    GeoBox before{};
    for (int i = 0; i < 200 && h.MessageTexts().empty(); ++i) {
        records = h.UndoList().size();
        before = Shown(h);
        h.cmd(ID_VIEW_ZOOM_IN);
    }
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>({"Maximum Zoom Amount Reached"}));
    EXPECT_GT(records, 10u);
    EXPECT_EQ(h.UndoList().size(), records);
    ExpectBox(Shown(h), before, "refused");
}

TEST(ViewSettings, ViewAndStockVisibleRoundTripAndBadValuesAreIgnored)
{
    ViewHarness h;
    CWinApp& app = h.App();
    const int xor0 = g_xorPenColor, cross0 = g_crosshairStyle;
    app.WriteProfileString("CAD SETTINGS", "VIEW", "0 1 1 0 7 12 25 1");
    app.WriteProfileInt("CAD SETTINGS", "StockVisible", 0);
    h.View().SendMessage(WM_VIEW_SETTINGS, 0);
    CDBView* vr = h.View().GetViewRecord();
    EXPECT_EQ(vr->GetDisplayFlags() & (VIEW_SHOW_END_POINTS | VIEW_SHOW_TEXT), VIEW_SHOW_TEXT);
    EXPECT_EQ(vr->GetBackgroundColor(), 7);
    EXPECT_EQ(vr->GetZoomStep(), 25);
    EXPECT_EQ(g_xorPenColor, 12);
    EXPECT_EQ(g_crosshairStyle, 1);
    EXPECT_FALSE(h.View().GetGrid()->GetVisibleFlag());
    EXPECT_FALSE(h.View().GetStock()->GetVisibleFlag());
    h.View().SendMessage(WM_VIEW_SETTINGS, 1);
    EXPECT_EQ(app.GetProfileString("CAD SETTINGS", "VIEW"), "0 1 1 0 7 12 25 1");
    EXPECT_EQ(app.GetProfileInt("CAD SETTINGS", "StockVisible", -1), 0);

    // Seven numbers, colours off the palette, a zoom step of 0: the VIEW value is ignored
    // whole; StockVisible still counts.
    for (const char* bad : {"1 0 0 1 15 15 10", "1 0 0 1 16 15 10 2", "1 0 0 1 15 -1 10 2", "1 0 0 1 15 15 0 2", "x"}) {
        app.WriteProfileString("CAD SETTINGS", "VIEW", bad);
        app.WriteProfileInt("CAD SETTINGS", "StockVisible", 1);
        h.View().GetStock()->SetVisibleFlag(0);
        h.View().SendMessage(WM_VIEW_SETTINGS, 0);
        EXPECT_EQ(vr->GetBackgroundColor(), 7) << bad;
        EXPECT_EQ(vr->GetZoomStep(), 25) << bad;
        EXPECT_TRUE(h.View().GetStock()->GetVisibleFlag()) << bad;
    }
    g_xorPenColor = xor0;
    g_crosshairStyle = cross0;
}
