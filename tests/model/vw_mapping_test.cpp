// The world-to-window mapping and the view record's windows: fitting with margins and
// equal scale, pixel rounding, tiny and resized windows, zoom limits and nesting.
#include "kernel/geo_curve.h"
#include "model/db_view.h"
#include "model/pick_region.h"
#include "model/vw_mapping.h"
#include "tests/model/draw_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Boxes smaller than the pixel size of the window shown before are widened to it, so a
// small box is reached in a few steps.
void ShowExactly(CDBView& view, const GeoBox& box)
{
    // One SetWindow is not enough for a tiny box. From a 1 unit wide window on 196 usable pixels a
    // pixel is about 0.0051 units, so a box of 0.0015 is first widened to that size, and only the
    // next call, starting from a much finer pixel, can show it as asked. Extra rounds repeat the
    // same box.
    for (int i = 0; i < 4; ++i)
        view.SetWindow(box);
    // A factor of 1 keeps the box size. An ASSERT in a helper leaves only the helper, so after a
    // failure here the calling test still runs on.
    ASSERT_TRUE(view.ZoomWindow(box, 1));
}

// Uses the drawing direction of the mapping, so a transform applied to the view shows in the
// result.
POINT Pixel(const CViewport& vp, double x, double y)
{
    POINT p;
    vp.WorldToDevice(CPt2(x, y), p);
    return p;
}
}  // namespace

TEST(VwMapping, FitsTheWindowWithTwoPixelMarginsAndEqualScale)
{
    // 200 x 100 pixels, a 10 x 10 world box: the height limits (96 pixels for 10 units).
    VwMapping* m = VwCreate(5, 5, 10, 10, 200, 100);
    // The null check is the only ASSERT; the checks after it are EXPECTs, so VwFree is still
    // reached when one of them fails.
    ASSERT_NE(m, nullptr);
    POINT p;
    // The centre (5, 5) falls on pixel (100, 50) and half the box is 5 x 9.6 = 48 pixels. World y
    // grows upwards and pixel y downwards, so (0, 0) lands at (100 - 48, 50 + 48).
    VwWorldToDevice(m, GeoPt2{0, 0}, p);
    EXPECT_EQ(p.x, 52);
    EXPECT_EQ(p.y, 98);
    VwWorldToDevice(m, GeoPt2{10, 10}, p);
    EXPECT_EQ(p.x, 148);
    EXPECT_EQ(p.y, 2);
    double w = 0, h = 0;
    VwGetSize(m, &w, &h);
    EXPECT_NEAR(w, 196 / 9.6, 1e-9);  // the shown window is wider than asked
    EXPECT_NEAR(h, 10, 1e-9);
    // 1 / ((0.048 + 0.096) x (200 + 100)): normalised units per world unit on each axis.
    EXPECT_NEAR(VwPixelSize(m), 1 / (0.144 * 300), 1e-12);
    GeoPt2 back;
    // The inverse must undo both the margins and the flipped y axis: the middle pixel gives the
    // world centre again.
    VwDeviceToWorld(m, POINT{100, 50}, back);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 5, 1e-9);
    VwFree(m);
}

TEST(VwMapping, PixelsAreTruncatedAfterAddingAHalf)
{
    VwMapping* m = VwCreate(0, 0, 1, 1, 2, 2);
    ASSERT_NE(m, nullptr);
    POINT p;
    const double n[2] = {5.25, -0.35};  // 10.5 and -0.7 pixels
    VwNormalizedToPixel(m, n, p);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 0);
    VwFree(m);
}

// 1076 usable pixels for 0.001 units make 1,076,000 pixels per unit, so a coordinate of 1e4 lies
// about 1e10 pixels away, more than a 32-bit integer holds. Huge, infinite and NaN coordinates
// must come out within VW_PIXEL_LIMIT as well.
TEST(VwMapping, FarPointsAtTheDeepestZoomStayInsideTheIntegerRange)
{
    VwMapping* m = VwCreate(0, 0, 0.001, 0.001, 1920, 1080);
    ASSERT_NE(m, nullptr);
    const GeoPt2 far[] = {{1e4, -1e4}, {-1e300, 1e300}, {NAN, INFINITY}};
    for (const GeoPt2& q : far) {
        POINT p;
        VwWorldToDevice(m, q, p);
        // The conversion to double comes before abs, because the absolute value of the smallest
        // integer does not fit in an integer.
        EXPECT_LE(std::abs(double(p.x)), VW_PIXEL_LIMIT);
        EXPECT_LE(std::abs(double(p.y)), VW_PIXEL_LIMIT);
    }
    VwFree(m);
}

// A world size of zero or NaN yields no mapping, while a device size of zero or less is raised to
// 1. A one-pixel window is smaller than its own margins, hence the check that the pixel size is
// still finite.
TEST(VwMapping, DegenerateAxesAndDevicesAreRefused)
{
    EXPECT_EQ(VwCreate(0, 0, 0, 10, 100, 100), nullptr);
    EXPECT_EQ(VwCreate(0, 0, NAN, 10, 100, 100), nullptr);
    VwMapping* tiny = VwCreate(0, 0, 10, 10, 0, -5);  // one pixel each way
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->devWidth, 1);
    EXPECT_EQ(tiny->devHeight, 1);
    EXPECT_TRUE(std::isfinite(VwPixelSize(tiny)));
    VwFree(tiny);
}

TEST(CViewport, AttachingToAWideWindowShowsTheFullHeightAndMoreWidth)
{
    WindowHarness harness(200, 100);
    CDBView view;
    ASSERT_TRUE(view.Attach(&harness.Window(), GeoBox{0, 0, 10, 10}, 8));
    const GeoBox& cur = view.GetCurrentWindow();
    EXPECT_NEAR(cur.ymin, 0, 1e-9);
    EXPECT_NEAR(cur.ymax, 10, 1e-9);
    EXPECT_NEAR(cur.xmax - cur.xmin, 196 / 9.6, 1e-9);
    EXPECT_NEAR((cur.xmin + cur.xmax) / 2, 5, 1e-9);
    // Right after attaching, the previous window equals the current one, so there is already a
    // valid window to go back to.
    const GeoBox& prev = view.GetPreviousWindow();
    EXPECT_EQ(prev.xmin, cur.xmin);
    EXPECT_EQ(prev.xmax, cur.xmax);
}

TEST(CViewport, ResizingKeepsTheCentreAndAHeightOfZeroBecomesOne)
{
    WindowHarness harness(200, 200);
    CDBView view;
    ASSERT_TRUE(view.Attach(&harness.Window(), GeoBox{0, 0, 196, 196}, 8));
    // The 196 unit box on 200 pixels gives one pixel per unit around (98, 98). The flat rectangle
    // in between must not lose that centre, which is checked only after the second resize.
    const RECT flat{0, 0, 100, 0};
    view.OnSize(&flat);
    EXPECT_EQ(view.GetMapping()->devHeight, 1);
    EXPECT_EQ(view.GetMapping()->devWidth, 100);
    const RECT back{0, 0, 400, 200};
    view.OnSize(&back);
    GeoPt2 centre;
    VwGetCenter(view.GetMapping(), centre);
    EXPECT_NEAR(centre.x, 98, 1e-9);
    EXPECT_NEAR(centre.y, 98, 1e-9);
}

TEST(CViewport, WorldAndDeviceRectanglesAndPixelDistances)
{
    PixelView pv;
    // One world unit is one pixel in this view and world (0, 0) sits at pixel (2, 198), so (10,
    // 20) goes to (2 + 10, 198 - 20).
    const POINT p = Pixel(pv.view, 10, 20);
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 178);
    RECT r;
    // The lower world edge becomes the bottom of the rectangle, which is the larger pixel y: 178
    // for y = 20 and 148 for y = 50.
    pv.view.WorldRectToDevice(GeoBox{10, 20, 30, 50}, r);
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.bottom, 178);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(r.top, 148);
    GeoBox box;
    pv.view.DeviceRectToWorld(RECT{12, 148, 32, 178}, box);
    EXPECT_NEAR(box.xmin, 10, 1e-9);
    EXPECT_NEAR(box.ymin, 20, 1e-9);
    EXPECT_NEAR(box.xmax, 30, 1e-9);
    EXPECT_NEAR(box.ymax, 50, 1e-9);
    EXPECT_NEAR(pv.view.PixelsToWorld(5), 5, 1e-9);
    EXPECT_TRUE(pv.view.IsPointVisible(CPt2(0, 0)));
    // Visibility is decided in world units with the edges included. The point at -0.01 still
    // rounds to pixel 2, yet it counts as outside.
    EXPECT_FALSE(pv.view.IsPointVisible(CPt2(-0.01, 0)));
}

TEST(CViewport, AnAppliedTransformMovesDrawingButNotPicking)
{
    PixelView pv;
    double saved[8];
    pv.view.SaveTransform(saved);
    // Two rows of three numbers, each ending in its offset: x + 10 and y + 5. The origin therefore
    // moves from pixel (2, 198) to (12, 193).
    const double shift[6] = {1, 0, 10, 0, 1, 5};
    pv.view.ApplyTransform(shift);
    const POINT moved = Pixel(pv.view, 0, 0);
    EXPECT_EQ(moved.x, 12);
    EXPECT_EQ(moved.y, 193);
    CPt2 w;
    pv.view.DeviceToWorld(2, 198, w);  // still the untransformed inverse
    EXPECT_NEAR(w.x, 0, 1e-9);
    EXPECT_NEAR(w.y, 0, 1e-9);
    pv.view.RestoreTransform(saved);
    EXPECT_EQ(Pixel(pv.view, 0, 0).x, 2);
}

TEST(CViewport, NestedBeginDrawTakesTheWindowContextOnce)
{
    PixelView pv;
    CWnd& wnd = pv.harness.Window();
    CDC* dc = pv.view.BeginDraw();
    ASSERT_NE(dc, nullptr);
    // The inner call hands out the same context and only raises the nesting depth. The window's
    // count therefore stays at 1 until the matching outer EndDraw.
    EXPECT_EQ(pv.view.BeginDraw(), dc);
    EXPECT_EQ(wnd.GetDCCount(), 1);
    pv.view.EndDraw();
    EXPECT_EQ(wnd.GetDCCount(), 1);
    pv.view.EndDraw();
    EXPECT_EQ(wnd.GetDCCount(), 0);
    EXPECT_EQ(pv.view.GetDC(), nullptr);
    EXPECT_EQ(pv.view.EndDraw(), 0);  // nothing open: no underflow
}

TEST(CDBView, ZoomLimitsShowMessage2403)
{
    struct Case {
        double width;
        double factor;
        int result;
        bool message;
    } cases[] = {
        {0.0015, 0.5, 0, true},   // 0.00075 is too deep
        {6000, 2, 0, true},       // 12000 is too far out
        {6000, 1.5, 1, false},
        {20000, 0.5, 1, false},   // zooming in from beyond the outer limit is allowed
        {10, -1, 1, false},       // does nothing
        {10, 0, 1, false},
    };
    // A new harness for each case starts with no messages, so the message count belongs to this
    // one zoom.
    for (const Case& c : cases) {
        WindowHarness harness(200, 200);
        CDBView view;
        ASSERT_TRUE(view.Attach(&harness.Window(), GeoBox{0, 0, 1, 1}, 8));
        ShowExactly(view, GeoBox{0, 0, c.width, c.width});
        const GeoBox before = view.GetCurrentWindow();
        EXPECT_EQ(view.Zoom(c.factor), c.result) << c.width << " x " << c.factor;
        const auto texts = harness.Ui().MessageTexts();
        if (c.message) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], "Maximum Zoom Amount Reached");
        } else {
            EXPECT_TRUE(texts.empty());
        }
        if (c.result && c.factor > 0) {
            const GeoBox& after = view.GetCurrentWindow();
            // The tolerance grows with the width, since the cases run from 0.0015 to 20000 units.
            EXPECT_NEAR(after.xmax - after.xmin, (before.xmax - before.xmin) * c.factor, 1e-9 * c.width);
            EXPECT_EQ(view.GetPreviousWindow().xmin, before.xmin);
        } else {
            EXPECT_EQ(view.GetCurrentWindow().xmin, before.xmin);
        }
    }
}

TEST(CDBView, ZoomWindowPanAndPrevious)
{
    WindowHarness harness(200, 200);
    CDBView view;
    ASSERT_TRUE(view.Attach(&harness.Window(), GeoBox{0, 0, 100, 100}, 8));
    const GeoBox first = view.GetCurrentWindow();
    // The box is centred on (20, 20) and 20 units wide; doubled about its centre it runs from 0 to
    // 40.
    ASSERT_TRUE(view.ZoomWindow(GeoBox{10, 10, 30, 30}, 2));
    EXPECT_NEAR(view.GetCurrentWindow().xmax - view.GetCurrentWindow().xmin, 40, 1e-9);
    EXPECT_NEAR(view.GetCurrentWindow().xmin, 0, 1e-9);
    EXPECT_EQ(view.GetPreviousWindow().xmin, first.xmin);

    const GeoBox before = view.GetCurrentWindow();
    // A width of 0.0004 x 0.01 = 0.000004 units is far too deep. The refusal must leave the
    // current window as it was.
    EXPECT_EQ(view.ZoomWindow(GeoBox{1, 1, 1.0004, 1.0004}, 0.01), 0);
    EXPECT_EQ(harness.Ui().MessageTexts().size(), 1u);
    EXPECT_NEAR(view.GetCurrentWindow().xmin, before.xmin, 1e-12);
    GeoBox shown;
    view.GetWindow(shown);
    EXPECT_NEAR(shown.xmin, before.xmin, 1e-9);  // the old window is shown again

    view.Pan(CPt2(5, -5));
    EXPECT_NEAR(view.GetCurrentWindow().xmin, before.xmin + 5, 1e-9);
    EXPECT_NEAR(view.GetCurrentWindow().ymin, before.ymin - 5, 1e-9);
    // Going back swaps the two windows: the one from before the pan is current again and the
    // panned one becomes the previous, so a second call would return to it.
    view.ZoomPrevious();
    EXPECT_NEAR(view.GetCurrentWindow().xmin, before.xmin, 1e-9);
    EXPECT_NEAR(view.GetPreviousWindow().xmin, before.xmin + 5, 1e-9);
}

TEST(CPickRegion, AroundAPointSpansTheGivenPixelsEachWay)
{
    PixelView pv;
    // The point is first rounded to a whole pixel, which is (50, 50) in world units, and 3 pixels
    // are 3 units here. The box is thus centred on 50 and not on 50.2 and 49.8.
    CPickRegion region(&pv.view, CPt2(50.2, 49.8), 3);  // the pixel (52, 148)
    ASSERT_NE(region.polygon, nullptr);
    EXPECT_EQ(region.viewport, &pv.view);
    EXPECT_NEAR(region.polygon->box.xmin, 47, 1e-9);
    EXPECT_NEAR(region.polygon->box.ymin, 47, 1e-9);
    EXPECT_NEAR(region.polygon->box.xmax, 53, 1e-9);
    EXPECT_NEAR(region.polygon->box.ymax, 53, 1e-9);
}
