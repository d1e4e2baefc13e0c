#include "tests/model/draw_test_support.h"

#include "model/arrowhead.h"
#include "model/screen_label.h"
#include "model/small_font.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "shell/settings/cad_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The label settings for one test, put back afterwards.
struct LabelSettings {
    LabelSettings() : saved(GetCadSettings()) {}
    ~LabelSettings() { GetCadSettings() = saved; }
    CCadSettings saved;
};

SIZE Extent(CDBView& view, CFont* font, const char* text)
{
    CDC* dc = view.BeginDraw();
    CFont* old = dc->SelectObject(font);
    const SIZE s = dc->GetTextExtent(text);
    dc->SelectObject(old);
    view.EndDraw();
    return s;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

TEST(ScreenLabel, TwoLinesAreAsWideAsTheWiderAndTwoLinesHigh)
{
    LabelSettings keep;
    PixelView pv;
    const CPt2 at(100, 50);
    POINT p;
    pv.view.WorldToDevice(at, p);
    const SIZE wide = Extent(pv.view, LabelFont(), "12.5000");
    const SIZE narrow = Extent(pv.view, LabelFont(), "R");
    ASSERT_GT(wide.cx, narrow.cx);
    for (const char* text : {"R\n12.5000", "12.5000\r\nR", "R\r\n\r\n12.5000\n"}) {
        RECT r;
        LabelRect(text, at, &pv.view, 0, r);
        EXPECT_EQ(Width(r), wide.cx) << text;
        EXPECT_EQ(Height(r), 2 * wide.cy) << text;
        EXPECT_EQ(r.left, p.x);  // lower left corner at the point
        EXPECT_EQ(r.bottom, p.y);
        LabelRect(text, at, &pv.view, LABEL_CENTER_V | LABEL_CENTER_H, r);
        EXPECT_LE(std::abs((r.left + r.right) / 2 - p.x), 1);
        EXPECT_LE(std::abs((r.top + r.bottom) / 2 - p.y), 1);
    }
    RECT r;
    LabelRect("R", at, &pv.view, LABEL_CENTER_H, r);
    EXPECT_EQ(r.bottom, p.y);
    LabelRect("R", at, &pv.view, LABEL_CENTER_V, r);
    EXPECT_EQ(r.left, p.x);
    LabelRect("", at, &pv.view, 0, r);
    EXPECT_EQ(Width(r) + Height(r), 0);
}

TEST(ScreenLabel, TheSizeSettingDecidesTheFontOfTheNextLabel)
{
    LabelSettings keep;
    PixelView pv;
    RECT r12, r24, r0, rHuge, r40;
    GetCadSettings().statusTextSize = 12;
    LabelRect("888", CPt2(10, 10), &pv.view, 0, r12);
    GetCadSettings().statusTextSize = 24;
    LabelRect("888", CPt2(10, 10), &pv.view, 0, r24);
    EXPECT_GT(Height(r24), Height(r12));
    EXPECT_GT(Width(r24), Width(r12));

    GetCadSettings().statusTextSize = 0;
    EXPECT_EQ(LabelFont(), GetSmallFont());
    LabelRect("888", CPt2(10, 10), &pv.view, 0, r0);
    EXPECT_EQ(Height(r0), Extent(pv.view, GetSmallFont(), "888").cy);

    // An absurd setting is held to the largest size instead of making a huge bitmap.
    GetCadSettings().statusTextSize = 40;
    LabelRect("888", CPt2(10, 10), &pv.view, 0, r40);
    GetCadSettings().statusTextSize = 100000;
    LabelRect("888", CPt2(10, 10), &pv.view, 0, rHuge);
    EXPECT_EQ(Height(rHuge), Height(r40));
}

TEST(ScreenLabel, DrawnTwiceInXorTheWindowIsAsBefore)
{
    LabelSettings keep;
    PixelView pv;
    pv.view.SetPenColor(12);
    pv.view.DrawLine(CPt2(0, 0), CPt2(190, 120));  // something under the label
    const QImage before = pv.harness.Window().ClientImage().copy();

    pv.view.BeginDraw();
    pv.view.SetXorMode(1, R2_COPYPEN);
    pv.view.SetPenColor(15);
    for (int pass = 0; pass < 2; ++pass) {
        const QImage start = pv.harness.Window().ClientImage().copy();
        LabelDraw("L 12.5000\nA 30", CPt2(80, 60), &pv.view, LABEL_CENTER_V | LABEL_CENTER_H, 0);
        EXPECT_FALSE(SameImage(start, pv.harness.Window().ClientImage()));  // the label shows
        pv.view.DrawLine(CPt2(20, 20), CPt2(150, 90));  // the rubber line
        LabelDraw("R 2", CPt2(30, 100), &pv.view, 0, 1);
    }
    pv.view.SetXorMode(0, R2_COPYPEN);
    pv.view.EndDraw();
    std::string why;
    EXPECT_TRUE(SameImage(before, pv.harness.Window().ClientImage(), &why)) << why;
}

TEST(ScreenLabel, PlainDrawingUsesTheLabelColourInsideItsRectangle)
{
    LabelSettings keep;
    GetCadSettings().statusTextColor = 14;
    PixelView pv;
    RECT r;
    LabelRect("WWW", CPt2(60, 60), &pv.view, 0, r);
    CDC* dc = pv.view.BeginDraw();
    dc->SetBkMode(OPAQUE);
    CFont* fontBefore = dc->GetCurrentFont();
    LabelDraw("WWW", CPt2(60, 60), &pv.view, 0, 0);
    EXPECT_EQ(dc->GetBkMode(), OPAQUE);
    EXPECT_EQ(dc->GetCurrentFont(), fontBefore);
    pv.view.EndDraw();

    const QImage& img = pv.harness.Window().ClientImage();
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFFu) != Rgb(14))
                continue;
            const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);

    // With the pen colour asked for, the viewport's colour is used instead.
    pv.Clear();
    pv.view.SetPenColor(12);
    LabelDraw("WWW", CPt2(60, 60), &pv.view, 0, 1);
    EXPECT_EQ(CountOf(img, Rgb(14)), 0);
    EXPECT_GT(CountOf(img, Rgb(12)), 0);
}

TEST(ScreenLabel, InvalidateCoversTheLabel)
{
    LabelSettings keep;
    PixelView pv;
    pv.harness.Pump();
    RECT r, update;
    LabelRect("12.5\n7", CPt2(50, 50), &pv.view, 0, r);
    LabelInvalidate("12.5\n7", CPt2(50, 50), &pv.view, 0);
    ASSERT_TRUE(pv.harness.Window().GetUpdateRect(&update));
    EXPECT_LE(update.left, r.left);
    EXPECT_LE(update.top, r.top);
    EXPECT_GE(update.right, r.right);
    EXPECT_GE(update.bottom, r.bottom);
}

TEST(ArrowHead, StrokeEndsRunBackFromTheTipAtThePlusAndMinusHalfAngle)
{
    const double pi = 3.14159265358979323846;
    CPt2 ends[2];
    ArrowHeadEnds(CPt2(0, 0), CPt2(1, 0), 10, pi / 6, ends);
    EXPECT_NEAR(ends[0].x, -8.660254, 1e-6);
    EXPECT_NEAR(ends[1].x, -8.660254, 1e-6);
    EXPECT_NEAR(ends[0].y * ends[1].y, -25, 1e-9);  // one at +5, one at -5
    EXPECT_NEAR(std::abs(ends[0].y), 5, 1e-9);
    // The direction's own length does not matter; a zero direction collapses to the tip.
    CPt2 scaled[2];
    ArrowHeadEnds(CPt2(3, 4), CPt2(0, -7), 15, pi / 4, scaled);
    EXPECT_NEAR(std::hypot(scaled[0].x - 3, scaled[0].y - 4), 15, 1e-12);
    EXPECT_NEAR(scaled[0].y, 4 + 15 * std::cos(pi / 4), 1e-12);
    ArrowHeadEnds(CPt2(3, 4), CPt2(0, 0), 15, pi / 4, scaled);
    EXPECT_EQ(scaled[0].x, 3);
    EXPECT_EQ(scaled[1].y, 4);
}

TEST(ArrowHead, DrawsBothStrokesAndInvalidatesTheirBoxes)
{
    const double pi = 3.14159265358979323846;
    PixelView pv;
    pv.harness.Pump();
    pv.view.SetPenColor(12);
    DrawArrowHead(&pv.view, CPt2(100, 100), CPt2(1, 0), 30, pi / 6);
    POINT tip, upper, lower;
    pv.view.WorldToDevice(CPt2(100, 100), tip);
    pv.view.WorldToDevice(CPt2(100 - 30 * std::cos(pi / 6), 115), upper);
    pv.view.WorldToDevice(CPt2(100 - 30 * std::cos(pi / 6), 85), lower);
    // Both strokes, each the length of the head, and nothing ahead of the tip.
    const QImage& img = pv.harness.Window().ClientImage();
    int above = 0, below = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFFu) == Rgb(12)) {
                EXPECT_LE(x, tip.x);
                EXPECT_GE(x, upper.x);
                ++(y < tip.y ? above : below);
            }
        }
    }
    EXPECT_GE(above, 25);
    EXPECT_GE(below, 25);
    EXPECT_EQ(pv.At(lower.x, lower.y), Rgb(12));  // the first stroke starts there

    InvalidateArrowHead(&pv.view, CPt2(100, 100), CPt2(1, 0), 30, pi / 6);
    RECT update;
    ASSERT_TRUE(pv.harness.Window().GetUpdateRect(&update));
    EXPECT_LE(update.left, upper.x);
    EXPECT_LE(update.top, upper.y);
    EXPECT_GE(update.right, tip.x);
    EXPECT_GE(update.bottom, lower.y);
}

}  // namespace
