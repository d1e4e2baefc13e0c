// Pixel rules of the image device context: lines leave out their end pixel, polylines
// draw each joint once, styled pens keep their pattern, clipping is exact and safe.
#include "platform/dc.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0);

typedef std::set<std::pair<int, int>> PixelSet;

PixelSet Lit(const QImage& img, uint32_t background = 0)
{
    PixelSet s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != background)
                s.insert({x, y});
    return s;
}

// Reference: every step of the line in closed form, end left out, no clipping.
std::vector<std::pair<long long, long long>> ReferenceSteps(int x0, int y0, int x1, int y1)
{
    std::vector<std::pair<long long, long long>> steps;
    const long long dx = x1 - x0, dy = y1 - y0;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const long long a = xMajor ? adx : ady, b = xMajor ? ady : adx;
    const long long md = xMajor ? dy : dx;
    const long long smaj = (xMajor ? dx : dy) > 0 ? 1 : -1, smin = md > 0 ? 1 : md < 0 ? -1 : 0;
    for (long long i = 0; i < a; ++i) {
        const long long k = (2 * i * b + a) / (2 * a);
        steps.push_back({x0 + (xMajor ? smaj * i : smin * k), y0 + (xMajor ? smin * k : smaj * i)});
    }
    return steps;
}

PixelSet ReferenceLine(int x0, int y0, int x1, int y1, int w, int h)
{
    PixelSet s;
    for (const auto& [x, y] : ReferenceSteps(x0, y0, x1, y1))
        if (x >= 0 && y >= 0 && x < w && y < h)
            s.insert({int(x), int(y)});
    return s;
}

struct Canvas {
    QImage img;
    CDC dc;
    CPen pen;
    explicit Canvas(int w = 64, int h = 64, int style = PS_SOLID, int width = 0)
        : img(SolidImage(w, h, 0)), pen(style, width, kRed)
    {
        dc.AttachImage(&img);
        dc.SelectObject(&pen);
    }
};

struct LineCase {
    int x0, y0, x1, y1;
};
}  // namespace

class LineOctants : public ::testing::TestWithParam<LineCase> {};

// Every octant, both axes and the diagonals: the pixels are the reference steps, the
// start pixel is drawn and the end pixel is not.
TEST_P(LineOctants, DrawsEveryStepButTheEnd)
{
    const LineCase c = GetParam();
    Canvas cv;
    cv.dc.MoveTo(c.x0, c.y0);
    cv.dc.LineTo(c.x1, c.y1);
    const PixelSet lit = Lit(cv.img);
    EXPECT_EQ(lit, ReferenceLine(c.x0, c.y0, c.x1, c.y1, 64, 64));
    EXPECT_EQ(lit.size(), size_t(std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0))));
    EXPECT_TRUE(lit.count({c.x0, c.y0}));
    EXPECT_FALSE(lit.count({c.x1, c.y1}));
    EXPECT_EQ(cv.dc.GetCurrentPosition().x, c.x1);
    EXPECT_EQ(cv.dc.GetCurrentPosition().y, c.y1);
}

INSTANTIATE_TEST_SUITE_P(AllDirections, LineOctants,
                         ::testing::Values(LineCase{30, 30, 50, 37}, LineCase{30, 30, 37, 50},
                                           LineCase{30, 30, 23, 50}, LineCase{30, 30, 10, 37},
                                           LineCase{30, 30, 10, 23}, LineCase{30, 30, 23, 10},
                                           LineCase{30, 30, 37, 10}, LineCase{30, 30, 50, 23},
                                           LineCase{30, 30, 50, 30}, LineCase{30, 30, 30, 50},
                                           LineCase{30, 30, 10, 30}, LineCase{30, 30, 30, 10},
                                           LineCase{30, 30, 45, 45}, LineCase{30, 30, 15, 15},
                                           LineCase{30, 30, 31, 30}, LineCase{30, 30, 31, 31}));

TEST(DcLines, KnownPixelsOfAShallowLine)
{
    Canvas cv;
    cv.dc.MoveTo(0, 0);
    cv.dc.LineTo(5, 2);
    EXPECT_EQ(Lit(cv.img), (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
}

TEST(DcLines, ZeroLengthLineDrawsNothing)
{
    Canvas cv;
    cv.dc.MoveTo(5, 5);
    cv.dc.LineTo(5, 5);
    EXPECT_TRUE(Lit(cv.img).empty());
}

// A polyline is the chain of its segments, each without its end: the joints are drawn
// once and the last point not at all. In XOR a joint drawn twice would vanish.
TEST(DcLines, PolylineDrawsEachJointOnceAndLeavesOutTheLastPoint)
{
    const POINT pts[] = {{5, 5}, {20, 5}, {20, 20}, {40, 30}, {50, 10}};
    Canvas a, b;
    a.dc.Polyline(pts, 5);
    for (int i = 0; i + 1 < 5; ++i) {
        b.dc.MoveTo(pts[i]);
        b.dc.LineTo(pts[i + 1]);
    }
    EXPECT_EQ(Lit(a.img), Lit(b.img));
    EXPECT_FALSE(Lit(a.img).count({50, 10}));

    Canvas x;
    x.dc.SetROP2(R2_XORPEN);
    x.dc.Polyline(pts, 5);
    EXPECT_EQ(Lit(x.img), Lit(a.img)) << "a joint was combined twice";
    for (const POINT& p : {pts[1], pts[2], pts[3]})
        EXPECT_EQ(x.dc.GetPixel(p.x, p.y), kRed);
}

// Dots are 3 on and 3 off; the pattern runs on across LineTo and starts again at MoveTo.
TEST(DcLines, DottedPenPatternAndGaps)
{
    Canvas cv(64, 8, PS_DOT);
    cv.dc.SetBkMode(TRANSPARENT);
    cv.dc.MoveTo(0, 1);
    cv.dc.LineTo(7, 1);
    cv.dc.LineTo(30, 1);
    cv.dc.MoveTo(0, 3);
    cv.dc.LineTo(30, 3);
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(cv.dc.GetPixel(x, 1) == kRed, x % 6 < 3) << x;
        EXPECT_EQ(cv.dc.GetPixel(x, 3), cv.dc.GetPixel(x, 1)) << x;
    }
    // Opaque background: the gaps take the background colour.
    cv.dc.SetBkMode(OPAQUE);
    cv.dc.SetBkColor(RGB(0, 0, 255));
    cv.dc.MoveTo(0, 5);
    cv.dc.LineTo(12, 5);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(cv.dc.GetPixel(x, 5), x % 6 < 3 ? kRed : RGB(0, 0, 255)) << x;
    EXPECT_EQ(cv.dc.GetPixel(12, 5), RGB(0, 0, 0));
}

// Lines with end points far outside the image are clipped analytically: same pixels as
// the reference, no overflow, no hang.
TEST(DcLines, ClippingMatchesTheUnclippedReference)
{
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> coord(-300, 360);
    for (int n = 0; n < 400; ++n) {
        const LineCase c{coord(gen), coord(gen), coord(gen), coord(gen)};
        Canvas cv;
        cv.dc.MoveTo(c.x0, c.y0);
        cv.dc.LineTo(c.x1, c.y1);
        ASSERT_EQ(Lit(cv.img), ReferenceLine(c.x0, c.y0, c.x1, c.y1, 64, 64))
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

// The same with a clip region of several rectangles and a dotted pen: every step keeps
// its place in the pattern whether or not its neighbours were clipped away.
TEST(DcLines, ClippedDottedLinesKeepTheirPattern)
{
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> coord(-200, 260);
    CRgn a, b, c, ab, all;
    a.CreateRectRgn(0, 0, 20, 64);
    b.CreateRectRgn(30, 10, 64, 30);
    c.CreateRectRgn(25, 40, 50, 60);
    ab.CombineRgn(&a, &b, RGN_OR);
    all.CombineRgn(&ab, &c, RGN_OR);
    for (int n = 0; n < 300; ++n) {
        const LineCase lc{coord(gen), coord(gen), coord(gen), coord(gen)};
        Canvas cv(64, 64, PS_DOT);
        cv.dc.SetBkMode(TRANSPARENT);
        cv.dc.SelectClipRgn(&all);
        cv.dc.MoveTo(lc.x0, lc.y0);
        cv.dc.LineTo(lc.x1, lc.y1);
        // Reference: the steps of the whole line, "on" 3 of every 6, inside the region.
        PixelSet want;
        const auto steps = ReferenceSteps(lc.x0, lc.y0, lc.x1, lc.y1);
        for (size_t i = 0; i < steps.size(); ++i) {
            const auto [x, y] = steps[i];
            if (i % 6 < 3 && x >= 0 && y >= 0 && x < 64 && y < 64 && all.PtInRegion(int(x), int(y)))
                want.insert({int(x), int(y)});
        }
        ASSERT_EQ(Lit(cv.img), want) << lc.x0 << "," << lc.y0 << " -> " << lc.x1 << "," << lc.y1;
    }
}

TEST(DcLines, ExtremeCoordinatesAreSafe)
{
    Canvas cv(100, 100);
    cv.dc.MoveTo(INT_MIN, 50);
    cv.dc.LineTo(INT_MAX, 50);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(cv.dc.GetPixel(x, 50), kRed);
    cv.dc.MoveTo(INT_MIN, INT_MIN);
    cv.dc.LineTo(INT_MAX, INT_MAX);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(cv.dc.GetPixel(99, 99), kRed);
    cv.dc.MoveTo(INT_MAX, INT_MIN);
    cv.dc.LineTo(INT_MIN, INT_MAX);
    cv.dc.MoveTo(INT_MIN, INT_MIN);
    cv.dc.LineTo(INT_MIN + 5, INT_MAX);  // entirely outside
    CPen wide(PS_SOLID, 3, kRed);
    cv.dc.SelectObject(&wide);
    const POINT far[] = {{INT_MIN, INT_MIN}, {INT_MAX, 20}, {INT_MIN, INT_MAX}};
    cv.dc.Polyline(far, 3);
    cv.dc.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    cv.dc.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    const RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    cv.dc.FrameRect(&huge, GetStockBrush(WHITE_BRUSH));
    cv.dc.Draw3dRect(&huge, RGB(1, 1, 1), RGB(2, 2, 2));
    cv.dc.DrawFocusRect(&huge);
    cv.dc.PatBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, DSTINVERT);
    cv.dc.PatBlt(INT_MAX, INT_MAX, INT_MAX, INT_MAX, DSTINVERT);
    cv.dc.Arc(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 50, 50);
    SUCCEED();
}

// The edges of the image and of a clip rectangle: pixels on the edge are drawn, past it not.
TEST(DcLines, ClipRectangleAndImageEdges)
{
    Canvas cv(20, 20);
    cv.dc.MoveTo(-5, 0);
    cv.dc.LineTo(25, 0);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(cv.dc.GetPixel(19, 0), kRed);
    EXPECT_EQ(cv.dc.IntersectClipRect(5, 5, 10, 10), SIMPLEREGION);
    cv.dc.MoveTo(0, 7);
    cv.dc.LineTo(20, 7);
    EXPECT_EQ(Lit(cv.img).size(), 20u + 5u);
    EXPECT_EQ(cv.dc.GetPixel(5, 7), kRed);
    EXPECT_EQ(cv.dc.GetPixel(9, 7), kRed);
    EXPECT_EQ(cv.dc.GetPixel(4, 7), RGB(0, 0, 0));
    EXPECT_EQ(cv.dc.GetPixel(10, 7), RGB(0, 0, 0));
    RECT box;
    EXPECT_EQ(cv.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
}

TEST(DcLines, ClipRegionOfSeveralRectangles)
{
    Canvas cv(30, 10);
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 5, 10);
    b.CreateRectRgn(20, 0, 25, 10);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(cv.dc.SelectClipRgn(&both), COMPLEXREGION);
    cv.dc.MoveTo(0, 4);
    cv.dc.LineTo(30, 4);
    EXPECT_EQ(Lit(cv.img).size(), 10u);
    EXPECT_EQ(cv.dc.GetPixel(10, 4), RGB(0, 0, 0));
    cv.dc.SelectClipRgn(nullptr);
    cv.dc.MoveTo(0, 6);
    cv.dc.LineTo(30, 6);
    EXPECT_EQ(Lit(cv.img).size(), 40u);
}

// A wide pen is as thick as its width and combines each pixel once for the whole path.
TEST(DcLines, WidePenThicknessAndSinglePass)
{
    for (int width : {2, 3, 4}) {
        Canvas cv(40, 40, PS_SOLID, width);
        cv.dc.MoveTo(10, 20);
        cv.dc.LineTo(30, 20);
        int column = 0;
        for (int y = 0; y < 40; ++y)
            column += cv.dc.GetPixel(20, y) == kRed;
        EXPECT_EQ(column, width);

        Canvas x(40, 40, PS_SOLID, width);
        x.dc.SetROP2(R2_XORPEN);
        const POINT pts[] = {{5, 5}, {30, 8}, {12, 30}, {34, 34}};
        x.dc.Polyline(pts, 4);
        Canvas c(40, 40, PS_SOLID, width);
        c.dc.Polyline(pts, 4);
        EXPECT_EQ(Lit(x.img), Lit(c.img)) << "width " << width;
    }
}

TEST(DcLines, PenSelectionReturnsThePreviousPen)
{
    Canvas cv;
    CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
    EXPECT_EQ(cv.dc.SelectObject(&blue), &cv.pen);
    EXPECT_EQ(cv.dc.SelectObject(&cv.pen), &blue);
    CDC fresh;
    EXPECT_EQ(fresh.GetCurrentPen(), GetStockPen(BLACK_PEN));
    CGdiObject* generic = &blue;
    EXPECT_EQ(cv.dc.SelectObject(generic), &cv.pen);
    EXPECT_EQ(cv.dc.SelectObject(GetStockObject(WHITE_BRUSH)), GetStockBrush(WHITE_BRUSH));
    EXPECT_EQ(cv.dc.SelectStockObject(NULL_PEN), &blue);
    cv.dc.MoveTo(0, 0);
    cv.dc.LineTo(10, 10);
    EXPECT_TRUE(Lit(cv.img).empty());
}
