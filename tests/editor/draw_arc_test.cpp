// Draw > 3 Point Arc, Radius Arc and Circle through the command harness (the real view in
// an offscreen window, one unit 100 pixels): what three points make, chaining at the last
// end, typed radii and the four arcs of a radius, and the rubber bands erasing what they drew.
#include "editor/dlg_value_real.h"
#include "editor/draw_arc.h"
#include "editor/draw_circle.h"
#include "kernel/geo_curve.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What the drawing holds, as a person would describe it.
struct Drawn {
    int type = -1;  // CURVE_LINE, CURVE_ARC, CURVE_CIRCLE
    CPt2 start, end, centre;
    double radius = 0;
    int direction = 0;  // arcs: 1 ccw, -1 cw
};

std::vector<Drawn> Curves(ViewHarness& h)
{
    std::vector<Drawn> out;
    for (CDBItem* item : h.Live(DB_ITEM_CURVE)) {
        auto* curve = dynamic_cast<CCurve*>(item);
        if (!curve)
            continue;
        Drawn d;
        d.type = curve->GetCurveType();
        GeoPt2 a {}, b {};
        CrvStartPoint(curve->GetCurve(), &a);
        CrvEndPoint(curve->GetCurve(), &b);
        d.start = a;
        d.end = b;
        if (auto* arc = dynamic_cast<CArc*>(curve)) {
            arc->GetCenter(d.centre);
            arc->GetRadius(&d.radius);
            CrvArcDirection(curve->GetCurve(), &d.direction);
        }
        out.push_back(d);
    }
    return out;
}

bool Near(const CPt2& p, double x, double y, double tol = 1e-9)
{
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

void ClickAll(ViewHarness& h, std::initializer_list<CPt2> points)
{
    for (const CPt2& p : points)
        h.click(p.x, p.y);
}

// The one-number dialog answered with a value (or cancelled); what it was set up with kept.
struct RadiusAnswer {
    explicit RadiusAnswer(double v, int r = IDOK) : value(v), result(r) {}
    double value;
    int result;
    std::string title;
    double offered = 0;
};

void Answer(ViewHarness& h, RadiusAnswer& a)
{
    h.Ui().OnDialog(IDD_ENTER_ONE_REAL, [&a](CModalDialogHost& d) {
        auto& dlg = static_cast<CDlg1Real&>(d);
        a.title = dlg.GetTitle();
        a.offered = dlg.GetValue();
        dlg.SetValue(0, a.value);
        return a.result;
    });
}

}  // namespace

TEST(ArcFrom3Points, ArcLineCircleOrNothing)
{
    struct Row {
        const char* what;
        CPt2 s, m, e;
        int result;
        int type;
    };
    const Row rows[] = {
        {"a true arc", {0, 0}, {1, 1}, {2, 0}, ARC3_ARC, CURVE_ARC},
        {"collinear", {0, 0}, {1, 1}, {3, 3}, ARC3_LINE, CURVE_LINE},
        {"collinear, middle beyond the end", {0, 0}, {4, 0}, {2, 0}, ARC3_LINE, CURVE_LINE},
        {"nearly collinear within 1e-6 rad", {0, 0}, {1, 1e-7}, {2, 0}, ARC3_LINE, CURVE_LINE},
        {"middle on the start", {0, 0}, {0, 0}, {2, 0}, ARC3_LINE, CURVE_LINE},
        {"middle on the end", {0, 0}, {2, 0}, {2, 0}, ARC3_LINE, CURVE_LINE},
        {"end on the start", {0, 0}, {2, 0}, {0, 0}, ARC3_CIRCLE, CURVE_CIRCLE},
        {"all on one point", {1, 1}, {1, 1}, {1, 1}, ARC3_NOTHING, -1},
    };
    for (const Row& r : rows) {
        CDBEntity* entity = nullptr;
        EXPECT_EQ(BuildArcFrom3Points(r.s, r.m, r.e, &entity), r.result) << r.what;
        auto* curve = dynamic_cast<CCurve*>(entity);
        EXPECT_EQ(curve ? curve->GetCurveType() : -1, r.type) << r.what;
        if (auto* circle = dynamic_cast<CCircle*>(entity)) {
            CPt2 c;
            double radius = 0;
            circle->GetCenter(c);
            circle->GetRadius(&radius);
            EXPECT_TRUE(Near(c, 1, 0) && std::fabs(radius - 1) < 1e-12) << "diameter start-middle";
        }
        delete entity;
    }
}

TEST(ArcCommand, ClickedArcsChainAndDegenerateInputGivesLineCircleOrMessage)
{
    struct Row {
        const char* what;
        CPt2 s, m, e;
        int type;
        int direction;
        std::vector<std::string> messages;
    };
    const Row rows[] = {
        {"ccw over the top", {1, 1}, {2, 2}, {3, 1}, CURVE_ARC, -1, {}},
        {"cw under", {1, 3}, {2, 2}, {3, 3}, CURVE_ARC, 1, {}},
        {"collinear: a line", {1, 1}, {2, 2}, {3, 3}, CURVE_LINE, 0, {}},
        {"end on start: a circle", {2, 2}, {4, 2}, {2, 2}, CURVE_CIRCLE, 0, {}},
        {"all equal", {2, 2}, {2, 2}, {2, 2}, -1, 0, {"Can't add ARC/CIRCLE with a radius of ZERO."}},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        h.cmd(ID_DRAW_ARC3P);
        EXPECT_EQ(h.LastPrompt(), "Select Start Point of Arc") << r.what;
        h.click(r.s.x, r.s.y);
        EXPECT_EQ(h.LastPrompt(), "Select a Point on the Arc") << r.what;
        h.click(r.m.x, r.m.y);
        EXPECT_EQ(h.LastPrompt(), "Select End Point of Arc") << r.what;
        h.click(r.e.x, r.e.y);
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.what;
        const std::vector<Drawn> drawn = Curves(h);
        if (r.type < 0) {
            EXPECT_TRUE(drawn.empty()) << r.what;
            EXPECT_TRUE(h.UndoList().empty()) << r.what;
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << r.what;
        EXPECT_EQ(drawn[0].type, r.type) << r.what;
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Arc"}) << r.what;
        if (r.type == CURVE_ARC) {
            EXPECT_TRUE(Near(drawn[0].start, r.s.x, r.s.y) && Near(drawn[0].end, r.e.x, r.e.y)) << r.what;
            EXPECT_TRUE(Near(drawn[0].centre, 2, r.s.y)) << r.what;
            EXPECT_NEAR(drawn[0].radius, 1, 1e-12) << r.what;
            EXPECT_EQ(drawn[0].direction, r.direction) << r.what;
        }
        // The next arc starts at this end: its first step is done already.
        auto* task = dynamic_cast<CDrawArc*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(task, nullptr) << r.what;
        EXPECT_EQ(task->GetStep(), 2) << r.what;
        EXPECT_TRUE(Near(task->PointAt(1), r.e.x, r.e.y)) << r.what;
    }
}

TEST(ArcCommand, UndoTakesTheArcAwayAndTheRubberBandsEraseWhatTheyDrew)
{
    ViewHarness h;
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_DRAW_ARC3P);
        h.click(1, 1);
        for (double x = 1.2; x < 3; x += 0.45)
            h.moveTo(x, 1 + x / 4);
        h.click(2, 2);
        for (double x = 2.2; x < 4; x += 0.37)
            h.moveTo(x, 2 - x / 5);
        h.cmd(ID_VIEW_ZOOM_BOX);  // a transparent task over the arc and back
        h.tap(VK_ESCAPE);
        h.moveTo(3.1, 1.4);
    }));
    EXPECT_TRUE(Curves(h).empty());
    h.cmd(ID_DRAW_ARC3P);
    ClickAll(h, {{1, 1}, {2, 2}, {3, 1}});
    ASSERT_EQ(Curves(h).size(), 1u);
    h.cmd(ID_EDIT_UNDO);
    EXPECT_TRUE(Curves(h).empty());
    h.cmd(ID_EDIT_REDO);
    EXPECT_EQ(Curves(h).size(), 1u);
}

TEST(RadiusArc, ATypedRadiusOffersFourArcsAndTheNextArcStartsAtTheEnd)
{
    // Chord (1,1)-(3,1), radius 2: centres (2, 1 +- sqrt 3); the clicks lie beside each
    // of the four middles.
    const double k = std::sqrt(3.0);
    struct Row {
        const char* what;
        CPt2 click;
        CPt2 centre;
        bool major;
    };
    const Row rows[] = {
        {"minor arc below the upper centre", {2, 0.8}, {2, 1 + k}, false},
        {"major arc above the upper centre", {2, 3 + k}, {2, 1 + k}, true},
        {"minor arc above the lower centre", {2, 1.2}, {2, 1 - k}, false},
        {"major arc below the lower centre", {2, -1 - k}, {2, 1 - k}, true},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        h.cmd(ID_DRAW_ARC_RADIUS);
        EXPECT_EQ(h.LastPrompt(), "Select Start Point of Arc");
        h.click(1, 1);
        EXPECT_EQ(h.LastPrompt(), "Select End Point of Arc");
        h.click(3, 1);
        EXPECT_EQ(h.LastPrompt(), "Enter the Arc's Radius or Select a Point on the Arc");
        RadiusAnswer a(2);
        Answer(h, a);
        h.type("2");
        EXPECT_EQ(a.title, "Enter Arc Radius");
        EXPECT_DOUBLE_EQ(a.offered, 1);  // half the chord
        EXPECT_EQ(h.LastPrompt(), "Select the arc you want with that radius (Hit ESC to Cancel)");
        // The candidate is chosen by the task itself, not from a click placed in pixels.
        auto* task = dynamic_cast<CDrawArcRad*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(task, nullptr);
        task->AcceptPoint(r.click, FALSE);
        const std::vector<Drawn> drawn = Curves(h);
        ASSERT_EQ(drawn.size(), 1u) << r.what;
        EXPECT_EQ(drawn[0].type, CURVE_ARC) << r.what;
        EXPECT_NEAR(drawn[0].radius, 2, 1e-9) << r.what;
        EXPECT_TRUE(Near(drawn[0].centre, r.centre.x, r.centre.y, 1e-9)) << r.what;
        EXPECT_TRUE(Near(drawn[0].start, 1, 1) && Near(drawn[0].end, 3, 1)) << r.what;
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Arc"});
        ASSERT_EQ(dynamic_cast<CDrawArcRad*>(h.View().GetTaskStack().GetCurrentTask()), task);
        EXPECT_EQ(task->GetStep(), 2) << "chained";
        EXPECT_TRUE(Near(task->PointAt(1), 3, 1)) << r.what << ": at the end, not at the choosing click";
        EXPECT_FALSE(task->HasTypedRadius());
    }
}

TEST(RadiusArc, ClickedThirdPointAndEqualEndsAndAShortRadius)
{
    {
        ViewHarness h;
        h.cmd(ID_DRAW_ARC_RADIUS);
        ClickAll(h, {{1, 1}, {3, 1}, {2, 2}});
        const std::vector<Drawn> drawn = Curves(h);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(Near(drawn[0].centre, 2, 1) && std::fabs(drawn[0].radius - 1) < 1e-9) << "through the click";
    }
    {
        // Equal ends: a typed digit gets the literal message, a clicked point the circle
        // whose diameter start and click are.
        ViewHarness h;
        h.cmd(ID_DRAW_ARC_RADIUS);
        ClickAll(h, {{2, 2}, {2, 2}});
        h.type("3");
        EXPECT_EQ(h.MessageTexts(),
                  std::vector<std::string>{"You can't type a radius when the start\nand end points are the same!"});
        EXPECT_TRUE(h.Ui().Dialogs().empty());
        h.click(4, 2);
        const std::vector<Drawn> drawn = Curves(h);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].type, CURVE_CIRCLE);
        EXPECT_TRUE(Near(drawn[0].centre, 3, 2));
    }
    {
        // A radius below half the chord (the dialog's rounded minimum can lie up to 0.0005
        // below it) gives the half circle, never a NaN arc; "-" is no radius.
        ViewHarness h;
        h.cmd(ID_DRAW_ARC_RADIUS);
        ClickAll(h, {{1, 1}, {2, 1}});
        EXPECT_FALSE(h.View().GetTaskStack().GetCurrentTask()->OnChar('-', 1, 0));
        EXPECT_TRUE(h.Ui().Dialogs().empty());
        RadiusAnswer a(0.4996);
        Answer(h, a);
        h.type("5");
        auto* task = dynamic_cast<CDrawArcRad*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(task, nullptr);
        EXPECT_TRUE(task->HasTypedRadius());
        h.moveTo(1.5, 1.8);
        task->AcceptPoint(CPt2(1.5, 1.6), FALSE);
        const std::vector<Drawn> drawn = Curves(h);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(std::isfinite(drawn[0].radius) && std::isfinite(drawn[0].centre.x));
        EXPECT_NEAR(drawn[0].radius, 0.5, 1e-9);
    }
}

TEST(RadiusArc, TheRubberArcErasesWhatItDrewWithAndWithoutARadius)
{
    ViewHarness h;
    RadiusAnswer a(1.5);
    Answer(h, a);
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_DRAW_ARC_RADIUS);
        ClickAll(h, {{1, 1}, {3, 1}});
        for (double y = 1.5; y < 4; y += 0.6)
            h.moveTo(2.2, y);
        h.type("1");
        for (double y = 4; y > -1; y -= 0.7)
            h.moveTo(2.1, y);
    }));
}

TEST(CircleCommand, ClickedAndTypedRadiiAndTheRememberedRadius)
{
    CDrawCircle::SetLastTypedRadius(1.0);
    struct Row {
        const char* what;
        double typed;  // 0: the second point clicked at (3, 2)
        int result;
        double offered;
        double radius;
    };
    const Row rows[] = {
        {"clicked", 0, IDOK, 0, 1},
        {"typed 2.5, first offer 1", 2.5, IDOK, 1, 2.5},
        {"typed again: 2.5 offered", 0.75, IDOK, 2.5, 0.75},
        {"cancelled: nothing, then clicked", 0.3, IDCANCEL, 0.75, 1},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        h.cmd(ID_DRAW_CIRCLE);
        EXPECT_EQ(h.LastPrompt(), "Select the Center of the Circle");
        h.click(2, 2);
        EXPECT_EQ(h.LastPrompt(), "Select a Point on the Circle or Type a Radius");
        if (r.typed > 0) {
            RadiusAnswer a(r.typed, r.result);
            Answer(h, a);
            h.type("7");
            EXPECT_EQ(a.title, "Enter Circle Radius") << r.what;
            EXPECT_DOUBLE_EQ(a.offered, r.offered) << r.what;
        }
        if (r.typed == 0 || r.result != IDOK)
            h.click(3, 2);
        const std::vector<Drawn> drawn = Curves(h);
        ASSERT_EQ(drawn.size(), 1u) << r.what;
        EXPECT_EQ(drawn[0].type, CURVE_CIRCLE) << r.what;
        EXPECT_TRUE(Near(drawn[0].centre, 2, 2)) << r.what;
        EXPECT_NEAR(drawn[0].radius, r.radius, 1e-12) << r.what;
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Circle"}) << r.what;
        EXPECT_EQ(h.LastPrompt(), "Select the Center of the Circle") << r.what << ": again from the centre";
    }
    // "-" is no radius; the same point twice is the zero-radius message.
    ViewHarness h;
    h.cmd(ID_DRAW_CIRCLE);
    h.click(2, 2);
    EXPECT_FALSE(h.View().GetTaskStack().GetCurrentTask()->OnChar('-', 1, 0));
    EXPECT_TRUE(h.Ui().Dialogs().empty());
    h.click(2, 2);
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{"Can't add ARC/CIRCLE with a radius of ZERO."});
    EXPECT_TRUE(Curves(h).empty());
}

TEST(CircleCommand, TheRubberCircleErasesWhatItDrew)
{
    ViewHarness h;
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_DRAW_CIRCLE);
        h.click(3, 3);
        for (double x = 3.3; x < 6; x += 0.55)
            h.moveTo(x, 3 + x / 7);
    }));
}
