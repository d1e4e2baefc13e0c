// Text on the image device context: extents, placement by alignment, opaque and
// transparent backgrounds, DrawText layout, and the XOR label drawn through a memory bitmap.
#include "platform/dc.h"
#include "platform/font.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < 0; }
};

Box Changed(const QImage& img, uint32_t background)
{
    Box b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != background) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

struct TextCanvas : ::testing::Test {
    QImage img = SolidImage(200, 80, 0x000000);
    CDC dc;
    CFont font;
    void SetUp() override
    {
        EnsureQtApplication();
        dc.AttachImage(&img);
        LOGFONT lf{};
        lf.lfHeight = -20;
        std::strcpy(lf.lfFaceName, "Arial");
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        EXPECT_EQ(dc.SelectObject(&font), nullptr);
        EXPECT_EQ(dc.GetCurrentFont(), &font);
        dc.SetTextColor(RGB(255, 255, 0));
        dc.SetBkColor(RGB(0, 0, 255));
    }
};
}  // namespace

TEST_F(TextCanvas, ExtentGrowsWithTextAndFont)
{
    const SIZE a = dc.GetTextExtent("Hi");
    const SIZE b = dc.GetTextExtent("Hi there");
    EXPECT_GT(a.cx, 0);
    EXPECT_GE(a.cy, 20);
    EXPECT_GT(b.cx, a.cx);
    EXPECT_EQ(b.cy, a.cy);
    SIZE c;
    EXPECT_TRUE(GetTextExtentPoint32(&dc, "Hi there", 2, &c));
    EXPECT_EQ(c.cx, a.cx);
    TEXTMETRIC tm;
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_GT(tm.tmAscent, 0);
}

// Opaque text fills its cell with the background colour and stays inside the cell.
TEST_F(TextCanvas, OpaqueAndTransparentTextStayInTheirCell)
{
    const SIZE e = dc.GetTextExtent("Mwg");
    dc.TextOut(10, 20, "Mwg");
    const Box b = Changed(img, 0);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.right, 10 + e.cx - 1);
    EXPECT_EQ(b.bottom, 20 + e.cy - 1);
    EXPECT_GT(CountOf(img, 0x0000FF), 0);
    EXPECT_GT(CountOf(img, 0xFFFF00), 0);

    img.fill(0xFF000000u);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    dc.TextOut(10, 20, "Mwg");
    EXPECT_EQ(CountOf(img, 0x0000FF), 0);
    const Box t = Changed(img, 0);
    EXPECT_GE(t.left, 10);
    EXPECT_LE(t.right, 10 + e.cx - 1);
}

// The reference point is the right end with TA_RIGHT, the bottom with TA_BOTTOM and
// the middle with TA_CENTER.
TEST_F(TextCanvas, AlignmentMovesTheCell)
{
    const SIZE e = dc.GetTextExtent("Abc");
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.TextOut(150, 60, "Abc");
    Box b = Changed(img, 0);
    EXPECT_EQ(b.right, 149);
    EXPECT_EQ(b.bottom, 59);
    EXPECT_EQ(b.left, 150 - e.cx);
    img.fill(0xFF000000u);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(100, 10, "Abc");
    b = Changed(img, 0);
    EXPECT_EQ(b.left, 100 - e.cx / 2);
    EXPECT_EQ(b.top, 10);
}

TEST_F(TextCanvas, ClipAndOpaqueRectangle)
{
    dc.IntersectClipRect(0, 0, 30, 80);
    dc.TextOut(10, 10, "Wide text here");
    EXPECT_LE(Changed(img, 0).right, 29);
    dc.SelectClipRgn(nullptr);
    img.fill(0xFF000000u);
    const RECT r{100, 40, 180, 70};
    dc.SetBkMode(TRANSPARENT);
    dc.ExtTextOut(102, 42, ETO_OPAQUE | ETO_CLIPPED, &r, "Wide text here");
    const Box b = Changed(img, 0);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.top, 40);
    EXPECT_EQ(b.right, 179);
    EXPECT_EQ(b.bottom, 69);
}

// DrawText: lines at CR LF, CR or LF; the calculated rectangle is as wide as the widest
// line and as high as all lines; a single centred line sits in the middle.
TEST_F(TextCanvas, DrawTextLayout)
{
    const SIZE one = dc.GetTextExtent("Longest line");
    RECT r{5, 5, 5, 5};
    EXPECT_EQ(dc.DrawText("ab\r\nLongest line\nc", -1, &r, DT_CALCRECT | DT_NOPREFIX), 3 * one.cy);
    EXPECT_EQ(r.right - r.left, one.cx);
    EXPECT_EQ(r.bottom - r.top, 3 * one.cy);
    EXPECT_TRUE(Changed(img, 0).empty()) << "DT_CALCRECT draws nothing";

    RECT w{0, 0, 60, 0};
    dc.DrawText("one two three four", -1, &w, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(w.bottom, one.cy);
    EXPECT_LE(w.right, 60 + dc.GetTextExtent("three").cx);

    RECT plain{0, 0, 0, 0};
    dc.DrawText("&File", -1, &plain, DT_CALCRECT);
    EXPECT_EQ(plain.right, dc.GetTextExtent("File").cx) << "the prefix mark takes no room";

    dc.SetBkMode(TRANSPARENT);
    RECT box{20, 10, 180, 70};
    dc.DrawText("Mid", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const Box b = Changed(img, 0);
    EXPECT_NEAR((b.left + b.right) / 2.0, 100, 3);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, 40, 5);
}

// The XOR label: text drawn into a black memory bitmap, combined onto the window with
// SRCINVERT; doing it twice leaves the window as it was.
TEST_F(TextCanvas, XorLabelThroughAMemoryBitmapCancels)
{
    img = NoiseImage(200, 80, 5);
    dc.AttachImage(&img);
    const QImage before = img.copy();
    for (int pass = 0; pass < 2; ++pass) {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
        CBitmap bmp;
        RECT r{0, 0, 0, 0};
        mem.SelectObject(&font);
        mem.DrawText("12.500\n3.25", -1, &r, DT_CALCRECT | DT_NOPREFIX);
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, r.right, r.bottom));
        CBitmap* old = mem.SelectObject(&bmp);
        mem.FillRect(&r, GetStockBrush(BLACK_BRUSH));
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(RGB(255, 255, 0));
        mem.DrawText("12.500\n3.25", -1, &r, DT_NOPREFIX);
        EXPECT_TRUE(dc.BitBlt(30, 20, r.right, r.bottom, &mem, 0, 0, SRCINVERT));
        mem.SelectObject(old);
        if (pass == 0) {
            EXPECT_FALSE(SameImage(img, before));
        }
    }
    std::string why;
    EXPECT_TRUE(SameImage(img, before, &why)) << why;
}

// Given advances place each character; the cell is as wide as their sum.
TEST_F(TextCanvas, ExtTextOutWithAdvances)
{
    const int dx[] = {30, 30, 30};
    dc.ExtTextOut(10, 10, 0, nullptr, "iii", 3, dx);
    const Box b = Changed(img, 0);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.right, 10 + 90 - 1);
    img.fill(0xFF000000u);
    dc.SetBkMode(TRANSPARENT);
    dc.ExtTextOut(10, 10, 0, nullptr, "iii", 3, dx);
    int columns = 0;
    for (int x = 0; x < img.width(); ++x) {
        bool lit = false;
        for (int y = 0; y < img.height(); ++y)
            lit = lit || (img.pixel(x, y) & 0xFFFFFF) != 0;
        columns += lit;
    }
    EXPECT_GE(Changed(img, 0).right, 70) << "the third character starts at 70";
    EXPECT_LT(columns, 40) << "three narrow letters, spaced apart";
}

TEST_F(TextCanvas, Windows1252CharactersDraw)
{
    EXPECT_GT(dc.GetTextExtent("\xE9\x80").cx, 0);
    dc.TextOut(0, 0, "\xE9");
    EXPECT_GT(CountOf(img, 0xFFFF00), 0);
}
