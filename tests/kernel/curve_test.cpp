// The curve record: constructors, their failures and the dispatch on the type code.
#include "kernel/geo_bulge.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
// kB and kC lie on the unit circle about kO, a quarter turn apart, and kA is 5 away from it; the
// expected radii and lengths rest on this.
const GeoPt2 kO = {0, 0}, kA = {3, 4}, kB = {1, 0}, kC = {0, 1};
const GeoPt2 kSquare[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};

// Builds the closed square that several cases start from. The caller owns the result. If
// CrvStartPline gives null, the adds just refuse it.
GeoCurve* SquarePline()
{
    GeoCurve* c = CrvStartPline(&kSquare[0]);
    for (int i = 1; i < 4; ++i)
        CrvPlineAddPoint(c, &kSquare[i]);
    return CrvPlineClose(c);
}

struct Ctor {
    const char* name;
    std::function<GeoCurve*()> make;
};

// Built once and kept. A constructor added here is also run through the memory failure test below.
// Each make returns one curve that the caller frees.
const std::vector<Ctor>& Constructors()
{
    static const std::vector<Ctor> all = {
        {"line", [] { return CrvNewLine(&kO, &kA); }},
        {"arc", [] { return CrvNewArc(&kO, 2, 0.5, 1.5, 1); }},
        {"arc bulge", [] { return CrvNewArcBulge(&kB, &kC, 0.4); }},
        {"arc 3pt", [] { return CrvNewArc3Pt(&kB, &kA, &kC); }},
        {"circle", [] { return CrvNewCircle(&kA, 2); }},
        {"circle through", [] { return CrvNewCircleThrough(&kO, &kA); }},
        {"arc cse", [] { return CrvNewArcCSE(&kO, &kB, &kC, 1); }},
        {"pline", [] { return CrvNewPline(5, 3); }},
        {"pline pts", [] { return CrvNewPlinePts(kSquare, 4); }},
        {"pline at", [] { return CrvNewPlineAt(&kA, 4); }},
        {"start pline", [] { return SquarePline(); }},
        {"copy", [] {
             GeoCurve* src = SquarePline();
             // The source is built inside the lambda, so its allocations can fail too; it is freed
             // on both paths, leaving the copy as the only live curve.
             GeoCurve* c = src ? CrvCopy(src) : nullptr;
             CrvFree(src);
             return c;
         }},
        {"segment", [] {
             GeoCurve* src = SquarePline();
             GeoCurve* c = src ? CrvPlineSegment(src, 2) : nullptr;
             CrvFree(src);
             return c;
         }},
    };
    return all;
}

}  // namespace

TEST(Curve, ConstructorsSetRangeSpansAndBox)
{
    struct Case {
        GeoCurve* c;
        int type;
        double t0;
        int s0;
        double t1;
        int s1;
        GeoBox box;
        double length;
    };
    const double r = 2;
    // Spans differ by type. A line goes from 1 to 2, an arc has 0 up to t = 1 and 1 beyond, and a
    // polyline ends on its last segment, so a lone vertex has -1. A sweep 1e-7 short of a full
    // turn counts as a circle, as does an arc whose start and end are the same point. The bulge is
    // the tangent of a quarter of the sweep: tan(kPi / 8) makes a quarter circle.
    const Case cases[] = {
        {CrvNewLine(&kO, &kA), CRV_LINE, 0, 1, 1, 2, {0, 0, 3, 4}, 5},
        {CrvNewCircle(&kO, r), CRV_ARC, 0, 0, 2, 1, {-2, -2, 2, 2}, 4 * kPi},
        {CrvNewArc(&kO, 1, 0, 2 * kPi - 1e-7, 1), CRV_ARC, 0, 0, 2, 1, {-1, -1, 1, 1}, 2 * kPi},
        {CrvNewArc(&kO, 1, 0, kPi / 2, 1), CRV_ARC, 0, 0, 1, 0, {0, 0, 1, 1}, kPi / 2},
        {CrvNewArcBulge(&kB, &kC, std::tan(kPi / 8)), CRV_ARC, 0, 0, 1, 0, {0, 0, 1, 1}, kPi / 2},
        {CrvNewArcCSE(&kO, &kB, &kB, 1), CRV_ARC, 0, 0, 2, 1, {-1, -1, 1, 1}, 2 * kPi},
        {CrvNewPlinePts(kSquare, 4), CRV_PLINE, 0, 0, 3, 2, {0, 0, 2, 2}, 6},
        {SquarePline(), CRV_PLINE, 0, 0, 4, 3, {0, 0, 2, 2}, 8},
        {CrvStartPline(&kA), CRV_PLINE, 0, 0, 0, -1, {3, 4, 3, 4}, 0},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k++);
        ASSERT_NE(c.c, nullptr);
        EXPECT_EQ(c.c->type, c.type);
        EXPECT_EQ(c.c->start.t, c.t0);
        EXPECT_EQ(c.c->start.span, c.s0);
        EXPECT_EQ(c.c->end.t, c.t1);
        EXPECT_EQ(c.c->end.span, c.s1);
        EXPECT_NEAR(c.c->box.xmin, c.box.xmin, 1e-12);
        EXPECT_NEAR(c.c->box.ymin, c.box.ymin, 1e-12);
        EXPECT_NEAR(c.c->box.xmax, c.box.xmax, 1e-12);
        EXPECT_NEAR(c.c->box.ymax, c.box.ymax, 1e-12);
        EXPECT_NEAR(CrvLength(c.c), c.length, 1e-12);
        CrvFree(c.c);
    }
    GeoCurve* circle = CrvNewCircle(&kO, 2);
    const GeoArc* a = CrvArc(circle);
    // A circle is kept as its upper half: a bulge of 1 is the tangent of a quarter of kPi, running
    // from (2, 0) to (-2, 0), and the lower half is the complement up to t = 2.
    EXPECT_PT_NEAR(ArcP0(a->seg), (GeoPt2{2, 0}), 0);
    EXPECT_PT_NEAR(ArcP1(a->seg), (GeoPt2{-2, 0}), 0);
    EXPECT_EQ(a->seg[ARC_B], 1);
    EXPECT_EQ(CrvIsClosed(circle), 1);
    EXPECT_EQ(CrvIsFullCircle(circle), 1);
    CrvFree(circle);
}

TEST(Curve, BadInputGivesTheFailureResults)
{
    const GeoPt2 far = {0, 1.1};
    EXPECT_EQ(CrvNewArcCSE(&kO, &kB, &far, 1), nullptr) << "radii 1 and 1.1";
    // Three collinear points: an arc record with bulge 0.
    const GeoPt2 mid = {1.5, 2};
    GeoCurve* flat = CrvNewArc3Pt(&kO, &mid, &kA);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(CrvArc(flat)->seg[ARC_B], 0);
    double radius = 0;
    CrvArcRadius(flat, &radius);
    EXPECT_EQ(radius, -1);
    GeoPt2 c;
    EXPECT_EQ(CrvArcCenter(flat, &c), 0);
    CrvFree(flat);
    // A radius within the point tolerance: a degenerate circle at the centre.
    GeoCurve* dot = CrvNewCircle(&kA, 0.9e-5);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(CrvArc(dot)->degenerate, 1);
    CrvArcRadius(dot, &radius);
    EXPECT_EQ(radius, 0);
    // Set to 7 so that the 0 checked below must have been written by the call.
    int dir = 7;
    CrvArcDirection(dot, &dir);
    EXPECT_EQ(dir, 0);
    CrvFree(dot);

    // Non-finite numbers are refused, never stored.
    const double bad[] = {NAN, INFINITY, -INFINITY};
    for (double b : bad) {
        // p is bad in x and q in y, so both coordinates are tried.
        const GeoPt2 p = {b, 1}, q = {1, b};
        EXPECT_EQ(CrvNewLine(&p, &kA), nullptr);
        EXPECT_EQ(CrvNewLine(&kA, &q), nullptr);
        EXPECT_EQ(CrvNewArc(&kO, b, 0, 1, 1), nullptr);
        EXPECT_EQ(CrvNewArc(&kO, 1, b, 1, 1), nullptr);
        EXPECT_EQ(CrvNewArc(&kO, 1, 0, b, 1), nullptr);
        EXPECT_EQ(CrvNewArcBulge(&kO, &kA, b), nullptr);
        EXPECT_EQ(CrvNewArc3Pt(&kO, &p, &kA), nullptr);
        EXPECT_EQ(CrvNewCircle(&p, 1), nullptr);
        EXPECT_EQ(CrvNewCircle(&kO, b), nullptr);
        EXPECT_EQ(CrvNewCircleThrough(&kO, &q), nullptr);
        EXPECT_EQ(CrvNewArcCSE(&p, &kB, &kC, 1), nullptr);
        // The bad point comes after a good one, so looking at the first alone would not do.
        const GeoPt2 pts[2] = {{0, 0}, p};
        EXPECT_EQ(CrvNewPlinePts(pts, 2), nullptr);
        EXPECT_EQ(CrvStartPline(&q), nullptr);
        GeoCurve* pl = CrvStartPline(&kO);
        EXPECT_EQ(CrvPlineAddPoint(pl, &p), nullptr);
        EXPECT_EQ(CrvPlineAddArc3Pt(pl, &kA, &q), nullptr);
        EXPECT_EQ(CrvPlineAddSegment(pl, &kO, &kA, b, 0.01), nullptr);
        // The three refused adds must leave the start vertex alone in the polyline.
        EXPECT_EQ(PlineVertexTotal(CrvPline(pl)), 1);
        EXPECT_EQ(CrvTranslate(pl, &p), nullptr);
        EXPECT_EQ(CrvScale(pl, &kO, b), nullptr);
        EXPECT_EQ(CrvSetRange(pl, 0, b), nullptr);
        EXPECT_EQ(CrvSetEndT(pl, b), nullptr);
        CrvFree(pl);
    }
    EXPECT_EQ(CrvNewPlinePts(kSquare, 0), nullptr);
}

TEST(Curve, EveryConstructorFailsCleanlyWhenMemoryRunsOut)
{
    for (const Ctor& c : Constructors()) {
        SCOPED_TRACE(c.name);
        // make is run with allocations failing, and CrvFree releases what it does return. A count
        // below 1 would mean that no failure was ever tried.
        const int needed = ExpectCleanFailures(c.make, CrvFree);
        EXPECT_GE(needed, 1);
    }
}

TEST(Curve, UnknownTypesGetFailureResultsAndCornersAreDispatched)
{
    GeoCurve* c = CrvNewLine(&kO, &kA);
    // Fetched while the type is still right, to check later that the refused calls left the
    // geometry alone.
    GeoLine* line = CrvLine(c);
    c->type = 5;
    // The 7s are markers: a refused call must not write to its outputs, which the check of p.x
    // looks at below.
    GeoPt2 p = {7, 7}, pts[2];
    GeoParam prm = {0.5, 1};
    double d = 7;
    int dir = 7;
    EXPECT_EQ(CrvEvalDerivs(c, &prm, 1, pts), 0);
    EXPECT_EQ(CrvPointTangent(c, 0.5, &p, &p), 0);
    EXPECT_EQ(CrvStartPoint(c, &p), 0);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(CrvLength(c), 0);
    EXPECT_EQ(CrvIsClosed(c), 0);
    EXPECT_EQ(CrvProject(c, &kB, &prm, &p), 0);
    EXPECT_EQ(CrvDistanceWithin(c, &kB, 10, &prm, &d), 0);
    EXPECT_EQ(CrvArcRadius(c, &d), 0);
    EXPECT_EQ(CrvArcCenter(c, &p), 0);
    EXPECT_EQ(CrvArcDirection(c, &dir), 0);
    EXPECT_EQ(CrvArcStartAngle(c, &d), 0);
    EXPECT_EQ(CrvArcSweep(c, &d), 0);
    EXPECT_EQ(CrvArcData(c, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    double b;
    EXPECT_EQ(CrvGetSegment(c, &p, &p, &b), 0);
    EXPECT_EQ(CrvTranslate(c, &kB), nullptr);
    EXPECT_EQ(CrvRotate(c, &kO, 1), nullptr);
    EXPECT_EQ(CrvScale(c, &kO, 2), nullptr);
    EXPECT_EQ(CrvMirrorLine(c, &kO, &kA), nullptr);
    EXPECT_EQ(CrvReverse(c), nullptr);
    EXPECT_EQ(CrvCopy(c), nullptr);
    EXPECT_EQ(CrvPlineSegment(c, 0), nullptr);
    EXPECT_EQ(CrvPlineExplode(c, nullptr), nullptr);
    EXPECT_EQ(CrvPlineAddPoint(c, &kB), nullptr);
    EXPECT_EQ(line->x1, 3) << "geometry untouched";
    // A null curve is a failure too, never a crash.
    GeoCurve* none = nullptr;
    EXPECT_EQ(CrvEvalDerivs(none, &prm, 1, pts), 0);
    EXPECT_EQ(CrvEndPoint(none, &p), 0);
    EXPECT_EQ(CrvLength(none), 0);
    EXPECT_EQ(CrvIsClosed(none), 0);
    EXPECT_EQ(CrvProject(none, &kB, &prm, &p), 0);
    EXPECT_EQ(CrvDistanceWithin(none, &kB, 1, &prm, &d), 0);
    EXPECT_EQ(CrvArcData(none, &p, &d, &d, &d, &dir), 0);
    EXPECT_EQ(CrvGetSegment(none, &p, &p, &b), 0);
    EXPECT_EQ(CrvTranslate(none, &kB), nullptr);
    EXPECT_EQ(CrvSetRange(none, 0, 1), nullptr);
    EXPECT_EQ(CrvReverse(none), nullptr);
    EXPECT_EQ(CrvCopy(none), nullptr);
    EXPECT_EQ(CrvPlineAddPoint(none, &kB), nullptr);
    EXPECT_EQ(CrvPlineExplode(none, nullptr), nullptr);
    // The true type goes back before the free, since the record still holds a line.
    c->type = CRV_LINE;
    CrvFree(c);

    // A corner, built by hand (nothing in the system makes one).
    GeoCurve* k = CrvNew();
    // Allocated through MemAlloc because CrvFree will release it along with the record.
    GeoCorner* corner = static_cast<GeoCorner*>(MemAlloc(sizeof(GeoCorner)));
    *corner = GeoCorner{{1, 2}, {1, 0}, {0, 1}};
    k->type = CRV_CORNER;
    k->geom = corner;
    k->start = GeoParam{0, 0};
    k->end = GeoParam{1, 0};
    GeoPt2 tan;
    // The corner holds a point and two tangents: (1, 0) answers for t = 0 and (0, 1) for the end,
    // and in between there is no tangent, so 0.5 is refused.
    ASSERT_EQ(CrvPointTangent(k, 0, &p, &tan), 1);
    EXPECT_PT_NEAR(p, (GeoPt2{1, 2}), 0);
    EXPECT_PT_NEAR(tan, (GeoPt2{1, 0}), 0);
    ASSERT_EQ(CrvEndTangent(k, &tan), 1);
    EXPECT_PT_NEAR(tan, (GeoPt2{0, 1}), 0);
    EXPECT_EQ(CrvTangentAt(k, 0.5, &tan), 0);
    GeoPt2 out[3];
    prm = GeoParam{1, 0};
    ASSERT_EQ(CrvEvalDerivs(k, &prm, 2, out), 1);
    EXPECT_PT_NEAR(out[2], (GeoPt2{0, 0}), 0);
    EXPECT_EQ(CrvLength(k), 0);
    EXPECT_EQ(CrvCopy(k), nullptr) << "a corner is never copied";
    // The call reports success by returning the curve, yet the point stays where it was.
    EXPECT_EQ(CrvTranslate(k, &kB), k);
    EXPECT_PT_NEAR(corner->point, (GeoPt2{1, 2}), 0);
    const long before = MemTestLiveBlocks();
    CrvFree(k);
    // Two blocks go: the record and the corner it owns.
    EXPECT_EQ(MemTestLiveBlocks(), before - 2);
    CrvFree(nullptr);
}
