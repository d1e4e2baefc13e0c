// A sample drawing in a real Qt window (offscreen platform): the widget shows exactly what
// the view drew, and a PNG of it is kept in the build folder for a look by eye.
#include "kernel/geo_curve.h"
#include "model/database.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_grid.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/ent_stock.h"
#include "model/palette.h"
#include "platform/qt_wnd_widget.h"
#include "tests/model/draw_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Sets the colour before the database takes over the entity, and returns the typed pointer so the
// caller can adjust it further.
template <class E>
E* Add(CDatabase& db, E* e, int color)
{
    e->SetColor(color);
    db.AddEntity(e, 0, nullptr);
    return e;
}

// The grid and the stock go into a database of their own, so they can be drawn before the sample
// and lie beneath it.
void FillSample(CDatabase& sample, CDatabase& overlay)
{
    // A rounded plate outline: lines joined by quarter arcs.
    const GeoPt2 a{1, 0}, b{7, 0}, bm{7.7071, 0.2929}, c{8, 1}, d{8, 5}, dm{7.7071, 5.7071}, e{7, 6}, f{1, 6},
        fm{0.2929, 5.7071}, g{0, 5}, h{0, 1}, hm{0.2929, 0.2929};
    // Each corner is a quarter circle of radius 1 given by a point in its middle: around (7,1)
    // that is 7 + 0.7071 = 7.7071 and 1 - 0.7071 = 0.2929. Every call returns the curve to
    // continue with, so the result must be reassigned.
    GeoCurve* plate = CrvStartPline(&a);
    plate = CrvPlineAddPoint(plate, &b);
    plate = CrvPlineAddArc3Pt(plate, &bm, &c);
    plate = CrvPlineAddPoint(plate, &d);
    plate = CrvPlineAddArc3Pt(plate, &dm, &e);
    plate = CrvPlineAddPoint(plate, &f);
    plate = CrvPlineAddArc3Pt(plate, &fm, &g);
    plate = CrvPlineAddPoint(plate, &h);
    plate = CrvPlineAddArc3Pt(plate, &hm, &a);
    CPline* outline = Add(sample, new CPline(plate), 9);
    // The segments are entities with colours of their own, so each one is set in addition to the
    // outline.
    for (GeoListNode* n = LstHead(outline->GetMembers()); n; n = LstTail(n))
        static_cast<CDBEntity*>(LstData(n))->SetColor(9);
    for (int i = 0; i < 4; ++i)
        Add(sample, new CCircle(CPt2(1 + 2 * i, 3), 0.6), 12);
    CCircle* engraved = Add(sample, new CCircle(CPt2(4, 3), 1.6), 2);
    // Makes the circle draw with a wider line, which the pixel count for colour 2 relies on.
    engraved->SetFlags(DB_FLAG_TOOLPATH, 1);
    const GeoPt2 centre{4, 3};
    Add(sample, new CArc(CrvNewArc(&centre, 2.4, kPi / 6, 2 * kPi / 3, 1)), 5);
    Add(sample, new CLine(0.5, -1, 7.5, -1), 0);
    CLine* marked = Add(sample, new CLine(0.5, 7, 7.5, 7), 4);
    marked->SetSelected(1);
    Add(sample, new CDBPoint(CPt2(4, 3)), 14);
    overlay.AddEntity(new CDBGrid(0.5, nullptr), 0, nullptr);
    overlay.AddEntity(new CDBStock(-0.5, -1.5, 9, 9), 0, nullptr);
}
}  // namespace

TEST(ViewScreenshot, ASampleDrawingInARealWindow)
{
    // Qt needs its application object before a widget can be created.
    EnsureQtApplication();
    CScriptedUi ui;
    CTestWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "Sample", WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
    QtWndWidget widget(&wnd);
    widget.resize(480, 400);
    widget.show();
    QApplication::processEvents();

    CDatabase sample, overlay;
    FillSample(sample, overlay);
    CDBView view;
    ASSERT_TRUE(view.Attach(&wnd, GeoBox{-1, -2, 9, 8}, 8));
    view.SetShowEndPoints(1);
    wnd.onDraw = [&](CDC& dc) {
        view.BeginDrawDC(&dc);
        view.FillRect(nullptr, view.GetBackgroundColor());
        view.DrawDatabase(&overlay, nullptr);
        view.DrawDatabase(&sample, nullptr);
        view.EndDrawDC();
    };
    // Invalidating only marks the window; pumping the messages runs onDraw, and the Qt events then
    // let the widget show the result.
    wnd.Invalidate(FALSE);
    AfxPumpMessages();
    QApplication::processEvents();

    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cut to the size of the widget, so that both images have the same dimensions for the
    // comparison.
    const QImage client = wnd.ClientImage().copy(0, 0, 480, 400);
    std::string why;
    EXPECT_TRUE(SameImage(shown, client, &why)) << why;
    EXPECT_TRUE(shown.save(ETCH_BINARY_DIR "/model_view_sample.png"));
    // Half of the 480 x 400 pixels is 96000. The limits are loose lower bounds, so small
    // differences in rasterising do not matter.
    EXPECT_GT(CountOf(shown, Rgb(8)), 480 * 400 / 2);  // mostly background
    EXPECT_GT(CountOf(shown, Rgb(9)), 500);             // the plate outline
    EXPECT_GT(CountOf(shown, Rgb(2)), 400);             // the wide engraved circle
    EXPECT_GT(CountOf(shown, Rgb(0)), 200);             // grid dots, stock and the black line
    EXPECT_GT(CountOf(shown, Rgb(12)), 100);            // holes and end markers
}
