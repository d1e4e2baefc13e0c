// Drawing text on a window: arcs as polylines of at most 63 steps that join without a
// gap, and texts in both fonts on a real window, saved as a picture.
#include <gtest/gtest.h>

#include "kernel/geo_box.h"
#include "model/font_attr.h"
#include "model/pt2.h"
#include "model/text_layout.h"
#include "model/text_arc.h"
#include "model/text_draw.h"
#include "model/text_render.h"
#include "model/viewport.h"
#include "model/vw_mapping.h"
#include "tests/model/draw_test_support.h"

#include <QImage>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Pixel {
    int x, y;
};

// Alpha is masked off, so background must be given as plain 0xRRGGBB; with alpha bits set it would
// match no pixel and the whole image would count as ink. The scan goes row by row, so the first
// entry lies in the topmost inked row.
std::vector<Pixel> Ink(const QImage& img, uint32_t background)
{
    std::vector<Pixel> ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) != background)
                ink.push_back({x, y});
    return ink;
}

// Pieces of ink that do not touch (8-neighbourhood).
int Components(const QImage& img, uint32_t background)
{
    // Flood fill from each ink pixel not reached yet. A pixel is marked when it is pushed, not
    // when it is popped, so it enters the stack only once.
    std::vector<int> seen(size_t(img.width() * img.height()), 0);
    int pieces = 0;
    for (const Pixel& start : Ink(img, background)) {
        if (seen[size_t(start.y * img.width() + start.x)])
            continue;
        ++pieces;
        std::vector<Pixel> stack{start};
        seen[size_t(start.y * img.width() + start.x)] = 1;
        while (!stack.empty()) {
            const Pixel p = stack.back();
            stack.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = p.x + dx, y = p.y + dy;
                    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                        continue;
                    const size_t at = size_t(y * img.width() + x);
                    if (seen[at] || (img.pixel(x, y) & 0xFFFFFFu) == background)
                        continue;
                    seen[at] = 1;
                    stack.push_back({x, y});
                }
        }
    }
    return pieces;
}

TEST(TextDraw, LongArcsJoinWithoutGapsOrStrayPixels)
{
    ASSERT_EQ(InitTextRenderer(), 1);
    PixelView pv;
    CViewport* vp = &pv.view;
    // The angle in radians between neighbouring points of the polyline: 80 pixel sizes divided by
    // the radius, at most 30 degrees. The expected counts and the join below rest on it, so it has
    // to match the step DrawArcPolyline takes.
    const double step = std::min(VwPixelSize(vp->GetMapping()) * 80 / 290, 0.5235987755982988);
    // A large arc whose join after 63 steps lies near the top middle of the window.
    const GeoPt2 centre = {98, -190};
    // The half step keeps the count clear of rounding: 74.5 goes up to 75, where an exact 75 could
    // come out as 76. Step 63 falls half a step past 90 degrees, and the circle's top is at y =
    // -190 + 290 = 100.
    const double r = 290, a0 = 3.14159265358979 / 2 - 62.5 * step, a1 = a0 + 74.5 * step;
    const GeoPt2 start = {centre.x + r * std::cos(a0), centre.y + r * std::sin(a0)};
    const GeoPt2 end = {centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)};

    // The polylines as the device context receives them.
    QImage counted(kPixelWindow, kPixelWindow, QImage::Format_RGB32);
    counted.fill(0);
    CCountingDC dc(&counted);
    // Between BeginDrawDC and EndDrawDC the view draws into the counting context. The same arc is
    // drawn again afterwards, on the window, for the pixel checks.
    vp->BeginDrawDC(&dc);
    DrawArcPolyline(1, start, centre, vp, end);
    vp->EndDrawDC();
    EXPECT_EQ(dc.polylines, 2) << "75 steps: one polyline of 63, one of the other 12";
    EXPECT_EQ(dc.mostPoints, 64);
    EXPECT_EQ(dc.points, 64 + 13) << "the second starts where the first ended";

    vp->SetPenColor(0);
    DrawArcPolyline(1, start, centre, vp, end);
    const QImage img = pv.harness.Window().ClientImage();
    const uint32_t bg = Rgb(8);
    EXPECT_EQ(Components(img, bg), 1) << "one unbroken stroke";
    const std::vector<Pixel> ink = Ink(img, bg);
    ASSERT_GT(ink.size(), 150u);
    for (const Pixel& p : ink) {
        CPt2 w;
        vp->DeviceToWorld(p.x, p.y, w);
        // Distance from the centre in world units shows up a line that leaves the circle. The 1.5
        // leaves room for pixel rounding and for chords that run slightly inside the circle.
        ASSERT_NEAR(std::hypot(w.x - centre.x, w.y - centre.y), r, 1.5) << "a stray pixel at " << p.x << "," << p.y;
    }
    // The join itself is inked.
    const GeoPt2 join = {centre.x + r * std::cos(a0 + 63 * step), centre.y + r * std::sin(a0 + 63 * step)};
    POINT j;
    vp->WorldToDevice(join, j);
    EXPECT_NE(pv.At(j.x, j.y), bg);
}

TEST(TextDraw, ArcsThroughThreePoints)
{
    PixelView pv;
    CViewport* vp = &pv.view;
    vp->SetPenColor(0);
    DrawArc3Points({20, 100}, {60, 100}, {180, 100}, vp);  // in a row: a line
    const uint32_t bg = Rgb(8);
    std::vector<Pixel> ink = Ink(pv.harness.Window().ClientImage(), bg);
    ASSERT_FALSE(ink.empty());
    for (const Pixel& p : ink)
        EXPECT_EQ(p.y, ink[0].y) << "straight";

    // A half circle counter-clockwise over the top, then clockwise under it. Its chords
    // fall inside the circle by up to r (1 - cos(step / 2)).
    const double step = std::min(VwPixelSize(vp->GetMapping()) * 80 / 60, 0.5235987755982988);
    // With the step at its cap of 30 degrees this is 60 x (1 - cos 15°) + 1, about 3.04; the 1 is
    // for rounding to pixels.
    const double slack = 60 * (1 - std::cos(step / 2)) + 1;
    // Both halves share their ends, the centre (100, 100) and the radius 60, so the mid point
    // alone decides which half is drawn. Clearing first keeps the upper arc out of the second
    // round's ink.
    for (int below = 0; below < 2; ++below) {
        pv.Clear();
        DrawArc3Points({40, 100}, {100, below ? 40.0 : 160.0}, {160, 100}, vp);
        ink = Ink(pv.harness.Window().ClientImage(), bg);
        ASSERT_GT(ink.size(), 100u);
        for (const Pixel& p : ink) {
            CPt2 w;
            vp->DeviceToWorld(p.x, p.y, w);
            EXPECT_NEAR(std::hypot(w.x - 100, w.y - 100), 60, slack);
            EXPECT_TRUE(below ? w.y <= 101 : w.y >= 99) << "on the side of the mid point";
        }
    }
}

TEST(TextDraw, TextInBothFontsOnAWindow)
{
    ASSERT_EQ(InitTextRenderer(), 1);
    EnsureQtApplication();
    WindowHarness harness(640, 200);
    CDBView view;
    ASSERT_TRUE(view.Attach(&harness.Window(), GeoBox{0, 0, 636, 196}, 15));
    view.FillRect(nullptr, 15);
    const char* text = "ABC abc 0123 ()";
    struct Shown {
        const char* what;
        CFontAttr font;
        CPt2 at;
        int colour;
    };
    // Each text has its own colour and its own baseline, 90 units apart at height 40, so one
    // picture is enough to tell their ink apart.
    const Shown shown[] = {{"stroke", CFontAttr(), CPt2(20, 120), 1}, {"TrueType", CFontAttr("Arial", 0), CPt2(20, 30), 12}};
    for (const Shown& s : shown) {
        view.SetPenColor(s.colour);
        TextDraw(&s.font, 1, 40, 0, 0, s.at, text, &view);
    }
    const QImage img = harness.Image();
    const std::string png = ::testing::TempDir() + "/text_both_fonts.png";
    EXPECT_TRUE(img.save(QString::fromStdString(png))) << png;

    // Each text's ink lies inside its own extents and fills a good part of them.
    for (const Shown& s : shown) {
        GeoBox box;
        // These arguments must stay the same as in the TextDraw call above, or the box would
        // describe a different text from the one drawn.
        TextComputeExtents(&s.font, 1, 40, 0, 0, s.at, text, nullptr, box);
        RECT r;
        view.WorldRectToDevice(box, r);
        const uint32_t colour = Rgb(s.colour);
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if ((img.pixel(x, y) & 0xFFFFFFu) != colour)
                    continue;
                const bool in = x >= r.left - 2 && x <= r.right + 2 && y >= r.top - 2 && y <= r.bottom + 2;
                (in ? inside : outside)++;
            }
        EXPECT_EQ(outside, 0) << s.what;
        EXPECT_GT(inside, 800) << s.what;
        EXPECT_GT(r.right - r.left, 250) << s.what << ": fifteen characters of height 40";
    }
    // Blended shades from antialiasing would fall into none of the three counts and leave the sum
    // short of the image's pixel count.
    const int onlyWhiteOrInk = CountOf(img, 0xFFFFFF) + CountOf(img, Rgb(1)) + CountOf(img, Rgb(12));
    EXPECT_EQ(onlyWhiteOrInk, img.width() * img.height()) << "solid pens, no other colours";
}

}  // namespace
