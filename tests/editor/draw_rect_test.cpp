// Draw > Rectangle, View > Zoom Box and Draw > Point through the command harness: both
// corner orders giving one closed polyline from the lower left counter-clockwise, a zero
// width or height refused, a typed size remembered, Zoom Box pushed inside a line command
// with the line resuming at its step, points one record each, and the bands erasing what
// they drew.
#include "editor/dlg_value_real.h"
#include "editor/draw_line.h"
#include "editor/draw_point.h"
#include "editor/draw_rect.h"
#include "kernel/geo_curve.h"
#include "model/db_item.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The vertices of each live polyline, in order (the closing one included).
std::vector<std::vector<CPt2>> Rectangles(ViewHarness& h)
{
    std::vector<std::vector<CPt2>> out;
    for (CDBItem* item : h.Live())
        if (auto* pline = dynamic_cast<CPline*>(item)) {
            EXPECT_TRUE(pline->IsClosed());
            GeoCurve* curve = pline->BuildKernelCurve();
            std::vector<CPt2> points;
            GeoPt2 end {};
            for (int i = 0; curve; ++i) {
                GeoCurve* segment = CrvPlineSegment(curve, i);
                if (!segment)
                    break;
                GeoPt2 start {};
                CrvStartPoint(segment, &start);
                CrvEndPoint(segment, &end);
                points.push_back(start);
                CrvFree(segment);
            }
            if (!points.empty())
                points.push_back(end);
            CrvFree(curve);
            out.push_back(points);
        }
    return out;
}

std::vector<CPt2> Box(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

bool SamePoints(const std::vector<CPt2>& a, const std::vector<CPt2>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-12 || std::fabs(a[i].y - b[i].y) > 1e-12)
            return false;
    return true;
}

}  // namespace

TEST(RectangleCommand, EitherCornerOrderGivesOneClosedPolylineAndZeroSizesAreRefused)
{
    struct Row {
        const char* what;
        CPt2 a, b;
        std::vector<std::vector<CPt2>> drawn;
        std::vector<std::string> messages;
    };
    const std::string zero = "Can't add RECT with a width or height of ZERO.";
    const Row rows[] = {
        {"lower left first", {1, 1}, {3, 2}, {Box(1, 1, 3, 2)}, {}},
        {"upper right first", {3, 2}, {1, 1}, {Box(1, 1, 3, 2)}, {}},
        {"upper left first", {1, 2}, {3, 1}, {Box(1, 1, 3, 2)}, {}},
        {"equal x", {2, 1}, {2, 3}, {}, {zero}},
        {"equal y", {1, 2}, {4, 2}, {}, {zero}},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        h.cmd(ID_DRAW_RECTANGLE);
        EXPECT_EQ(h.LastPrompt(), "Select the first corner of the Rectangle") << r.what;
        h.click(r.a.x, r.a.y);
        EXPECT_EQ(h.LastPrompt(), "Select second corner or type Rectangle's dimensions (Hit ESC to Cancel)");
        h.click(r.b.x, r.b.y);
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.what;
        const auto drawn = Rectangles(h);
        ASSERT_EQ(drawn.size(), r.drawn.size()) << r.what;
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(SamePoints(drawn[i], r.drawn[i])) << r.what;
        EXPECT_EQ(h.UndoList().size(), r.drawn.size()) << r.what;
        // Either way the command waits for a new first corner.
        EXPECT_EQ(h.CurrentCommandId(), UINT(ID_DRAW_RECTANGLE)) << r.what;
        EXPECT_EQ(h.LastPrompt(), "Select the first corner of the Rectangle") << r.what;
    }
}

TEST(RectangleCommand, ATypedSizeIsOfferedAgainAndUndoTakesTheRectangleAway)
{
    CDrawRect::SetLastTypedSize(0.5, 0.5);
    struct Row {
        double width, height;
        double offeredW, offeredH;
        std::vector<CPt2> drawn;
    };
    const Row rows[] = {
        {2, 1, 0.5, 0.5, Box(1, 1, 3, 2)},
        {-0.5, -0.25, 2, 1, Box(0.5, 0.75, 1, 1)},  // to the left of and below the corner
    };
    for (const Row& r : rows) {
        ViewHarness h;
        h.cmd(ID_DRAW_RECTANGLE);
        h.click(1, 1);
        double offered[2] = {0, 0};
        h.Ui().OnDialog(IDD_ENTER_TWO_REALS, [&](CModalDialogHost& d) {
            auto& dlg = static_cast<CDlg2Real&>(d);
            offered[0] = dlg.GetValue(0);
            offered[1] = dlg.GetValue(1);
            EXPECT_EQ(dlg.GetTitle(), "Enter Rectangle Dimensions");
            EXPECT_EQ(dlg.GetLabel(0), "Width:");
            dlg.SetValue(0, r.width);
            dlg.SetValue(1, r.height);
            return IDOK;
        });
        h.type("2");
        EXPECT_EQ(offered[0], r.offeredW);
        EXPECT_EQ(offered[1], r.offeredH);
        const auto drawn = Rectangles(h);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(SamePoints(drawn[0], r.drawn));
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Rect"});
        h.cmd(ID_EDIT_UNDO);
        EXPECT_TRUE(Rectangles(h).empty());
    }
}

TEST(ZoomBox, PushedInsideALineCommandItZoomsOnceAndTheLineResumesAtItsStep)
{
    struct Row {
        const char* what;
        CPt2 a, b;
    };
    for (const Row& r : {Row{"lower left first", {1, 1}, {3, 2}}, Row{"upper right first", {3, 2}, {1, 1}}}) {
        ViewHarness h;
        h.View().SetTask(CreateDrawLineTask());  // as the frame starts it
        h.click(0.5, 0.5);
        ASSERT_EQ(h.CurrentCommandId(), UINT(ID_DRAW_LINE));
        h.cmd(ID_VIEW_ZOOM_BOX);
        EXPECT_EQ(h.CurrentCommandId(), UINT(ID_VIEW_ZOOM_BOX)) << r.what;
        EXPECT_EQ(h.StackDepth(), 1u) << r.what;
        EXPECT_EQ(h.LastPrompt(), "Select the first corner of the box");
        h.click(r.a.x, r.a.y);
        EXPECT_EQ(h.LastPrompt(), "Select the second corner of the box");
        h.click(r.b.x, r.b.y);
        // The box (1, 1)-(3, 2) at the window's aspect of 4 by 3: 2 wide, 1.5 high.
        GeoBox shown {};
        h.View().GetViewRecord()->GetWindow(shown);
        EXPECT_NEAR(shown.xmin, 1, 0.02) << r.what;
        EXPECT_NEAR(shown.xmax, 3, 0.02) << r.what;
        EXPECT_NEAR(shown.ymin, 0.75, 0.02) << r.what;
        EXPECT_NEAR(shown.ymax, 2.25, 0.02) << r.what;
        EXPECT_EQ(h.CurrentCommandId(), UINT(ID_DRAW_LINE)) << r.what;
        EXPECT_EQ(h.StackDepth(), 0u) << r.what;
        EXPECT_EQ(h.LastPrompt(), "Select End Point of Line") << r.what;
        auto* line = dynamic_cast<CDrawLine*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetStep(), 2) << r.what;
        EXPECT_NEAR(line->PointAt(1).x, 0.5, 1e-9);
        EXPECT_EQ(h.UndoList().size(), 0u) << "view changes are not undone without UndoViewActions";
    }
}

TEST(ZoomBox, TheRectangleBandsEraseWhatTheyDrew)
{
    ViewHarness h;
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_DRAW_RECTANGLE);
        h.click(1, 1);
        for (double x = 1.4; x < 5; x += 0.6)
            h.moveTo(x, 1 + x / 3);
        h.cmd(ID_VIEW_ZOOM_BOX);
        h.click(0.5, 0.5);
        for (double x = 1; x < 6; x += 0.9)
            h.moveTo(x, 4 - x / 2);
        h.tap(VK_ESCAPE);  // the zoom box only; the rectangle resumes
        h.moveTo(2.5, 2.5);
    }));
}

TEST(PointCommand, EveryClickAddsAPointWithItsOwnRecordAndNoOrtho)
{
    ViewHarness h;
    h.Filter().SetOrtho(TRUE);
    h.cmd(ID_DRAW_POINT);
    EXPECT_EQ(h.LastPrompt(), "Select coordinates for Point (Hit ESC to Cancel)");
    const CPt2 clicks[] = {{1, 1}, {2.5, 3.25}, {4, 1.5}};
    for (const CPt2& p : clicks)
        h.click(p.x, p.y);
    std::vector<CPt2> points;
    for (CDBItem* item : h.Live())
        if (auto* point = dynamic_cast<CDBPoint*>(item))
            points.push_back(point->Point());
    ASSERT_EQ(points.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i].x, clicks[i].x, 1e-9);
        EXPECT_NEAR(points[i].y, clicks[i].y, 1e-9) << "no ortho lock";
    }
    EXPECT_EQ(h.UndoList(), std::vector<std::string>(3, "Draw Point"));
    EXPECT_EQ(h.CurrentCommandId(), UINT(ID_DRAW_POINT));
    h.cmd(ID_EDIT_UNDO);
    size_t left = 0;
    for (CDBItem* item : h.Live())
        left += dynamic_cast<CDBPoint*>(item) ? 1 : 0;
    EXPECT_EQ(left, 2u);
}
