// Drawing through the view record into a headless window, checked at exact pixels: the
// world point (x, y) is the pixel (x + 2, 198 - y).
#include "kernel/geo_curve.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_grid.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/ent_stock.h"
#include "model/palette.h"
#include "tests/model/draw_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kRed = 12, kBlue = 9, kGreen = 2, kGrey = 8;

template <class E>
E* Add(CDatabase& db, E* e, int color)
{
    e->SetColor(color);
    db.AddEntity(e, 0, nullptr);
    return e;
}

// Pixels of colour along a row from x0 to x1 inclusive.
int RowCount(PixelView& pv, int y, int x0, int x1, uint32_t rgb)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += pv.At(x, y) == rgb;
    return n;
}

// Whether a pixel of that colour lies within one pixel of (x, y).
bool Near(PixelView& pv, int x, int y, uint32_t rgb)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pv.At(x + dx, y + dy) == rgb)
                return true;
    return false;
}
}  // namespace

TEST(ViewportPixels, ADatabaseOfEveryKindAtExactPixels)
{
    PixelView pv;
    CDatabase db;
    Add(db, new CLine(10, 10, 60, 10), kRed);
    const GeoPt2 c{50, 150};
    Add(db, new CArc(CrvNewArc(&c, 20, 0, kPi / 2, 1)), kBlue);
    Add(db, new CCircle(CPt2(150, 150), 20), kGreen);
    const GeoPt2 p0{100, 20}, p1{150, 20}, p2{150, 60};
    GeoCurve* pl = CrvPlineAddPoint(CrvPlineAddPoint(CrvStartPline(&p0), &p1), &p2);
    CPline* pline = Add(db, new CPline(pl), kBlue);
    for (GeoListNode* n = LstHead(pline->GetMembers()); n; n = LstTail(n))
        static_cast<CDBEntity*>(LstData(n))->SetColor(kBlue);
    Add(db, new CDBPoint(CPt2(100, 100)), kRed);
    db.AddEntity(new CDBStock(20, 100, 40, 30), 0, nullptr);
    ASSERT_TRUE(pv.view.DrawDatabase(&db, nullptr));
    const GeoBox whole{-100, -100, 100, 100};
    ASSERT_GT(DrawGrid(&pv.view, whole, 50, 1, 0, VP_DRAW), 0);

    const uint32_t red = Rgb(kRed), blue = Rgb(kBlue), green = Rgb(kGreen), black = Rgb(0), grey = Rgb(kGrey);
    // The line: from its start pixel up to, not including, its end pixel.
    EXPECT_EQ(pv.At(12, 188), red);
    EXPECT_EQ(pv.At(61, 188), red);
    EXPECT_EQ(pv.At(62, 188), grey);
    EXPECT_EQ(RowCount(pv, 188, 0, 199, red), 50);
    // The point's plus: 5 pixels each way, the far end of each stroke left out.
    EXPECT_EQ(pv.At(107, 98), red);
    EXPECT_EQ(pv.At(98, 98), red);
    EXPECT_EQ(pv.At(97, 98), grey);
    EXPECT_EQ(pv.At(102, 103), red);
    EXPECT_EQ(pv.At(102, 94), red);
    EXPECT_EQ(pv.At(102, 93), grey);
    // The arc's ends, the circle's rightmost and lowest points, the polyline's corner.
    EXPECT_TRUE(Near(pv, 72, 48, blue));
    EXPECT_TRUE(Near(pv, 52, 28, blue));
    EXPECT_EQ(pv.At(32, 48), grey);  // the arc is only the upper right quarter
    EXPECT_TRUE(Near(pv, 172, 48, green));
    EXPECT_TRUE(Near(pv, 152, 68, green));
    EXPECT_EQ(pv.At(127, 178), blue);
    EXPECT_EQ(pv.At(152, 160), blue);
    // The stock outline in black and the grid dots (black, slow mode) at multiples of 50.
    EXPECT_EQ(pv.At(22, 98), black);
    EXPECT_EQ(pv.At(40, 68), black);
    EXPECT_EQ(pv.At(62, 83), black);
    EXPECT_EQ(pv.At(2, 198), black);
    EXPECT_EQ(pv.At(52, 148), black);
    EXPECT_EQ(pv.At(2, 148), black);
    EXPECT_EQ(pv.At(102, 148), black);
    EXPECT_EQ(pv.At(152, 48), grey);  // beyond the grid's extents
    EXPECT_EQ(pv.At(51, 148), grey);
}

TEST(ViewportPixels, TheBackgroundColourIsDrawnInFifteenMinusIt)
{
    PixelView pv;
    CLine line(10, 30, 60, 30);
    line.SetColor(kGrey);
    line.Draw(&pv.view, VP_DRAW);
    EXPECT_EQ(pv.At(30, 168), Rgb(7));  // grey on grey is drawn silver
    line.Draw(&pv.view, VP_ERASE);     // erasing draws in the background colour
    EXPECT_EQ(pv.At(30, 168), Rgb(kGrey));
    EXPECT_EQ(pv.view.GetDrawColor(3, VP_DRAW), 3);
    EXPECT_EQ(pv.view.GetDrawColor(3, VP_ERASE), kGrey);
    pv.view.SetPrinting(1);
    pv.Clear();
    line.SetColor(kRed);
    line.Draw(&pv.view, VP_DRAW);
    EXPECT_EQ(pv.At(30, 168), Rgb(0));  // black on white while printing
}

TEST(ViewportPixels, MarkedItemsAreDottedAndToolpathItemsTwoPixelsWide)
{
    PixelView pv;
    CLine plain(10, 30, 110, 30), marked(10, 60, 110, 60), toolpath(10, 90, 110, 90);
    plain.SetColor(kRed);
    marked.SetColor(kRed);
    toolpath.SetColor(kRed);
    marked.SetSelected(1);
    toolpath.SetFlags(DB_FLAG_TOOLPATH, 1);
    plain.Draw(&pv.view, VP_DRAW);
    marked.Draw(&pv.view, VP_DRAW);
    toolpath.Draw(&pv.view, VP_DRAW);
    const uint32_t red = Rgb(kRed);
    EXPECT_EQ(RowCount(pv, 168, 12, 111, red), 100);
    const int dots = RowCount(pv, 138, 12, 111, red);
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 80);
    int wide = 0;
    for (int y = 104; y <= 112; ++y)
        wide += pv.At(60, y) == red;
    EXPECT_EQ(wide, 2);
    EXPECT_FALSE(pv.view.IsDottedPen());  // restored after the marked line
}

TEST(ViewportPixels, EndMarkersOnlyWithTheDisplayFlagAndNotOnClosedPolylines)
{
    PixelView pv;
    CLine line(20, 20, 60, 20);
    line.SetColor(kBlue);
    line.Draw(&pv.view, VP_DRAW);
    EXPECT_EQ(pv.At(19, 175), Rgb(kGrey));
    pv.view.SetShowEndPoints(1);
    line.Draw(&pv.view, VP_DRAW);
    EXPECT_EQ(pv.At(19, 175), Rgb(kRed));  // the corner of the marker round (22, 178)
    EXPECT_EQ(pv.At(65, 181), Rgb(kRed));
    const GeoPt2 a{100, 100}, b{140, 100}, c{140, 140};
    CDatabase db;  // where its segments carry its id and so draw no markers of their own
    auto* closed = new CPline(CrvPlineClose(CrvPlineAddPoint(CrvPlineAddPoint(CrvStartPline(&a), &b), &c)));
    db.AddEntity(closed, 0, nullptr);
    closed->Draw(&pv.view, VP_DRAW);
    EXPECT_EQ(pv.At(102, 98), Rgb(0));  // the polyline itself, black by its layer
    EXPECT_EQ(pv.At(99, 95), Rgb(kGrey));
}

TEST(ViewportPixels, ErasingInvalidatesTheScreenRectangles)
{
    PixelView pv;
    pv.harness.Window().ValidateRect(nullptr);
    CDBPoint point(CPt2(100, 100));
    point.Draw(&pv.view, VP_ERASE);
    RECT r;
    ASSERT_TRUE(pv.harness.Window().GetUpdateRect(&r));
    EXPECT_EQ(r.left, 97);
    EXPECT_EQ(r.top, 93);
    EXPECT_EQ(r.right, 108);
    EXPECT_EQ(r.bottom, 104);
    pv.harness.Window().ValidateRect(nullptr);
    CDBStock stock(10, 10, 20, 20);
    stock.Draw(&pv.view, VP_ERASE);
    ASSERT_TRUE(pv.harness.Window().GetUpdateRect(&r));
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.top, 168);
    EXPECT_EQ(r.right, 33);
    EXPECT_EQ(r.bottom, 189);
}

TEST(ViewportPixels, DrawDatabaseSkipsDeletedHiddenAndFilteredItems)
{
    PixelView pv;
    CDatabase db;
    CLine* deleted = Add(db, new CLine(10, 10, 60, 10), kRed);
    CLine* hidden = Add(db, new CLine(10, 20, 60, 20), kRed);
    CLine* outside = Add(db, new CLine(150, 150, 190, 150), kRed);
    deleted->SetDeleted(1);
    hidden->SetVisibleFlag(0);
    const RECT update{0, 100, 100, 200};
    pv.view.DrawDatabase(&db, &update);
    EXPECT_EQ(RowCount(pv, 188, 0, 199, Rgb(kRed)), 0);
    EXPECT_EQ(RowCount(pv, 178, 0, 199, Rgb(kRed)), 0);
    EXPECT_EQ(RowCount(pv, 48, 0, 199, Rgb(kRed)), 0);  // its box misses the update rectangle
    EXPECT_EQ(pv.view.GetClipBox(), nullptr);
    (void)outside;
}

TEST(ViewportPens, CurvesGoOutInPolylinesOfAtMostFiftyPointsWithSharedPens)
{
    PixelView pv;
    QImage image(kPixelWindow, kPixelWindow, QImage::Format_RGB32);
    CCountingDC dc(&image);
    CCircle circle(CPt2(98, 98), 90);
    circle.SetColor(kRed);
    ASSERT_EQ(pv.view.BeginDrawDC(&dc), &dc);
    circle.Draw(&pv.view, VP_DRAW);
    EXPECT_GT(dc.polylines, 1);
    EXPECT_LE(dc.mostPoints, 50);
    EXPECT_EQ(dc.lines, 0);

    pv.view.SetPenColor(3);
    CPen* pen = dc.GetCurrentPen();
    EXPECT_EQ(pen, SolidPen(3));
    pv.view.EndDrawDC();
    {
        CViewport second;  // a second viewport shares the same pens
        EXPECT_EQ(SolidPen(3), pen);
    }
    EXPECT_EQ(SolidPen(3), pen);  // and the first one still holds them
    pv.view.BeginDrawDC(&dc);
    pv.view.SetDottedPen(1);
    EXPECT_EQ(dc.GetCurrentPen(), DottedPen(3));
    pv.view.SetDottedPen(0);
    pv.view.EndDrawDC();
}

TEST(ViewportPens, TheTablesLiveWhileAnyViewportDoes)
{
    // Other viewports of this program may hold references; only a private count is checked.
    auto* first = new CViewport;
    CPen* pen = SolidPen(5);
    ASSERT_NE(pen, nullptr);
    auto* second = new CViewport;
    EXPECT_EQ(SolidPen(5), pen);
    delete first;
    EXPECT_EQ(SolidPen(5), pen);
    delete second;
    EXPECT_EQ(SolidPen(5), nullptr);
    EXPECT_EQ(SolidPen(16), nullptr);
    EXPECT_EQ(PaletteColor(14), RGB(255, 255, 0));
    EXPECT_EQ(PaletteColor(255), RGB(0, 0, 0));
}

TEST(ViewportPixels, AnXorRubberLineDrawnTwiceLeavesNoTrace)
{
    PixelView pv;
    CLine under(0, 50, 196, 50);
    under.SetColor(kBlue);
    under.Draw(&pv.view, VP_DRAW);
    const QImage before = pv.harness.Window().ClientImage().copy();
    ASSERT_TRUE(pv.view.BeginDraw());
    pv.view.SetXorMode(1, R2_COPYPEN);
    pv.view.SetPenColor(15);
    pv.view.DrawLine(CPt2(10, 10), CPt2(180, 120));
    EXPECT_FALSE(SameImage(before, pv.harness.Window().ClientImage()));
    pv.view.DrawLine(CPt2(10, 10), CPt2(180, 120));
    const QImage after = pv.harness.Window().ClientImage().copy();
    pv.view.SetXorMode(0, R2_COPYPEN);
    pv.view.EndDraw();
    std::string why;
    EXPECT_TRUE(SameImage(before, after, &why)) << why;
}
