// Raster operations, fills, ellipses and blits of the image device context; everything
// drawn in XOR twice leaves the image as it was, byte for byte.
#include "platform/dc.h"
#include "platform/resource.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>
#include <random>
#include <string>

namespace {
// Only the green channel is set, so the value reads the same as a COLORREF (red in the low byte)
// and as an image pixel (blue in the low byte), namely 0x00C800.
constexpr COLORREF kGreen = RGB(0, 200, 0);

// One shape for the cancel test. The test calls draw twice on the same context, so draw must
// produce the same pixels both times, whatever state its first run left behind.
struct XorCase {
    const char* name;
    std::function<void(CDC&)> draw;
};

// Runs f with a temporary pen. The old pen has to go back before the function returns, because the
// context refers to the selected pen object and this one dies here.
void WithPen(CDC& dc, int style, int width, const std::function<void(CDC&)>& f)
{
    CPen pen(style, width, RGB(90, 200, 17));
    CPen* old = dc.SelectObject(&pen);
    f(dc);
    dc.SelectObject(old);
}

// A small memory bitmap with a pattern, to blit from.
struct Source {
    // The context comes first because the bitmap is created to match it, and the bitmap must be
    // selected before SetPixel has anything to draw into.
    CDC dc;
    CBitmap bmp;
    Source()
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, 23, 17);
        dc.SelectObject(&bmp);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 23; ++x)
                dc.SetPixel(x, y, RGB(x * 11, y * 15, (x ^ y) * 7));
    }
};

// A closed path: the last point repeats the first. Since a polyline leaves out its last point, the
// start pixel is not drawn a second time when the path closes.
const POINT kZigzag[] = {{3, 3}, {60, 10}, {10, 50}, {70, 70}, {70, 5}, {3, 3}};

std::vector<XorCase> Cases()
{
    return {
        {"lines in all octants",
         [](CDC& dc) {
             for (int i = 0; i < 16; ++i) {
                 dc.MoveTo(40, 40);
                 // The offsets are -31, -14, 3 or 20 across and -21, -8, 5 or 18 down, which
                 // reaches all eight octants without a zero-length line. All 16 lines start at
                 // (40, 40), so in XOR that pixel already cancels within one pass.
                 dc.LineTo(40 + (i % 4 - 2) * 17 + 3, 40 + (i / 4 - 2) * 13 + 5);
             }
         }},
        {"polyline", [](CDC& dc) { WithPen(dc, PS_SOLID, 0, [](CDC& d) { d.Polyline(kZigzag, 6); }); }},
        {"dotted opaque polyline",
         [](CDC& dc) {
             // With an opaque background the gaps between the dots are painted too. They must be
             // combined by XOR like the dots; gaps that were simply copied could not be undone by
             // the second pass.
             dc.SetBkMode(OPAQUE);
             WithPen(dc, PS_DOT, 0, [](CDC& d) { d.Polyline(kZigzag, 6); });
         }},
        {"wide polyline", [](CDC& dc) { WithPen(dc, PS_SOLID, 2, [](CDC& d) { d.Polyline(kZigzag, 6); }); }},
        {"wide polyline of width 5",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 5, [](CDC& d) { d.Polyline(kZigzag, 6); }); }},
        {"lines off the image", [](CDC& dc) {
             dc.MoveTo(-1000, 30);
             // This line crosses the whole image at about y = 35. The next one, from (2000, 45) to
             // (50, -3000), never touches it and must leave it alone.
             dc.LineTo(2000, 45);
             dc.LineTo(50, -3000);
         }},
        {"rectangle with brush",
         [](CDC& dc) {
             CBrush brush(RGB(1, 2, 3));
             CBrush* old = dc.SelectObject(&brush);
             dc.Rectangle(10, 12, 50, 33);
             // The brush is local, so it is deselected before it goes out of scope. The fill has
             // to follow the raster operation as the outline does, or the second pass would not
             // restore the inside.
             dc.SelectObject(old);
         }},
        {"ellipse and arc",
         [](CDC& dc) {
             dc.Ellipse(5, 5, 44, 30);
             dc.Arc(20, 20, 75, 70, 75, 20, 20, 70);
         }},
        {"focus rectangle", [](CDC& dc) {
             const RECT r{4, 6, 33, 41};
             dc.DrawFocusRect(&r);
         }},
        {"inverted rectangle", [](CDC& dc) {
             const RECT r{7, 9, 60, 20};
             dc.InvertRect(&r);
         }},
        {"pattern invert", [](CDC& dc) {
             CBrush brush(RGB(200, 10, 99));
             CBrush* old = dc.SelectObject(&brush);
             // PATINVERT itself XORs the brush into the destination, so this case cancels without
             // relying on the pen's raster operation.
             dc.PatBlt(3, 40, 50, 20, PATINVERT);
             dc.SelectObject(old);
         }},
        {"source invert blit",
         [](CDC& dc) {
             Source src;
             // Both blits hang over an edge: this one loses its 5 left columns, and the next keeps
             // only 15 by 15 of its 23 by 17 pixels in the 75 by 75 image.
             dc.BitBlt(-5, 30, 23, 17, &src.dc, 0, 0, SRCINVERT);
             dc.BitBlt(60, 60, 23, 17, &src.dc, 0, 0, SRCINVERT);
         }},
        {"not pen", [](CDC& dc) {
             // Inverting ignores the pen colour and is its own inverse. The case leaves R2_NOT
             // set, so the caller has to select the XOR operation again before the next pass.
             dc.SetROP2(R2_NOT);
             dc.Polyline(kZigzag, 6);
         }},
    };
}
}  // namespace

TEST(DcXor, DrawingTwiceRestoresTheImage)
{
    for (const XorCase& c : Cases()) {
        QImage img = NoiseImage(75, 75, 99);
        // A deep copy with its own pixels, so drawing into img cannot change the reference.
        const QImage before = img.copy();
        CDC dc;
        dc.AttachImage(&img);
        CPen pen(PS_SOLID, 0, RGB(255, 128, 1));
        dc.SelectObject(&pen);
        dc.SetROP2(R2_XORPEN);
        dc.SetBkColor(RGB(10, 20, 30));
        c.draw(dc);
        // Without this check a case that draws nothing would pass the comparison below.
        EXPECT_FALSE(SameImage(img, before)) << c.name << " drew nothing";
        dc.SetROP2(R2_XORPEN);
        c.draw(dc);
        std::string why;
        EXPECT_TRUE(SameImage(img, before, &why)) << c.name << ": " << why;
    }
}

// Random shapes reaching far past the image, in every pen: XOR twice always restores.
TEST(DcXor, RandomShapesCancel)
{
    std::mt19937 gen(3);
    // The near range surrounds the 64 by 64 image closely and the far range lies mostly outside
    // it. Odd n takes far coordinates, even n near ones.
    std::uniform_int_distribution<int> far(-3000, 3000), near(-20, 90), pick(0, 5), width(0, 6);
    for (int n = 0; n < 200; ++n) {
        auto coord = [&] { return n % 2 ? far(gen) : near(gen); };
        const int kind = pick(gen), w = width(gen), style = n % 3 == 0 ? PS_DOT : PS_SOLID;
        // Separate declarators are evaluated from left to right, so the coordinates leave the
        // generator in a fixed order. As arguments of a single call their order would be
        // unspecified.
        const int a = coord(), b = coord(), c = coord(), d = coord(), e = coord(), f = coord();
        QImage img = NoiseImage(64, 64, uint32_t(n));
        const QImage before = img.copy();
        CDC dc;
        dc.AttachImage(&img);
        // The green part is never below 56 here, and the brush always has blue 77, so neither is
        // black, which would change nothing in XOR.
        CPen pen(style, w, RGB(n * 7, 255 - n, n * 3));
        CBrush brush(RGB(n, n * 5, 77));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.SetBkColor(RGB(3, 4, 5));
        for (int pass = 0; pass < 2; ++pass) {
            dc.SetROP2(R2_XORPEN);
            const POINT pts[] = {{a, b}, {c, d}, {e, f}, {b, a}};
            // The corners are not sorted. With a = 50 and c = 20 the rectangle, ellipse and arc
            // get a reversed box, and PatBlt gets a width of -30; these must cancel too.
            switch (kind) {
            case 0: dc.MoveTo(a, b); dc.LineTo(c, d); dc.LineTo(e, f); break;
            case 1: dc.Polyline(pts, 4); break;
            case 2: dc.Rectangle(a, b, c, d); break;
            case 3: dc.Ellipse(a, b, c, d); break;
            case 4: dc.Arc(a, b, c, d, e, f, b, a); break;
            default: dc.PatBlt(a, b, c - a, d - b, PATINVERT); break;
            }
        }
        std::string why;
        // A shape may miss the image entirely, so unlike the test above this one does not demand
        // that the first pass changed something.
        ASSERT_TRUE(SameImage(img, before, &why)) << "shape " << kind << " width " << w << ": " << why;
    }
}

// Copy pen, XOR pen, NOT and NOT-XOR on one destination pixel.
TEST(DcXor, BinaryRasterOperations)
{
    struct Row {
        int rop;
        COLORREF expect;
    };
    const COLORREF dst = RGB(0x0F, 0xF0, 0x55), pen = RGB(0xFF, 0x0F, 0x50);
    // The expected values follow byte by byte. For red, 0x0F ^ 0xFF = 0xF0, its complement is
    // 0x0F, and the complement of the destination alone is 0xF0.
    for (const Row& r : {Row{R2_COPYPEN, pen}, Row{R2_XORPEN, RGB(0xF0, 0xFF, 0x05)},
                         Row{R2_NOT, RGB(0xF0, 0x0F, 0xAA)}, Row{R2_NOTXORPEN, RGB(0x0F, 0x00, 0xFA)},
                         Row{R2_NOP, dst}, Row{R2_BLACK, RGB(0, 0, 0)}, Row{R2_WHITE, RGB(255, 255, 255)}}) {
        QImage img = SolidImage(4, 1, 0);
        CDC dc;
        dc.AttachImage(&img);
        dc.SetPixel(0, 0, dst);
        CPen p(PS_SOLID, 0, pen);
        dc.SelectObject(&p);
        // SetROP2 returns the previous operation. Each row has a fresh context, so that is the
        // default, R2_COPYPEN.
        EXPECT_EQ(dc.SetROP2(r.rop), R2_COPYPEN);
        EXPECT_EQ(dc.GetROP2(), r.rop);
        dc.MoveTo(0, 0);
        // The end pixel is left out, so this line covers exactly the pixel (0, 0).
        dc.LineTo(1, 0);
        EXPECT_EQ(dc.GetPixel(0, 0), r.expect) << "rop " << r.rop;
        // Inverting or XORing the whole 32-bit pixel could clear the alpha byte; only the colour
        // bits may change.
        EXPECT_EQ(img.pixel(0, 0) >> 24, 0xFFu) << "alpha must stay opaque";
    }
}

// Rectangle: the outline in the pen leaves out the right column and the bottom row; the
// brush fills the inside; without a pen the fill covers the outline's place.
TEST(DcFills, RectangleEdgesAndFill)
{
    QImage img = SolidImage(10, 10, 0);
    CDC dc;
    dc.AttachImage(&img);
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    CBrush brush(kGreen);
    dc.SelectObject(&pen);
    EXPECT_EQ(dc.SelectObject(&brush), GetStockBrush(WHITE_BRUSH));
    dc.Rectangle(2, 2, 7, 6);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The box (2, 2, 7, 6) covers columns 2 to 6 and rows 2 to 5, so 5 by 4 pixels with
            // the outline included.
            const bool inside = x >= 2 && x <= 6 && y >= 2 && y <= 5;
            const bool edge = inside && (x == 2 || x == 6 || y == 2 || y == 5);
            const COLORREF want = edge ? RGB(255, 0, 0) : inside ? kGreen : RGB(0, 0, 0);
            EXPECT_EQ(dc.GetPixel(x, y), want) << x << "," << y;
        }
    img.fill(0xFF000000u);
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(2, 2, 7, 6);
    // With the null pen the fill is one pixel smaller each way than the outlined box: 7 - 2 - 1 =
    // 4 columns by 6 - 2 - 1 = 3 rows.
    EXPECT_EQ(CountOf(img, 0x00C800), 4 * 3);
}

TEST(DcFills, FillFrameAnd3dRectangles)
{
    QImage img = SolidImage(12, 12, 0);
    CDC dc;
    dc.AttachImage(&img);
    dc.SetROP2(R2_XORPEN);  // fills do not use the raster operation
    const RECT r{1, 1, 5, 4};
    dc.FillRect(&r, GetStockBrush(WHITE_BRUSH));
    EXPECT_EQ(CountOf(img, 0xFFFFFF), 4 * 3);
    // If the fill obeyed the XOR operation, this second one would turn the white pixels black
    // again and the count would drop to 0.
    dc.FillRect(&r, GetStockBrush(WHITE_BRUSH));
    EXPECT_EQ(CountOf(img, 0xFFFFFF), 4 * 3);
    img.fill(0xFF000000u);
    const RECT f{2, 2, 10, 8};
    dc.FrameRect(&f, GetStockBrush(GRAY_BRUSH));
    // The frame is one pixel thick around 8 by 6 pixels: two full rows of 8, plus two sides of 4
    // that do not count the corners again.
    EXPECT_EQ(CountOf(img, 0x808080), 2 * 8 + 2 * 4);
    EXPECT_EQ(dc.GetPixel(9, 7), RGB(128, 128, 128));
    EXPECT_EQ(dc.GetPixel(10, 8), RGB(0, 0, 0));
    img.fill(0xFF000000u);
    dc.Draw3dRect(&f, RGB(255, 255, 255), RGB(64, 64, 64));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 255, 255));
    // The first colour belongs to the top and left sides, the second to the bottom and right.
    // Where they meet, at the top right and bottom left corners, the second colour wins.
    EXPECT_EQ(dc.GetPixel(9, 2), RGB(64, 64, 64));
    EXPECT_EQ(dc.GetPixel(2, 7), RGB(64, 64, 64));
    EXPECT_EQ(dc.GetPixel(9, 7), RGB(64, 64, 64));
    img.fill(0xFF000000u);
    // The arguments are a position and a size, not two corners: columns and rows 3 and 4 are
    // filled, and 5 is already outside.
    dc.FillSolidRect(3, 3, 2, 2, RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
}

// The ellipse stays inside its rectangle (right and bottom excluded), touches all four
// sides, and is symmetric; its inside takes the brush.
TEST(DcFills, EllipseBoundsAndSymmetry)
{
    QImage img = SolidImage(30, 30, 0);
    CDC dc;
    dc.AttachImage(&img);
    CBrush brush(kGreen);
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
    dc.Ellipse(3, 5, 24, 20);
    // The start values are impossible results, so an ellipse that draws nothing fails the bounds
    // checks below.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            if (dc.GetPixel(x, y) == RGB(0, 0, 0))
                continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            // Columns 3 to 23 mirror as 26 - x and rows 5 to 19 as 24 - y. Only lit pixels get
            // here, but one without its mirror image still fails, as it is compared with black.
            EXPECT_EQ(dc.GetPixel(x, y), dc.GetPixel(3 + 24 - 1 - x, y)) << x << "," << y;
            EXPECT_EQ(dc.GetPixel(x, y), dc.GetPixel(x, 5 + 20 - 1 - y)) << x << "," << y;
        }
    EXPECT_EQ(minX, 3);
    EXPECT_EQ(maxX, 23);
    EXPECT_EQ(minY, 5);
    EXPECT_EQ(maxY, 19);
    // (13, 12) is the exact centre under both mirrors, so it must show the brush; (3, 12) is the
    // leftmost point and shows the pen.
    EXPECT_EQ(dc.GetPixel(13, 12), kGreen);
    EXPECT_EQ(dc.GetPixel(3, 12), RGB(255, 0, 0));
}

// Arc: the upper half from the right radial counter-clockwise to the left one.
TEST(DcFills, ArcRunsCounterClockwise)
{
    QImage img = SolidImage(30, 30, 0);
    CDC dc;
    dc.AttachImage(&img);
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    // The last four numbers are two points that only give directions from the centre: (30, 15) to
    // the right, (0, 15) to the left. Neither has to lie on the curve.
    dc.Arc(5, 5, 26, 26, 30, 15, 0, 15);
    int above = 0, below = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (dc.GetPixel(x, y) == RGB(255, 0, 0))
                (y <= 15 ? above : below)++;
    EXPECT_GT(above, 20);
    // An arc running the other way would pass through the lower half and be counted here.
    EXPECT_EQ(below, 0);
}

// Memory DC and bitmap: SRCCOPY copies, SRCINVERT combines by XOR, StretchBlt scales by
// nearest pixel; bitmaps start black.
TEST(DcBlit, MemoryBitmapsAndBlits)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    // A new memory context already has a bitmap selected, and selecting another one returns it.
    CBitmap* initial = mem.GetCurrentBitmap();
    ASSERT_NE(initial, nullptr);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 4, 3));
    EXPECT_EQ(mem.SelectObject(&bmp), initial);
    // The size of a memory context is that of its selected bitmap.
    EXPECT_EQ(mem.GetDeviceCaps(HORZRES), 4);
    EXPECT_EQ(mem.GetDeviceCaps(VERTRES), 3);
    EXPECT_EQ(mem.GetPixel(3, 2), RGB(0, 0, 0));
    mem.SetPixel(1, 1, RGB(0xF0, 0x0F, 0x33));
    BITMAP info;
    EXPECT_GT(bmp.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 4);

    // The background is not black, so copied black pixels can be told from untouched ones.
    QImage img = SolidImage(10, 10, 0x0F0F0F);
    CDC dc;
    dc.AttachImage(&img);
    EXPECT_TRUE(dc.BitBlt(2, 2, 4, 3, &mem, 0, 0, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(0xF0, 0x0F, 0x33));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0));
    EXPECT_TRUE(dc.BitBlt(2, 2, 4, 3, &mem, 0, 0, SRCINVERT));
    // The same source lands on its own copy, so each channel is XORed with itself and becomes 0.
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(0xF0, 0x0F, 0x33) ^ RGB(0xF0, 0x0F, 0x33));
    EXPECT_TRUE(dc.StretchBlt(0, 0, 8, 6, &mem, 0, 0, 4, 3, SRCCOPY));
    // Scaling 4 by 3 up to 8 by 6 doubles each pixel: source (1, 1) fills columns and rows 2 and
    // 3, while (4, 4) comes from the black source pixel (2, 2).
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0xF0, 0x0F, 0x33));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(0xF0, 0x0F, 0x33));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 0, 0));
    // A source-reading operation without a source fails; pattern operations need none.
    EXPECT_FALSE(dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(dc.PatBlt(0, 0, 2, 2, BLACKNESS));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0));
    EXPECT_TRUE(mem.DeleteDC());
}

// Resource bitmaps load by id; an unknown id fails.
TEST(DcBlit, BitmapFromResource)
{
    // The registrar receives a raw pointer into these bytes, so both objects are static. As png is
    // initialised first, it is also destroyed last.
    static const QByteArray png = [] {
        QImage img = SolidImage(3, 2, 0x102030);
        img.setPixel(2, 1, 0xFFA0B0C0u);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return bytes;
    }();
    static const AfxResourceRegistrar reg("Bitmap", 64001, png.constData(), size_t(png.size()));
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(64001));
    BITMAP info;
    bmp.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    mem.SelectObject(&bmp);
    // PNG is lossless, so the colour must match exactly, and its three different channels would
    // reveal swapped red and blue.
    EXPECT_EQ(mem.GetPixel(2, 1), RGB(0xA0, 0xB0, 0xC0));
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(64002));
}

TEST(DcBlit, PixelsAndDeviceCaps)
{
    QImage img = SolidImage(16, 9, 0);
    CDC dc;
    // Without an image there is no pixel to read, and the call reports CLR_INVALID instead of a
    // colour.
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    EXPECT_FALSE(dc.AttachImage(nullptr));
    ASSERT_TRUE(dc.AttachImage(&img));
    EXPECT_EQ(dc.SetPixel(3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(3, 4), RGB(1, 2, 3));
    // The image stores red above blue, while the COLORREF for the same colour is 0x030201, so
    // SetPixel has to reorder the channels.
    EXPECT_EQ(img.pixel(3, 4), 0xFF010203u);
    dc.SetPixel(-1, 4, RGB(9, 9, 9));
    // Column 16 is the first one past the right edge. Writes outside the image are dropped and
    // reads there give CLR_INVALID.
    dc.SetPixel(16, 0, RGB(9, 9, 9));
    EXPECT_EQ(dc.GetPixel(16, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 16);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 9);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_FALSE(dc.IsPrinting());
    RECT box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box.right, 16);
    EXPECT_EQ(box.bottom, 9);
}

// Anisotropic mapping: logical (window) coordinates map onto the viewport.
TEST(DcBlit, AnisotropicMapping)
{
    QImage img = SolidImage(20, 20, 0);
    CDC dc;
    dc.AttachImage(&img);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(100, 100);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(20, 20);
    POINT p{105, 103};
    dc.LPtoDP(&p);
    // (105 - 100) * 20 / 10 = 10 and (103 - 100) * 20 / 10 = 6. Both divide evenly on the way
    // back, so the round trip is exact.
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 6);
    dc.DPtoLP(&p);
    EXPECT_EQ(p.x, 105);
    EXPECT_EQ(p.y, 103);
    // SetPixel takes logical coordinates as well: 101 maps to (101 - 100) * 2 = 2 on both axes.
    dc.SetPixel(101, 101, RGB(5, 5, 5));
    EXPECT_EQ(img.pixel(2, 2) & 0xFFFFFF, 0x050505u);
}

// Without a Qt application the classic colours; unknown indices give black.
TEST(DcColors, SystemColors)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(128, 128, 128));
    // The result for an unknown index equals black, so a caller cannot tell the two apart.
    EXPECT_EQ(GetSysColor(999), 0u);
}
