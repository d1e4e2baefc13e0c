// Operations on curve records: segments, ranges, reversal, queries and transforms.
#include "kernel/geo_bulge.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
const GeoPt2 kO = {0, 0};

GeoCurve* Pline(const std::vector<GeoPt2>& pts)
{
    return CrvNewPlinePts(pts.data(), static_cast<int>(pts.size()));
}

// The NaN start value remains if the kernel writes nothing, so a refused call cannot pass for a
// real point; End and At do the same.
GeoPt2 Start(const GeoCurve* c)
{
    GeoPt2 p = {NAN, NAN};
    CrvStartPoint(c, &p);
    return p;
}

GeoPt2 End(const GeoCurve* c)
{
    GeoPt2 p = {NAN, NAN};
    CrvEndPoint(c, &p);
    return p;
}

GeoPt2 At(const GeoCurve* c, double t)
{
    GeoPt2 p = {NAN, NAN};
    CrvPointTangent(c, t, &p, nullptr);
    return p;
}

// Moves the pieces from the list into a vector. LstDestroy drops the list but not the curves, so
// the caller owns them and must hand them to FreeAll.
std::vector<GeoCurve*> Explode(const GeoCurve* c)
{
    std::vector<GeoCurve*> out;
    GeoList* l = CrvPlineExplode(c, nullptr);
    for (GeoListNode* n = LstHead(l); n; n = LstTail(n))
        out.push_back(static_cast<GeoCurve*>(LstData(n)));
    LstDestroy(l);
    return out;
}

void FreeAll(const std::vector<GeoCurve*>& v)
{
    for (GeoCurve* c : v)
        CrvFree(c);
}

}  // namespace

TEST(CurveOps, SegmentsCoverExactlyTheUsedRange)
{
    GeoCurve* c = Pline({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // The whole part of a polyline's t picks the segment and the fraction the place on it. So 0.5
    // is (2, 0), half way along the first edge, and 2.25 is (3, 4), a quarter of the way from (4,
    // 4) to (0, 4).
    CrvSetRange(c, 0.5, 2.25);
    std::vector<GeoCurve*> segs = Explode(c);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0]->start.t, 0.5);
    EXPECT_EQ(segs[0]->end.t, 1);
    EXPECT_EQ(segs[1]->start.t, 0);
    EXPECT_EQ(segs[1]->end.t, 1);
    EXPECT_EQ(segs[2]->end.t, 0.25);
    EXPECT_EQ(segs[2]->end.span, 1) << "a line piece ending early carries span 1";
    EXPECT_PT_NEAR(Start(segs[0]), (GeoPt2{2, 0}), 0);
    EXPECT_PT_NEAR(End(segs[2]), (GeoPt2{3, 4}), 0);
    double total = 0;
    for (GeoCurve* s : segs)
        total += CrvLength(s);
    EXPECT_DOUBLE_EQ(total, CrvLength(c));
    // Four vertices make segments 0 to 2; an index on either side gives null.
    EXPECT_EQ(CrvPlineSegment(c, 3), nullptr);
    EXPECT_EQ(CrvPlineSegment(c, -1), nullptr);
    FreeAll(segs);

    // Arc segments become arc curves.
    GeoCurve* withArc = CrvStartPline(&kO);
    const GeoPt2 mid = {1, 1}, end = {2, 0};
    CrvPlineAddArc3Pt(withArc, &mid, &end);
    GeoCurve* arc = CrvPlineSegment(withArc, 0);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->type, CRV_ARC);
    EXPECT_PT_NEAR(At(arc, 0.5), mid, 1e-15);
    CrvFree(arc);
    CrvFree(withArc);
    CrvFree(c);
}

// Trimming or breaking exactly on a vertex must not leave a zero-length member.
TEST(CurveOps, RangeOnAVertexMakesNoEmptyPiece)
{
    GeoCurve* c = Pline({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 8}});
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // Undoes the previous pass, which left the start at vertex k - 2. At k = 3 a start still
        // at 1 would give two pieces where three are expected.
        CrvSetRange(c, 0, 4);
        ASSERT_NE(CrvSetEndT(c, k), nullptr);
        // An end on vertex k belongs to the segment that stops there: k = 2 gives span 1 and
        // pieces 0 and 1. With span 2 a third piece would run from t = 2 to 2.
        EXPECT_EQ(c->end.span, k - 1);
        std::vector<GeoCurve*> segs = Explode(c);
        ASSERT_EQ(static_cast<int>(segs.size()), k);
        // Each edge is 4 long, so a limit of 1 tells a whole edge from an empty piece.
        for (GeoCurve* s : segs)
            EXPECT_GT(CrvLength(s), 1.0);
        FreeAll(segs);
        ASSERT_NE(CrvSetRange(c, k - 1, 4), nullptr);
        // A start on a vertex belongs to the segment that begins there. At k = 3 the range is 2 to
        // 4, leaving segments 2 and 3, which is 5 - k.
        EXPECT_EQ(c->start.span, k - 1);
        segs = Explode(c);
        ASSERT_EQ(static_cast<int>(segs.size()), 5 - k);
        for (GeoCurve* s : segs)
            EXPECT_GT(CrvLength(s), 1.0);
        FreeAll(segs);
    }
    // Set through an explicit param with the truncating span, the last piece is still dropped.
    const GeoParam end = {2, 2};
    // The loop ends with the range 3 to 4, so the start must go back to 0 before the end is put at
    // 2.
    CrvSetStartT(c, 0);
    CrvSetEnd(c, &end);
    std::vector<GeoCurve*> segs = Explode(c);
    EXPECT_EQ(segs.size(), 2u);
    FreeAll(segs);
    // Spans for arcs follow the constructors: 0 up to t = 1, 1 beyond.
    GeoCurve* a = CrvNewCircle(&kO, 1);
    CrvSetEndT(a, 1);
    EXPECT_EQ(a->end.span, 0);
    CrvSetEndT(a, 1.5);
    EXPECT_EQ(a->end.span, 1);
    CrvFree(a);
    CrvFree(c);
}

TEST(CurveOps, SetRangeRefusesReversedRanges)
{
    const GeoPt2 e = {10, 0};
    GeoCurve* c = CrvNewLine(&kO, &e);
    ASSERT_NE(CrvSetRange(c, 0.4, 0.6), nullptr);
    EXPECT_EQ(CrvSetRange(c, 0.6, 0.4), nullptr);
    EXPECT_EQ(c->start.t, 0.4);
    EXPECT_EQ(c->end.t, 0.6);
    EXPECT_EQ(c->box.xmin, 4);
    EXPECT_EQ(c->box.xmax, 6);
    EXPECT_NEAR(CrvLength(c), 2, 1e-15);
    CrvFree(c);
}

TEST(CurveOps, IsClosedTable)
{
    const GeoPt2 e = {10, 0};
    struct Case {
        GeoCurve* c;
        double t0, t1;
        int closed;
    };
    // Closed means that the two ends of the used range meet, whatever the type. A line cut to one
    // point counts, a circle starting at 0.1 does not, a polyline gap of 0.5e-5 is bridged by the
    // tolerance, and a range stopping at 2.5 ends half way along the closing edge.
    const Case cases[] = {
        {CrvNewLine(&kO, &e), 0.3, 0.3, 1},
        {CrvNewLine(&kO, &e), 0, 1, 0},
        {CrvNewCircle(&kO, 1), 0, 2, 1},
        {CrvNewCircle(&kO, 1), 0.1, 2, 0},
        {CrvNewArc(&kO, 1, 0, 1, 1), 0, 1, 0},
        {Pline({{0, 0}, {1, 0}, {1, 1}, {0, 0.5e-5}}), 0, 3, 1},
        {Pline({{0, 0}, {1, 0}, {1, 1}, {0, 0}}), 0, 2.5, 0},
    };
    for (const Case& k : cases) {
        CrvSetRange(k.c, k.t0, k.t1);
        EXPECT_EQ(CrvIsClosed(k.c), k.closed) << k.c->type << " " << k.t0 << " " << k.t1;
        CrvFree(k.c);
    }
}

TEST(CurveOps, ReverseKeepsThePoints)
{
    const GeoPt2 e = {10, 0};
    GeoCurve* line = CrvNewLine(&kO, &e);
    CrvSetRange(line, 0.2, 0.7);
    const GeoPt2 s0 = Start(line), e0 = End(line);
    ASSERT_EQ(CrvReverse(line), line);
    // On a line t becomes 1 - t and the ends swap, so 0.2 to 0.7 turns into 0.3 to 0.8.
    EXPECT_NEAR(line->start.t, 0.3, 1e-15);
    EXPECT_NEAR(line->end.t, 0.8, 1e-15);
    EXPECT_PT_NEAR(Start(line), e0, 1e-12);
    EXPECT_PT_NEAR(End(line), s0, 1e-12);
    CrvFree(line);

    // Arcs with ranges reaching beyond 1 stay on their circle, reversed.
    struct Case {
        double t0, t1;
    };
    // On an arc, t from 0 to 1 is the arc itself and 1 to 2 the rest of its circle. The ranges
    // cover crossing from one to the other, the full circle, the complement alone, and the arc
    // alone without and with its end.
    for (const Case& r : {Case{0.3, 1.7}, Case{0, 2}, Case{1.2, 1.9}, Case{0.1, 0.9}, Case{0.5, 1.0}}) {
        SCOPED_TRACE(::testing::Message() << r.t0 << " " << r.t1);
        const GeoPt2 c = {1, 2};
        GeoCurve* arc = CrvNewArc(&c, 3, 0.4, 2.5, 0);
        CrvSetRange(arc, r.t0, r.t1);
        GeoCurve* ref = CrvCopy(arc);
        const double len = CrvLength(arc);
        ASSERT_EQ(CrvReverse(arc), arc);
        EXPECT_PT_NEAR(Start(arc), End(ref), 1e-12);
        EXPECT_PT_NEAR(End(arc), Start(ref), 1e-12);
        EXPECT_NEAR(CrvLength(arc), len, 1e-9);
        EXPECT_GE(arc->start.t, 0);
        EXPECT_LE(arc->end.t, 2);
        int d0 = 0, d1 = 0;
        CrvArcDirection(ref, &d0);
        CrvArcDirection(arc, &d1);
        EXPECT_EQ(d1, -d0);
        // Every point of the reversed curve is the original's, walked backwards.
        for (int i = 1; i < 10; ++i) {
            const double f = i / 10.0;
            GeoPt2 p = At(arc, arc->start.t + f * (arc->end.t - arc->start.t));
            GeoParam q;
            // A result of 1 means the foot falls inside ref's used range. Together with the next
            // check this puts the point on the same stretch, not merely on the same circle.
            ASSERT_EQ(CrvProject(ref, &p, &q, nullptr), 1);
            EXPECT_PT_NEAR(At(ref, q.t), p, 1e-9);
        }
        CrvFree(ref);
        CrvFree(arc);
    }

    // Polylines reverse their vertices across pieces.
    GeoCurve* pl = Pline({{0, 0}, {3, 0}, {3, 3}, {6, 3}});
    // Vertices are stored as x, y and bulge, so v[5] is the bulge of the second vertex and makes
    // the segment from (3, 0) to (3, 3) an arc.
    CrvPline(pl)->first.v[5] = 0.5;
    CrvSetRange(pl, 0.5, 2.25);
    GeoCurve* ref = CrvCopy(pl);
    ASSERT_EQ(CrvReverse(pl), pl);
    // With three segments t becomes 3 - t: 2.25 gives the new start 0.75 and 0.5 the new end 2.5,
    // while 1.5 stays where it is.
    EXPECT_DOUBLE_EQ(pl->start.t, 0.75);
    EXPECT_DOUBLE_EQ(pl->end.t, 2.5);
    EXPECT_PT_NEAR(Start(pl), End(ref), 1e-12);
    EXPECT_PT_NEAR(End(pl), Start(ref), 1e-12);
    EXPECT_NEAR(CrvLength(pl), CrvLength(ref), 1e-12);
    EXPECT_PT_NEAR(At(pl, 1.5), At(ref, 1.5), 1e-12);  // the middle of the arc segment
    CrvFree(ref);
    CrvFree(pl);
}

TEST(CurveOps, GetSegmentAgreesWithTheEndPoints)
{
    const GeoPt2 c = {2, -1};
    for (double t1 : {0.4, 1.0, 1.3, 1.9}) {
        GeoCurve* arc = CrvNewArc(&c, 2, 1, 2, 1);
        CrvSetRange(arc, 0.2, t1);
        GeoPt2 p0, p1;
        double b;
        ASSERT_EQ(CrvGetSegment(arc, &p0, &p1, &b), 1);
        EXPECT_PT_NEAR(p0, Start(arc), 1e-12);
        EXPECT_PT_NEAR(p1, End(arc), 1e-12);
        double sweep;
        CrvArcSweep(arc, &sweep);
        // The sign of a bulge only tells the direction, so the size of the sweep is compared.
        EXPECT_NEAR(std::fabs(ArcBulgeToSweep(b)), sweep, 1e-12);
        // Appended to a polyline it gives the same arc.
        GeoCurve* pl = CrvStartPline(&p0);
        ASSERT_NE(CrvPlineAddCurve(pl, arc, 1e-5), nullptr);
        EXPECT_NEAR(CrvLength(pl), CrvLength(arc), 1e-9);
        EXPECT_PT_NEAR(End(pl), End(arc), 1e-12);
        CrvFree(pl);
        CrvFree(arc);
    }
    GeoCurve* pl = CrvStartPline(&c);
    const GeoPt2 away = {50, 50}, further = {60, 50};
    GeoCurve* line = CrvNewLine(&away, &further);
    EXPECT_EQ(CrvPlineAddCurve(pl, line, 1e-5), nullptr) << "does not touch";
    EXPECT_EQ(PlineVertexTotal(CrvPline(pl)), 1);
    CrvFree(line);
    CrvFree(pl);
}

TEST(CurveOps, ArcQueries)
{
    const GeoPt2 c = {1, 1};
    GeoCurve* arc = CrvNewArc(&c, 2, kPi / 2, kPi / 2, 1);
    GeoPt2 centre;
    double radius, start, sweep;
    int dir;
    ASSERT_EQ(CrvArcData(arc, &centre, &radius, &start, &sweep, &dir), 1);
    EXPECT_PT_NEAR(centre, c, 1e-12);
    EXPECT_NEAR(radius, 2, 1e-12);
    // Compared exactly, and the literal is not the same double as kPi / 2, which is about 4e-16
    // lower, so the two cannot be swapped.
    EXPECT_EQ(start, 1.570796326794897);
    EXPECT_NEAR(sweep, kPi / 2, 1e-12);
    EXPECT_EQ(dir, 1);
    // A start beyond 2 is read as 2, without changing the record.
    arc->start.t = 2.5;
    // t = 2 is once round the whole circle and back at the arc's start, so the angle is kPi / 2
    // again.
    ASSERT_EQ(CrvArcStartAngle(arc, &start), 1);
    EXPECT_EQ(arc->start.t, 2.5);
    EXPECT_NEAR(start, kPi / 2, 1e-12);
    arc->start.t = 1.5;
    // The arc runs from kPi / 2 to kPi and its complement on to 5 kPi / 2; the middle of that is 7
    // kPi / 4.
    ASSERT_EQ(CrvArcStartAngle(arc, &start), 1);
    EXPECT_NEAR(start, 7 * kPi / 4, 1e-12) << "the middle of the complement";
    CrvFree(arc);
    const GeoPt2 e = {1, 0};
    GeoCurve* line = CrvNewLine(&kO, &e);
    EXPECT_EQ(CrvArcData(line, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    CrvFree(line);
}

TEST(CurveOps, ProjectionAndHitTestThroughTheRecord)
{
    const GeoPt2 e = {10, 0};
    GeoCurve* line = CrvNewLine(&kO, &e);
    CrvSetRange(line, 0.2, 0.6);
    GeoParam prm = {-1, -1};
    GeoPt2 foot;
    const GeoPt2 q = {8, 3};
    // The used part runs from x = 2 to 6, and (8, 3) drops onto x = 8, so the result is 0.
    EXPECT_EQ(CrvProject(line, &q, &prm, &foot), 0);
    EXPECT_DOUBLE_EQ(prm.t, 0.8) << "written even outside the range";
    EXPECT_EQ(prm.span, 1);
    EXPECT_PT_NEAR(foot, (GeoPt2{8, 0}), 0);
    double d;
    const GeoPt2 near = {5, 0.2};
    ASSERT_EQ(CrvDistanceWithin(line, &near, 0.5, &prm, &d), 1);
    EXPECT_NEAR(d, 0.2, 1e-15);
    CrvFree(line);

    GeoCurve* pl = Pline({{0, 0}, {4, 0}, {4, 4}});
    // Nearest to the second edge, half way up at (4, 2): t is 1 + 0.5 and the distance 0.3.
    const GeoPt2 q2 = {4.3, 2};
    ASSERT_EQ(CrvDistanceWithin(pl, &q2, 0.5, &prm, &d), 1);
    EXPECT_NEAR(prm.t, 1.5, 1e-12);
    EXPECT_EQ(prm.span, 1);
    EXPECT_NEAR(d, 0.3, 1e-12);
    ASSERT_EQ(CrvProject(pl, &q2, &prm, &foot), 1);
    EXPECT_PT_NEAR(foot, (GeoPt2{4, 2}), 1e-12);
    const GeoPt2 nan = {NAN, 1};
    EXPECT_EQ(CrvDistanceWithin(pl, &nan, 0.5, &prm, &d), 0);
    CrvFree(pl);

    // A zero-length line never wins a pick far away with a NaN distance.
    GeoCurve* dot = CrvNewLine(&kO, &kO);
    const GeoPt2 away = {3, 3};
    EXPECT_EQ(CrvDistanceWithin(dot, &away, 1, &prm, &d), 0);
    const GeoPt2 close = {0.1, 0.2};
    ASSERT_EQ(CrvDistanceWithin(dot, &close, 0.5, &prm, &d), 1);
    EXPECT_FALSE(std::isnan(d));
    CrvFree(dot);

    // Zero-chord arcs (a DXF arc of sweep 0, a bulge between duplicate vertices) as well.
    const GeoPt2 c = {5, 5}, onIt = {6, 5};
    GeoCurve* zeroSweep = CrvNewArc(&c, 1, 0, 0, 1);
    const GeoPt2 p = {5, 0.5e-5};
    GeoCurve* zeroChord = CrvNewArcBulge(&p, &p, 0.7);
    // Both curves shrink to one point, so each pick is measured from there: farOff is about 3.6
    // away and refused at 1, nearBy is 0.1 away and found at t = 0.
    for (GeoCurve* k : {zeroSweep, zeroChord}) {
        ASSERT_NE(k, nullptr);
        GeoPt2 at;
        CrvStartPoint(k, &at);
        const GeoPt2 farOff = {at.x + 3, at.y - 2}, nearBy = {at.x + 0.1, at.y};
        EXPECT_EQ(CrvDistanceWithin(k, &farOff, 1, &prm, &d), 0);
        ASSERT_EQ(CrvDistanceWithin(k, &nearBy, 0.5, &prm, &d), 1);
        EXPECT_NEAR(d, 0.1, 1e-9);
        EXPECT_EQ(prm.t, 0);
        foot = GeoPt2{0, 0};
        CrvProject(k, &farOff, &prm, &foot);
        EXPECT_FALSE(std::isnan(foot.x));
        EXPECT_EQ(CrvLength(k), 0);
    }
    EXPECT_PT_NEAR(Start(zeroSweep), onIt, 1e-15);
    CrvFree(zeroSweep);
    CrvFree(zeroChord);
}

TEST(CurveOps, TransformsKeepLengthAndMirrorNegatesBulges)
{
    Rng r(21);
    for (int i = 0; i < 100; ++i) {
        const GeoPt2 p0 = r.Pt(20), p1 = r.Pt(20), m = r.Pt(20), c = r.Pt(5);
        std::vector<GeoCurve*> curves = {CrvNewLine(&p0, &p1), CrvNewArc3Pt(&p0, &m, &p1),
                                         CrvNewCircle(&c, r.Uniform(0.5, 4))};
        GeoCurve* pl = CrvStartPline(&p0);
        CrvPlineAddArc3Pt(pl, &m, &p1);
        CrvPlineAddPoint(pl, &c);
        curves.push_back(pl);
        const double ang = r.Uniform(-4, 4), f = r.Uniform(0.2, 3);
        const GeoPt2 v = r.Pt(10), o = r.Pt(10), a = r.Pt(10);
        for (GeoCurve* k : curves) {
            ASSERT_NE(k, nullptr);
            const double len = CrvLength(k);
            CrvTranslate(k, &v);
            CrvRotate(k, &o, ang);
            EXPECT_NEAR(CrvLength(k), len, 1e-9 * (1 + len));
            CrvScale(k, &o, f);
            EXPECT_NEAR(CrvLength(k), f * len, 1e-9 * (1 + len));
            // Copied after the other transforms, so any difference in bulge comes from the mirror
            // alone.
            GeoCurve* before = CrvCopy(k);
            CrvMirrorLine(k, &o, &a);
            EXPECT_NEAR(CrvLength(k), f * len, 1e-9 * (1 + len));
            if (k->type == CRV_ARC) {
                // A mirror flips the turning direction, which is the sign of the bulge; the size
                // is untouched, so exact equality holds.
                EXPECT_EQ(CrvArc(k)->seg[ARC_B], -CrvArc(before)->seg[ARC_B]);
            }
            if (k->type == CRV_PLINE) {
                EXPECT_EQ(CrvPline(k)->first.v[2], -CrvPline(before)->first.v[2]);
            }
            // The box still holds the curve.
            for (double t = k->start.t; t <= k->end.t; t += 0.05) {
                const GeoPt2 p = At(k, t);
                EXPECT_GE(p.x, k->box.xmin - 1e-9);
                EXPECT_LE(p.y, k->box.ymax + 1e-9);
            }
            CrvFree(before);
            CrvFree(k);
        }
    }
    GeoCurve* arc = CrvNewArc(&kO, 1, 0, 1, 1);
    const double b = CrvArc(arc)->seg[ARC_B];
    CrvMirrorLine(arc, &kO, &kO);
    EXPECT_EQ(CrvArc(arc)->seg[ARC_B], b) << "no line, no mirror";
    CrvFree(arc);
}

TEST(CurveOps, ExplodeAndCopyLeaveNothingOnFailure)
{
    GeoCurve* pl = Pline({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    ExpectCleanFailures([&] { return CrvPlineExplode(pl, nullptr); },
                        [](GeoList* l) { LstDestroyWith(l, CrvFreeItem); });
    GeoList* into = LstCreate();
    // One null item, so a piece added or lost shows up in the count.
    LstAppend(into, nullptr);
    const long before = MemTestLiveBlocks();
    MemTestFailAt(5);
    EXPECT_EQ(CrvPlineExplode(pl, into), nullptr);
    MemTestFailAt(0);
    EXPECT_EQ(into->count, 1) << "a given list is left as it was";
    EXPECT_EQ(MemTestLiveBlocks(), before);
    LstDestroy(into);
    CrvFree(pl);
}

// Over random curves and ranges: reversing keeps the points and twice gives the curve back;
// the exploded pieces cover exactly the used range.
TEST(CurveOps, RandomRangesReverseAndExplode)
{
    Rng r(77);
    for (int i = 0; i < 150; ++i) {
        const GeoPt2 p = r.Pt(20), q = r.Pt(20), m = r.Pt(20);
        std::vector<GeoCurve*> curves = {CrvNewLine(&p, &q), CrvNewArc3Pt(&p, &m, &q), CrvNewCircle(&m, r.Uniform(0.5, 5)),
                                         RandomPline(r, 30, r.Int(0, 1) ? 8 : 0)};
        // The largest t of each curve: 1 for a line, 2 for an arc or circle with the complement,
        // 29 for the segments between 30 vertices.
        const double hi[] = {1, 2, 2, 29};
        for (size_t k = 0; k < curves.size(); ++k) {
            GeoCurve* c = curves[k];
            double t0 = r.Uniform(0, hi[k]), t1 = r.Uniform(0, hi[k]);
            // Int is called first, so the draw is made for every kind of curve; swapping the two
            // tests would shift the random values that follow.
            if (r.Int(0, 3) == 0 && k == 3) {
                // The two ranges do not overlap, so the start is below the end and the range never
                // empty.
                t0 = r.Int(0, 14);  // on vertices
                t1 = r.Int(15, 29);
            }
            CrvSetRange(c, std::min(t0, t1), std::max(t0, t1));
            GeoCurve* ref = CrvCopy(c);
            const double len = CrvLength(c);
            ASSERT_EQ(CrvReverse(c), c);
            EXPECT_NEAR(CrvLength(c), len, 1e-9 * (1 + len));
            EXPECT_PT_NEAR(Start(c), End(ref), 1e-9);
            EXPECT_PT_NEAR(End(c), Start(ref), 1e-9);
            EXPECT_LE(c->start.t, c->end.t);
            // The second reversal must undo the first, so the ends are compared unswapped.
            ASSERT_EQ(CrvReverse(c), c);
            EXPECT_PT_NEAR(Start(c), Start(ref), 1e-9);
            EXPECT_PT_NEAR(End(c), End(ref), 1e-9);
            if (c->type == CRV_PLINE) {
                double sum = 0;
                const std::vector<GeoCurve*> segs = Explode(c);
                for (size_t j = 0; j < segs.size(); ++j) {
                    EXPECT_GT(CrvLength(segs[j]), 1e-7) << "no empty piece";
                    sum += CrvLength(segs[j]);
                    if (j > 0) {
                        EXPECT_PT_NEAR(Start(segs[j]), End(segs[j - 1]), 1e-9);
                    }
                }
                EXPECT_NEAR(sum, CrvLength(c), 1e-9 * (1 + sum));
                if (!segs.empty()) {
                    EXPECT_PT_NEAR(Start(segs.front()), Start(c), 1e-9);
                    EXPECT_PT_NEAR(End(segs.back()), End(c), 1e-9);
                }
                FreeAll(segs);
            }
            CrvFree(ref);
            CrvFree(c);
        }
    }
}
