// Trim, extend, fillet and offset side on kernel curves, as tables of cases.
#include "model/curve_edit.h"

#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_offset.h"
#include "kernel/geo_pt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using CurvePtr = std::unique_ptr<GeoCurve, void (*)(GeoCurve*)>;

CurvePtr Own(GeoCurve* c)
{
    return CurvePtr(c, CrvFree);
}

CurvePtr Line(double x0, double y0, double x1, double y1)
{
    const GeoPt2 a{x0, y0}, b{x1, y1};
    return Own(CrvNewLine(&a, &b));
}

CurvePtr Circle(double cx, double cy, double r)
{
    const GeoPt2 c{cx, cy};
    return Own(CrvNewCircle(&c, r));
}

CurvePtr Arc(double cx, double cy, double r, double a0, double sweep, int dir)
{
    const GeoPt2 c{cx, cy};
    return Own(CrvNewArc(&c, r, a0, sweep, dir));
}

// What a result curve must be: its ends and, for an arc, a point it passes through.
struct Want {
    GeoPt2 start, end;
    bool arc = false;
    GeoPt2 through{0, 0};
    double plineLength = 0;  // a polyline of this length
};

Want L(double x0, double y0, double x1, double y1)
{
    return Want{{x0, y0}, {x1, y1}};
}

Want A(double x0, double y0, double x1, double y1, double tx, double ty)
{
    return Want{{x0, y0}, {x1, y1}, true, {tx, ty}};
}

Want P(double x0, double y0, double x1, double y1, double length)
{
    return Want{{x0, y0}, {x1, y1}, false, {0, 0}, length};
}

void ExpectCurve(const GeoCurve* c, const Want& want, const std::string& what)
{
    ASSERT_NE(c, nullptr) << what;
    GeoPt2 s, e;
    ASSERT_TRUE(CrvStartPoint(c, &s) && CrvEndPoint(c, &e)) << what;
    EXPECT_NEAR(s.x, want.start.x, 1e-6) << what << " start x";
    EXPECT_NEAR(s.y, want.start.y, 1e-6) << what << " start y";
    EXPECT_NEAR(e.x, want.end.x, 1e-6) << what << " end x";
    EXPECT_NEAR(e.y, want.end.y, 1e-6) << what << " end y";
    EXPECT_EQ(c->type, want.plineLength > 0 ? CRV_PLINE : want.arc ? CRV_ARC : CRV_LINE) << what;
    if (want.plineLength > 0) {
        EXPECT_NEAR(CrvLength(c), want.plineLength, 1e-9) << what;
    }
    if (want.arc) {
        double dist = 1;
        EXPECT_TRUE(CrvDistanceWithin(c, &want.through, 1e-3, nullptr, &dist)) << what << " through";
        EXPECT_LT(dist, 1e-6) << what;
    }
}

void ExpectCurves(const std::vector<GeoCurve*>& got, const std::vector<Want>& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        ExpectCurve(got[i], want[i], what + " #" + std::to_string(i));
}

CurvePtr Square()
{
    const GeoPt2 sq[5] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    return Own(CrvNewPlinePts(sq, 5));
}

struct EditCase {
    const char* name;
    std::function<CurvePtr()> curve, boundary;
    CPt2 pick;
    int code;
    std::vector<Want> result;
};

TEST(CurveEdit, TrimTable)
{
    const auto line10 = [] { return Line(0, 0, 10, 0); };
    const auto ring = [] { return Circle(5, 0, 2); };
    const std::vector<EditCase> cases = {
        {"between the crossings", line10, ring, {5, 0.1}, CURVE_EDIT_DONE, {L(7, 0, 10, 0), L(0, 0, 3, 0)}},
        {"before the first crossing", line10, ring, {1, 0}, CURVE_EDIT_DONE, {L(3, 0, 10, 0)}},
        {"after the last crossing", line10, ring, {9, 0}, CURVE_EDIT_DONE, {L(0, 0, 7, 0)}},
        {"pick beyond the end", line10, ring, {12, 3}, CURVE_EDIT_DONE, {L(0, 0, 7, 0)}},
        {"circle, the side through its start",
         [] { return Circle(0, 0, 5); }, [] { return Line(3, -10, 3, 10); }, {5, 0}, CURVE_EDIT_DONE,
         {A(3, 4, 3, -4, -5, 0)}},
        {"circle, the far side",
         [] { return Circle(0, 0, 5); }, [] { return Line(3, -10, 3, 10); }, {-5, 0}, CURVE_EDIT_DONE,
         {A(3, -4, 3, 4, 5, 0)}},
        {"circle met once", [] { return Circle(0, 0, 5); }, [] { return Line(0, 0, 10, 0); }, {-5, 0},
         CURVE_EDIT_CLOSED_ONCE, {}},
        {"closed polyline, the side away from its start", Square, [] { return Line(2, -1, 2, 5); }, {0, 2},
         CURVE_EDIT_DONE, {P(2, 0, 2, 4, 8)}},
        {"closed polyline, the side through its start", Square, [] { return Line(2, -1, 2, 5); }, {4, 2},
         CURVE_EDIT_DONE, {P(2, 4, 2, 0, 8)}},
        {"ends on the boundary, pick beyond", [] { return Line(0, 0, 5, 0); }, [] { return Line(5, -5, 5, 5); },
         {6, 0}, CURVE_EDIT_NOTHING_LEFT, {}},
        {"short of the boundary", [] { return Line(0, 0, 1, 0); }, [] { return Line(5, -5, 5, 5); }, {0.5, 0},
         CURVE_EDIT_NO_HIT, {}},
    };
    for (const EditCase& c : cases) {
        CurvePtr curve = c.curve(), boundary = c.boundary();
        GeoCurve *kept = nullptr, *kept2 = nullptr;
        EXPECT_EQ(CurveTrimExtend(curve.get(), boundary.get(), c.pick, &kept, &kept2), c.code) << c.name;
        std::vector<GeoCurve*> got;
        for (GeoCurve* k : {kept, kept2})
            if (k)
                got.push_back(k);
        ExpectCurves(got, c.result, c.name);
        CrvFree(kept);
        CrvFree(kept2);
    }
    CurvePtr line = line10();
    GeoCurve *kept = nullptr, *kept2 = nullptr;
    EXPECT_EQ(CurveTrimExtend(line.get(), line.get(), CPt2(1, 0), &kept, &kept2), CURVE_EDIT_SELF);
    EXPECT_EQ(kept, nullptr);
}

TEST(CurveEdit, ExtendTable)
{
    const auto wall = [] { return Line(5, -5, 5, 5); };
    struct ExtendCase {
        EditCase base;
        int whichEnd;
    };
    const std::vector<ExtendCase> cases = {
        {{"end short of a perpendicular line", [] { return Line(0, 0, 4, 0); }, wall, {4.5, 0}, CURVE_EDIT_DONE,
          {L(0, 0, 5, 0)}},
         CURVE_END_EITHER},
        {{"only the start may move, the hit lies past the end", [] { return Line(0, 0, 4, 0); }, wall, {4.5, 0},
          CURVE_EDIT_NOTHING_LEFT, {}},
         CURVE_END_START},
        {{"start moved back onto the line", [] { return Line(6, 0, 10, 0); }, wall, {5.5, 0}, CURVE_EDIT_DONE,
          {L(5, 0, 10, 0)}},
         CURVE_END_START},
        {{"only the end may move, the hit lies before the start", [] { return Line(6, 0, 10, 0); }, wall,
          {5.5, 0}, CURVE_EDIT_NOTHING_LEFT, {}},
         CURVE_END_END},
        {{"already on the boundary", [] { return Line(0, 0, 5, 0); }, wall, {5, 0}, CURVE_EDIT_NOTHING_LEFT, {}},
         CURVE_END_EITHER},
        {{"parallel", [] { return Line(0, 0, 4, 0); }, [] { return Line(0, 1, 4, 1); }, {2, 0}, CURVE_EDIT_NO_HIT,
          {}},
         CURVE_END_EITHER},
        {{"quarter arc round to a line below", [] { return Arc(0, 0, 5, 0, M_PI / 2, 1); },
          [] { return Line(-10, -3, 10, -3); }, {4, -3.5}, CURVE_EDIT_DONE,
          {A(4, -3, 0, 5, 5, 0)}},
         CURVE_END_EITHER},
    };
    for (const ExtendCase& c : cases) {
        CurvePtr curve = c.base.curve(), boundary = c.base.boundary();
        GeoCurve* out = nullptr;
        EXPECT_EQ(CurveExtendToBoundary(curve.get(), boundary.get(), c.base.pick, &out, c.whichEnd), c.base.code)
            << c.base.name;
        std::vector<GeoCurve*> got;
        if (out)
            got.push_back(out);
        ExpectCurves(got, c.base.result, c.base.name);
        CrvFree(out);
    }
}

TEST(CurveEdit, FilletTable)
{
    struct FilletCase {
        const char* name;
        std::function<CurvePtr()> a, b;
        double radius;
        int code;
        std::vector<Want> result;  // new A, new B, arc: those that are made, in that order
    };
    const std::vector<FilletCase> cases = {
        {"radius 1 at a corner", [] { return Line(-5, 0, 0, 0); }, [] { return Line(0, 0, 0, 5); }, 1,
         CURVE_FILLET_DONE, {L(-5, 0, -1, 0), L(0, 1, 0, 5), A(-1, 0, 0, 1, -1 + M_SQRT1_2, 1 - M_SQRT1_2)}},
        {"radius 1, lines running away from the corner", [] { return Line(0, 0, -5, 0); },
         [] { return Line(0, 5, 0, 0); }, 1, CURVE_FILLET_DONE,
         {L(-1, 0, -5, 0), L(0, 5, 0, 1), A(-1, 0, 0, 1, -1 + M_SQRT1_2, 1 - M_SQRT1_2)}},
        {"radius 0 closes a gap", [] { return Line(-5, 0, -1, 0); }, [] { return Line(0, 1, 0, 5); }, 0,
         CURVE_FILLET_DONE, {L(-5, 0, 0, 0), L(0, 0, 0, 5)}},
        {"radius 0 at a corner already met", [] { return Line(-5, 0, 0, 0); }, [] { return Line(0, 0, 0, 5); }, 0,
         CURVE_FILLET_DONE, {}},
        {"radius 0, parallel", [] { return Line(0, 0, 4, 0); }, [] { return Line(0, 1, 4, 1); }, 0,
         CURVE_FILLET_NO_CORNER, {}},
        {"radius 1, parallel", [] { return Line(0, 0, 4, 0); }, [] { return Line(0, 1, 4, 1); }, 1,
         CURVE_FILLET_NO_ARC, {}},
    };
    for (const FilletCase& c : cases) {
        CurvePtr a = c.a(), b = c.b();
        GeoCurve *newA = nullptr, *newB = nullptr, *arc = nullptr;
        EXPECT_EQ(CurveFilletCurves(a.get(), 0, b.get(), 0, c.radius, CPt2(-3, 0.1), CPt2(0.1, 3), &newA, &newB, &arc),
                  c.code)
            << c.name;
        std::vector<GeoCurve*> got;
        for (GeoCurve* k : {newA, newB, arc})
            if (k)
                got.push_back(k);
        ExpectCurves(got, c.result, c.name);
        if (arc) {
            double r = 0;
            CrvArcRadius(arc, &r);
            EXPECT_NEAR(r, 1, 1e-9) << c.name;
        }
        for (GeoCurve* k : got)
            CrvFree(k);
    }
}

// Two crossing lines have four corners; the picks on the parts to keep name the one the arc
// goes in, and each line keeps its picked part up to the arc.
TEST(CurveEdit, FilletOfCrossingCurvesGoesInThePickedCorner)
{
    const struct {
        CPt2 pickA, pickB, centre;
    } corners[] = {
        {{3, 0}, {0, 3}, {1, 1}},
        {{-3, 0}, {0, 3}, {-1, 1}},
        {{-3, 0}, {0, -3}, {-1, -1}},
        {{3, 0}, {0, -3}, {1, -1}},
    };
    for (const auto& k : corners) {
        CurvePtr a = Line(-5, 0, 5, 0), b = Line(0, -5, 0, 5);
        GeoCurve *newA = nullptr, *newB = nullptr, *arc = nullptr;
        ASSERT_EQ(CurveFilletCurves(a.get(), 0, b.get(), 0, 1, k.pickA, k.pickB, &newA, &newB, &arc),
                  CURVE_FILLET_DONE);
        GeoPt2 centre;
        double r = 0;
        ASSERT_TRUE(arc && CrvArcData(arc, &centre, &r, nullptr, nullptr, nullptr));
        EXPECT_NEAR(centre.x, k.centre.x, 1e-9) << k.pickA.x << "," << k.pickB.y;
        EXPECT_NEAR(centre.y, k.centre.y, 1e-9) << k.pickA.x << "," << k.pickB.y;
        // The kept parts hold the picks.
        GeoPt2 s, e;
        ASSERT_TRUE(newA && CrvStartPoint(newA, &s) && CrvEndPoint(newA, &e));
        EXPECT_TRUE(std::min(s.x, e.x) <= k.pickA.x && k.pickA.x <= std::max(s.x, e.x));
        ASSERT_TRUE(newB && CrvStartPoint(newB, &s) && CrvEndPoint(newB, &e));
        EXPECT_TRUE(std::min(s.y, e.y) <= k.pickB.y && k.pickB.y <= std::max(s.y, e.y));
        for (GeoCurve* c : {newA, newB, arc})
            CrvFree(c);
    }
}

// The lower half of the unit circle, cut from the circle by a trim: its parameters run
// from 1 to 2, where the circle's parameter comes round to 0.
CurvePtr LowerHalfCutFromACircle()
{
    CurvePtr circle = Circle(0, 0, 1), cut = Line(-2, 0, 2, 0);
    GeoCurve *kept = nullptr, *kept2 = nullptr;
    EXPECT_EQ(CurveTrimExtend(circle.get(), cut.get(), CPt2(0, 1), &kept, &kept2), CURVE_EDIT_DONE);
    EXPECT_EQ(kept2, nullptr);
    EXPECT_DOUBLE_EQ(kept->start.t, 1);
    EXPECT_DOUBLE_EQ(kept->end.t, 2);
    return Own(kept);
}

CurvePtr UpperHalf()
{
    return Arc(0, 0, 1, 0, M_PI, 1);
}

// Round the circle, a boundary hit outside the arc lies forwards from its end or backwards
// from its start: the nearer way moves that end, whatever the arc's parameters.
TEST(CurveEdit, ExtendingAnArcMovesTheEndNearerTheHitRoundItsCircle)
{
    const double c30 = std::sqrt(3.0) / 2;
    const std::vector<EditCase> cases = {
        {"lower half, 30 degrees past its end", LowerHalfCutFromACircle, [] { return Line(-2, 0.5, 2, 0.5); },
         {0.95, 0.5}, CURVE_EDIT_DONE, {A(-1, 0, c30, 0.5, 0, -1)}},
        {"upper half, 30 degrees before its start", UpperHalf, [] { return Line(-2, -0.5, 2, -0.5); },
         {0.95, -0.5}, CURVE_EDIT_DONE, {A(c30, -0.5, -1, 0, 0, 1)}},
    };
    for (const EditCase& c : cases) {
        CurvePtr curve = c.curve(), boundary = c.boundary();
        GeoCurve* out = nullptr;
        EXPECT_EQ(CurveExtendToBoundary(curve.get(), boundary.get(), c.pick, &out, CURVE_END_EITHER), c.code)
            << c.name;
        ExpectCurves(out ? std::vector<GeoCurve*>{out} : std::vector<GeoCurve*>{}, c.result, c.name);
        if (out) {
            EXPECT_NEAR(CrvLength(out), 7 * M_PI / 6, 1e-9) << c.name;
        }
        CrvFree(out);
    }
}

// The tangent point of a fillet may lie on an arc's circle beyond either end: the nearer
// way round says whether it lies past the end or before the start, and the arc reaches it
// when that is the end it keeps moving.
TEST(CurveEdit, FilletReachesRoundAnArcsCircle)
{
    const double x = 0.923076923, y = 0.384615385, length = M_PI + std::atan2(y, x);
    struct FilletCase {
        const char* name;
        std::function<CurvePtr()> arc;
        std::function<CurvePtr()> line;
        double radius;
        int code;
        Want a;
    };
    const std::vector<FilletCase> cases = {
        {"lower half: its end moves on past the circle's zero", LowerHalfCutFromACircle,
         [] { return Line(1.2, 0.8, 3, 0.8); }, 0.3, CURVE_FILLET_DONE, A(-1, 0, x, y, 0, -1)},
        {"upper half: its start moves back past the circle's zero", UpperHalf,
         [] { return Line(1.2, -0.8, 3, -0.8); }, 0.3, CURVE_FILLET_DONE, A(x, -y, -1, 0, 0, 1)},
        {"lower half: the part it would keep starts past its end", LowerHalfCutFromACircle,
         [] { return Line(0.9, 0.8, 3, 0.8); }, 0.1, CURVE_FILLET_OUTSIDE, {}},
    };
    for (const FilletCase& c : cases) {
        CurvePtr a = c.arc(), b = c.line();
        GeoCurve *newA = nullptr, *newB = nullptr, *arc = nullptr;
        EXPECT_EQ(CurveFilletCurves(a.get(), 0, b.get(), 0, c.radius, CPt2(0.9, 0.3), CPt2(1.5, 0.8), &newA, &newB, &arc),
                  c.code)
            << c.name;
        if (c.code == CURVE_FILLET_DONE) {
            ExpectCurve(newA, c.a, c.name);
            if (newA) {
                EXPECT_NEAR(CrvLength(newA), length, 1e-6) << c.name;
            }
            ASSERT_NE(arc, nullptr) << c.name;
            GeoPt2 s;
            CrvStartPoint(arc, &s);
            EXPECT_NEAR(std::hypot(s.x - x, std::fabs(s.y) - y), 0, 1e-6) << c.name;
        }
        for (GeoCurve* k : {newA, newB, arc})
            CrvFree(k);
    }
}

TEST(CurveEdit, FilletLeavesACircleWhole)
{
    CurvePtr circle = Circle(0, 0, 5), line = Line(-10, 6, 10, 6);
    GeoCurve *newA = nullptr, *newB = nullptr, *arc = nullptr;
    ASSERT_EQ(CurveFilletCurves(circle.get(), 1, line.get(), 0, 1, CPt2(0, 5), CPt2(0, 6), &newA, &newB, &arc),
              CURVE_FILLET_DONE);
    EXPECT_EQ(newA, nullptr);
    EXPECT_NE(newB, nullptr);
    ASSERT_NE(arc, nullptr);
    CrvFree(newB);
    CrvFree(arc);
}

TEST(CurveEdit, OffsetSides)
{
    struct SideCase {
        const char* name;
        std::function<CurvePtr()> curve;
        CPt2 point;
        int side;
    };
    const auto east = [] { return Line(0, 0, 10, 0); };
    const std::vector<SideCase> cases = {
        {"left of a line running in +X", east, {5, 1}, -1},
        {"right of it", east, {5, -1}, 1},
        {"on its carrier, ahead", east, {20, 0}, 7},
        {"on its carrier, behind", east, {-3, 0}, 7},
        {"outside a counter-clockwise circle", [] { return Circle(0, 0, 5); }, {10, 0}, 1},
        {"inside it", [] { return Circle(0, 0, 5); }, {1, 0}, -1},
        {"on it", [] { return Circle(0, 0, 5); }, {0, 5}, 7},
        {"outside a clockwise arc", [] { return Arc(0, 0, 5, 0, 1, -1); }, {10, 0}, -1},
        {"left of the second segment of a polyline",
         [] {
             const GeoPt2 pts[3] = {{0, 0}, {10, 0}, {10, 10}};
             return Own(CrvNewPlinePts(pts, 3));
         },
         {9, 5}, -1},
    };
    for (const SideCase& c : cases) {
        CurvePtr curve = c.curve();
        EXPECT_EQ(CurveOffsetSide(c.point, curve.get(), 7), c.side) << c.name;
    }
}

// The side picked by a point and the kernel offset at that side agree: the offset lies on
// the point's side, for both sides of a line and of a circle.
TEST(CurveEdit, OffsetsToBothSides)
{
    struct OffsetCase {
        std::function<CurvePtr()> curve;
        CPt2 point;
        Want result;
    };
    const std::vector<OffsetCase> cases = {
        {[] { return Line(0, 0, 10, 0); }, {5, 3}, L(0, 0.5, 10, 0.5)},
        {[] { return Line(0, 0, 10, 0); }, {5, -3}, L(0, -0.5, 10, -0.5)},
        {[] { return Circle(0, 0, 5); }, {9, 0}, A(5.5, 0, 5.5, 0, -5.5, 0)},
        {[] { return Circle(0, 0, 5); }, {1, 0}, A(4.5, 0, 4.5, 0, -4.5, 0)},
    };
    for (const OffsetCase& c : cases) {
        CurvePtr curve = c.curve();
        GeoList* list = LstCreate();
        const int side = CurveOffsetSide(c.point, curve.get(), 1);
        ASSERT_EQ(CrvOffset(curve.get(), side * 0.5, list), 1);
        ExpectCurve(static_cast<GeoCurve*>(LstFirstData(list)), c.result, "offset");
        LstDestroyWith(list, CrvFreeItem);
    }
}

TEST(CurveEdit, JoinThroughTheClosingPoint)
{
    // Two pieces of a closed polyline square: b runs up to the closing point, a on from it.
    const GeoPt2 sq[5] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    CurvePtr square = Own(CrvNewPlinePts(sq, 5));
    GeoCurve* b = CrvCopy(square.get());
    GeoCurve* a = CrvCopy(square.get());
    CrvSetRange(b, 2.5, 4);
    CrvSetRange(a, 0, 0.5);
    GeoCurve* joined = CurveJoin(a, b);
    ASSERT_NE(joined, nullptr);
    GeoPt2 s, e;
    CrvStartPoint(joined, &s);
    CrvEndPoint(joined, &e);
    EXPECT_NEAR(s.x, 2, 1e-9);
    EXPECT_NEAR(s.y, 4, 1e-9);
    EXPECT_NEAR(e.x, 2, 1e-9);
    EXPECT_NEAR(e.y, 0, 1e-9);
    EXPECT_NEAR(CrvLength(joined), 2 + 4 + 2, 1e-9);
    CrvFree(joined);
    EXPECT_EQ(CurveJoin(nullptr, CrvCopy(square.get())), nullptr);
}

TEST(CurveEdit, IntersectionHelpers)
{
    CurvePtr line = Line(0, 0, 10, 0);
    GeoIsx at{}, inside{};
    at.param1.t = 1;
    inside.param1.t = 0.4;
    EXPECT_EQ(CurveIsxAtEnd(line.get(), &at), 1);
    EXPECT_EQ(CurveIsxAtEnd(line.get(), &inside), 0);
    EXPECT_LT(CurveIsxCompare(&inside, &at), 0);
    EXPECT_GT(CurveIsxCompare(&at, &inside), 0);
    EXPECT_EQ(CurveIsxCompare(&at, &at), 0);
}

}  // namespace
