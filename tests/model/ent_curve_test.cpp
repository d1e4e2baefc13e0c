// Curve entities: snaps, hit tests, box selection, transforms, kernel factories, Query
// texts, clipboard records and duplicate tests.
#include "model/ent_curve.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"
#include "model/ent_helpers.h"
#include "model/ent_pline.h"
#include "model/pick_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<CArc> QuarterArc(double r = 1)  // (r, 0) to (0, r), counter-clockwise
{
    const GeoPt2 c{0, 0};
    return std::make_unique<CArc>(CrvNewArc(&c, r, 0, kPi / 2, 1));
}

CPt2 Polar(double r, double degrees)
{
    return CPt2(r * std::cos(degrees * kPi / 180), r * std::sin(degrees * kPi / 180));
}

void ExpectPt(const CPt2& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

double ReadDouble(const unsigned char* p)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

int ReadI32(const unsigned char* p)
{
    return int(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
}  // namespace

TEST(CurveSnaps, EndPointTiesGoToTheEnd)
{
    CLine line(0, 0, 2, 0);
    CPt2 out;
    ASSERT_TRUE(line.SnapEndPoint(CPt2(1, 5), out));
    ExpectPt(out, 2, 0);
    ASSERT_TRUE(line.SnapEndPoint(CPt2(0.9, 0), out));
    ExpectPt(out, 0, 0);
    ASSERT_TRUE(line.SnapMidPoint(CPt2(), out));
    ExpectPt(out, 1, 0);
}

TEST(CurveSnaps, QuadrantFollowsThePickDirectionAndIgnoresTheSweep)
{
    const auto arc = QuarterArc(2);
    struct Case {
        double pickDegrees;
        double x, y;
    } cases[] = {{44, 2, 0}, {46, 0, 2}, {350, 2, 0}, {181, -2, 0}, {260, 0, -2}};
    for (const Case& c : cases) {
        CPt2 out;
        ASSERT_TRUE(arc->SnapQuadrant(Polar(5, c.pickDegrees), out));
        ExpectPt(out, c.x, c.y);
    }
}

TEST(CurveSnaps, TangentFromTwoRadiiIsSixtyDegreesOffOnThePicksSide)
{
    const auto arc = QuarterArc(1);
    CPt2 out;
    ASSERT_TRUE(arc->SnapTangent(CPt2(0.5, 1), CPt2(2, 0), out));
    ExpectPt(out, 0.5, std::sqrt(3) / 2);
    ASSERT_TRUE(arc->SnapTangent(CPt2(0.5, -1), CPt2(2, 0), out));
    ExpectPt(out, 0.5, -std::sqrt(3) / 2);
    EXPECT_FALSE(arc->SnapTangent(CPt2(0.5, 1), CPt2(0.5, 0), out));  // from inside
    EXPECT_FALSE(arc->SnapTangent(CPt2(0, 0), CPt2(2, 0), out));      // pick on the centre
}

TEST(CurveSnaps, ACircleHasNoEndsButCentreQuadrantNearPerpendicularAndTangent)
{
    CCircle circle(CPt2(1, 1), 1);
    CPt2 out;
    EXPECT_FALSE(circle.SnapEndPoint(CPt2(2, 1), out));
    EXPECT_FALSE(circle.SnapMidPoint(CPt2(2, 1), out));
    EXPECT_FALSE(circle.GetStartPoint(out));
    EXPECT_FALSE(circle.GetEndPoint(out));
    ASSERT_TRUE(circle.SnapCenter(CPt2(5, 5), out));
    ExpectPt(out, 1, 1);
    ASSERT_TRUE(circle.SnapQuadrant(CPt2(1, 7), out));
    ExpectPt(out, 1, 2);
    ASSERT_TRUE(circle.SnapNear(CPt2(4, 1), out));
    ExpectPt(out, 2, 1);
    ASSERT_TRUE(circle.SnapPerpendicular(CPt2(-3, 1), CPt2(4, 1), out));  // the side towards the pick
    ExpectPt(out, 0, 1);
    ASSERT_TRUE(circle.SnapTangent(CPt2(1.5, 3), CPt2(3, 1), out));
    ExpectPt(out, 1.5, 1 + std::sqrt(3) / 2);
    circle.SetReferencePoint(CPt2(2, 1));
    ASSERT_TRUE(circle.SnapMidPoint(CPt2(), out));
    ExpectPt(out, 0, 1);
    ASSERT_TRUE(circle.SnapEndPoint(CPt2(), out));
    ExpectPt(out, 2, 1);
}

TEST(CurveSnaps, NearestPointOfALineIsTheFootOnItsCarrier)
{
    CLine line(0, 0, 2, 0);
    CPt2 out;
    ASSERT_TRUE(line.SnapNear(CPt2(5, 3), out));
    ExpectPt(out, 5, 0);
    ASSERT_TRUE(line.SnapPerpendicular(CPt2(), CPt2(1, -4), out));
    ExpectPt(out, 1, 0);
}

TEST(CurveHitTest, TheDistanceArgumentIsTheLimitAndBecomesTheDistance)
{
    CLine line(0, 0, 2, 0);
    double dist = 0.5;
    EXPECT_TRUE(line.HitTest(CPt2(1, 0.3), &dist));
    EXPECT_NEAR(dist, 0.3, 1e-12);
    dist = 0.2;
    EXPECT_FALSE(line.HitTest(CPt2(1, 0.3), &dist));
    EXPECT_EQ(dist, 0.2);
    const auto arc = QuarterArc(1);
    dist = 0.5;
    EXPECT_TRUE(arc->HitTest(CPt2(1, -0.3), &dist));  // beyond the start: its end point counts
    EXPECT_NEAR(dist, 0.3, 1e-9);
}

TEST(CurveInRegion, EdgeTouchIsDecidedByIntersectionUnlessInsideOnly)
{
    CLine line(1, 1, 2, 1);
    struct Case {
        CPt2 c1, c2;
        int crossing;  // the answer of an ordinary region
        int inside;    // of an inside-only region
    } cases[] = {
        {CPt2(0, 0), CPt2(3, 3), 1, 1},          // strictly inside
        {CPt2(1, 0), CPt2(3, 3), 1, 0},          // the start touches the left edge
        {CPt2(1.5, 0), CPt2(3, 3), 1, 0},        // crosses
        {CPt2(2.5, 0), CPt2(3, 3), 0, 0},        // apart
        {CPt2(0, 1.5), CPt2(3, 3), 0, 0},        // above
    };
    for (const Case& c : cases) {
        CPickRegion region(nullptr, c.c1, c.c2);
        EXPECT_EQ(line.IsInRegion(&region), c.crossing) << c.c1.x << "," << c.c1.y;
        region.insideOnly = 1;
        EXPECT_EQ(line.IsInRegion(&region), c.inside) << c.c1.x << "," << c.c1.y;
    }
    // A region round a point whose box holds the circle's box but misses the circle.
    CCircle circle(CPt2(0, 0), 1);
    CPickRegion corner(nullptr, CPt2(0.8, 0.8), CPt2(1, 1));
    EXPECT_EQ(circle.IsInRegion(&corner), 0);
}

TEST(CurveTransforms, RotationBelowTheZeroToleranceIsSkipped)
{
    CLine line(1, 0, 2, 0);
    line.Rotate(CPt2(0, 0), 1e-7);
    CPt2 s;
    line.GetStartPoint(s);
    EXPECT_EQ(s.y, 0.0);
    line.Rotate(CPt2(0, 0), kPi / 2);
    line.GetStartPoint(s);
    ExpectPt(s, 0, 1);
}

TEST(CurveTransforms, ArcScaleKeepsStartAngleAndSweep)
{
    const GeoPt2 c{1, 1};
    CArc arc(CrvNewArc(&c, 2, kPi / 4, kPi / 3, -1));
    ASSERT_TRUE(arc.Scale(CPt2(1, 1), 2));
    GeoPt2 centre;
    double r = 0, start = 0, sweep = 0;
    int dir = 0;
    ASSERT_TRUE(CrvArcData(arc.GetCurve(), &centre, &r, &start, &sweep, &dir));
    EXPECT_NEAR(r, 4, 1e-9);
    EXPECT_NEAR(start, kPi / 4, 1e-9);
    EXPECT_NEAR(sweep, kPi / 3, 1e-9);
    EXPECT_EQ(dir, -1);
    CCircle circle(CPt2(1, 0), 1);
    ASSERT_TRUE(circle.Scale(CPt2(0, 0), 3));
    double cr = 0;
    CPt2 cc;
    circle.GetRadius(&cr);
    circle.GetCenter(cc);
    EXPECT_NEAR(cr, 3, 1e-9);
    ExpectPt(cc, 3, 0);
    EXPECT_TRUE(CrvIsFullCircle(circle.GetCurve()));
}

TEST(CurveTransforms, MirrorInALineOfTwoEqualPointsChangesNothing)
{
    CLine line(1, 1, 2, 3);
    const CPt2 same[2] = {CPt2(5, 5), CPt2(5, 5)};
    EXPECT_EQ(line.Mirror(same), 0);
    CPt2 s;
    line.GetStartPoint(s);
    ExpectPt(s, 1, 1);
    const CPt2 axis[2] = {CPt2(0, 0), CPt2(0, 1)};
    EXPECT_EQ(line.Mirror(axis), 1);
    line.GetStartPoint(s);
    ExpectPt(s, -1, 1);
}

TEST(CurveFactory, KernelCurvesBecomeTheirEntitiesWithTheAttributes)
{
    CLine model(0, 0, 1, 0);
    model.SetColor(4);
    model.SetFlags(DB_FLAG_TOOLPATH, 1);
    const GeoPt2 c{0, 0}, a{0, 0}, b{1, 0};
    struct Case {
        GeoCurve* curve;
        int curveType;  // -1: a polyline
    } cases[] = {
        {CrvNewLine(&a, &b), CURVE_LINE},
        {CrvNewArc(&c, 1, 0, 1, 1), CURVE_ARC},
        {CrvNewCircle(&c, 1), CURVE_CIRCLE},
        {CrvNewArc(&c, 1, 0.5, 2 * kPi, 1), CURVE_CIRCLE},  // a closed arc
    };
    for (const Case& k : cases) {
        std::unique_ptr<CDBEntity> e(model.CreateFromKernel(k.curve));
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CCurve)));
        EXPECT_EQ(static_cast<CCurve*>(e.get())->GetCurveType(), k.curveType);
        EXPECT_EQ(e->GetStoredColor(), 4);
        EXPECT_TRUE(e->TestFlags(DB_FLAG_TOOLPATH));
    }
    const GeoPt2 pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    std::unique_ptr<CDBEntity> pline(model.CreateFromKernel(CrvNewPlinePts(pts, 3)));
    ASSERT_NE(pline, nullptr);
    EXPECT_EQ(pline->GetType(), DB_ITEM_PLINE);
    EXPECT_EQ(pline->GetStoredColor(), 4);

    GeoCurve* corner = CrvNew();
    corner->type = CRV_CORNER;
    EXPECT_EQ(model.CreateFromKernel(corner), nullptr);
    corner->type = CRV_LINE;
    CrvFree(corner);
}

TEST(CurveClone, DeepCopiesOfTheirOwnClass)
{
    CCircle circle(CPt2(2, 3), 4);
    circle.SetReferencePoint(CPt2(6, 3));
    std::unique_ptr<CDBEntity> copy(circle.Clone(nullptr));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CCircle)));
    auto* c = static_cast<CCircle*>(copy.get());
    EXPECT_NE(c->GetCurve(), circle.GetCurve());
    CPt2 ref;
    EXPECT_FALSE(c->GetStartPoint(ref));  // the reference point stays behind
    CLine line(0, 0, 1, 1);
    std::unique_ptr<CDBEntity> lineCopy(line.Clone(nullptr));
    ASSERT_TRUE(lineCopy->IsKindOf(RUNTIME_CLASS(CLine)));
    line.Move(CPt2(5, 0));
    CPt2 s;
    static_cast<CLine*>(lineCopy.get())->GetStartPoint(s);
    ExpectPt(s, 0, 0);
}

TEST(CurveInfo, QueryTextsCarryTheMeasures)
{
    std::string text;
    CLine line(0, 0, 3, 4);
    ASSERT_TRUE(line.GetInfoText(0, text));
    EXPECT_EQ(text.rfind("Type:\tLINE\nStart:\t(0", 0), 0u) << text;
    EXPECT_NE(text.find("Length:\t5"), std::string::npos) << text;
    EXPECT_FALSE(line.GetInfoText(2, text));
    CCircle circle(CPt2(1, 2), 1);
    ASSERT_TRUE(circle.GetInfoText(1, text));
    EXPECT_EQ(text.rfind("Type:\tCIRCLE\nCenter:\t(1", 0), 0u) << text;
    EXPECT_NE(text.find("Length:\t6.28"), std::string::npos) << text;
    const auto arc = QuarterArc(2);
    ASSERT_TRUE(arc->GetInfoText(0, text));
    EXPECT_NE(text.find("Radius:\t2"), std::string::npos) << text;
    EXPECT_NE(text.find("Length:\t3.14"), std::string::npos) << text;
}

TEST(CurveClip, TypeBlocksOfLinesArcsAndCircles)
{
    CLine line(1, 2, 3, 4);
    ASSERT_EQ(line.WriteClipRecord(nullptr), 80);
    std::vector<unsigned char> buf(80, 0xEE);
    ASSERT_EQ(line.WriteClipRecord(buf.data()), 80);
    EXPECT_EQ(buf[40], 1);
    EXPECT_EQ(ReadI32(&buf[44]), 40);
    EXPECT_EQ(ReadDouble(&buf[48]), 1.0);
    EXPECT_EQ(ReadDouble(&buf[72]), 4.0);

    const GeoPt2 c{1, 1};
    CArc arc(CrvNewArc(&c, 2, 0.5, 1.0, -1));
    ASSERT_EQ(arc.WriteClipRecord(nullptr), 92);
    buf.assign(92, 0xEE);
    arc.WriteClipRecord(buf.data());
    EXPECT_EQ(buf[40], 2);
    EXPECT_EQ(ReadI32(&buf[44]), 52);
    EXPECT_NEAR(ReadDouble(&buf[64]), 2, 1e-12);
    EXPECT_NEAR(ReadDouble(&buf[72]), 0.5, 1e-12);
    EXPECT_NEAR(ReadDouble(&buf[80]), 1.0, 1e-12);
    EXPECT_EQ(ReadI32(&buf[88]), -1);

    CCircle circle(CPt2(5, 6), 7);
    ASSERT_EQ(circle.WriteClipRecord(nullptr), 72);
    buf.assign(72, 0xEE);
    circle.WriteClipRecord(buf.data());
    EXPECT_EQ(buf[40], 3);
    EXPECT_EQ(ReadI32(&buf[44]), 32);
    EXPECT_EQ(ReadDouble(&buf[64]), 7.0);
    CCurve plain;
    EXPECT_EQ(plain.WriteClipRecord(nullptr), 40);
}

TEST(CurveDuplicates, EndsInEitherOrderMidPointsAndCircles)
{
    CLine a(0, 0, 1, 1), reversed(1, 1, 0, 0), other(0, 0, 1, 2);
    EXPECT_TRUE(a.IsDuplicateOf(&reversed));
    EXPECT_FALSE(a.IsDuplicateOf(&other));
    const GeoPt2 o{0, 0}, below{0, 0};
    CArc ccw(CrvNewArc(&o, 1, 0, kPi, 1));
    CArc cw(CrvNewArc(&below, 1, 0, kPi, -1));  // the same ends, the other half circle
    EXPECT_FALSE(ccw.IsDuplicateOf(&cw));
    CArc same(CrvNewArc(&o, 1, 0, kPi, 1));
    EXPECT_TRUE(ccw.IsDuplicateOf(&same));
    CCircle c1(CPt2(1, 1), 2), c2(CPt2(1, 1), 2), c3(CPt2(1, 1), 2.5);
    EXPECT_TRUE(c1.IsDuplicateOf(&c2));
    EXPECT_FALSE(c1.IsDuplicateOf(&c3));
    EXPECT_FALSE(c1.IsDuplicateOf(&a));
}

TEST(CurveHelpers, BoxDistancesAndCentres)
{
    const GeoBox box{0, 0, 2, 1};
    EXPECT_EQ(BoxPointDistance(CPt2(1, 0.5), box), 0);
    EXPECT_EQ(BoxPointDistance(CPt2(1, 3), box), 2);
    EXPECT_NEAR(BoxPointDistance(CPt2(5, 5), box), 5, 1e-12);
    EXPECT_TRUE(BoxContainsPoint(CPt2(2, 1), box));
    EXPECT_FALSE(BoxContainsPoint(CPt2(2.0001, 1), box));
    CPt2 c;
    BoxCenter(box, c);
    ExpectPt(c, 1, 0.5);
}
