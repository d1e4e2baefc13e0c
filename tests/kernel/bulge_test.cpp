// Known bulge segments, bad input, and a check against an independent implementation.
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
// The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise: 90 degrees
// gives tan(22.5 deg) = 0.414, a half circle gives 1.
const double kQuarterB = 0.41421356237309503;  // tan(pi / 8)
// Five numbers make a segment: start x, start y, bulge, end x, end y. This one follows the unit
// circle from (1, 0) to (0, 1).
const double kQuarter[5] = {1, 0, kQuarterB, 0, 1};
const double kHalf[5] = {1, 0, 1, -1, 0};

GeoPt2 At(const double* seg, double t)
{
    GeoPt2 p;
    ArcEval(seg, t, &p, nullptr);
    return p;
}

}  // namespace

TEST(Bulge, QuarterCircle)
{
    GeoPt2 c;
    ASSERT_NE(ArcCenter(kQuarter, &c), nullptr);
    EXPECT_PT_NEAR(c, (GeoPt2{0, 0}), 1e-15);
    EXPECT_NEAR(ArcRadius(kQuarter), 1, 1e-15);
    EXPECT_NEAR(ArcLengthFull(kQuarter), kPi / 2, 1e-15);
    EXPECT_PT_NEAR(At(kQuarter, 0.5), (GeoPt2{std::sqrt(0.5), std::sqrt(0.5)}), 1e-15);
    GeoPt2 d;
    ArcStartDir(kQuarter, &d);
    EXPECT_NEAR(d.x, 0, 1e-15);
    EXPECT_GT(d.y, 0);
    ArcEndDir(kQuarter, &d);
    EXPECT_LT(d.x, 0);
    EXPECT_NEAR(d.y, 0, 1e-15);
    double e[2];
    // Axis 0 is x. The unit circle turns back in x at (1, 0), which is t = 0 here, and at (-1, 0),
    // which the quarter never reaches. An extreme exactly on an end still counts.
    ASSERT_EQ(ArcExtremeParams(kQuarter, 0, e), 1);  // 3.41 dropped
    EXPECT_NEAR(e[0], 0, 1e-12);
    ASSERT_EQ(ArcExtremeParams(kQuarter, 1, e), 1);  // -2.41 dropped
    EXPECT_NEAR(e[0], 1, 1e-12);
    GeoBox box;
    ArcBoxRange(kQuarter, 0, 1, &box);
    EXPECT_NEAR(box.xmin, 0, 1e-15);
    EXPECT_NEAR(box.xmax, 1, 1e-15);
    EXPECT_NEAR(box.ymax, 1, 1e-15);
    GeoPt2 bv;
    ArcBulgeVector(kQuarter, &bv);
    // The vector is as long as the bulge, 0.414, not as the arc is high, which is 0.414 * sqrt(2)
    // / 2 = 0.293.
    EXPECT_NEAR(GeoLen(&bv), kQuarterB, 1e-15);
}

TEST(Bulge, HalfCircleAndItsComplement)
{
    double mid[3];
    // The end tangents of a half circle are parallel and never meet, so the middle control is a
    // direction with weight 0. Evaluation must therefore not divide by that weight.
    ArcMidControl(kHalf, mid);
    EXPECT_EQ(mid[2], 0.0) << "weight 0";
    EXPECT_PT_NEAR(At(kHalf, 0.5), (GeoPt2{0, 1}), 1e-15);
    double comp[5];
    // The complement runs on from the old end to the old start in the same sense. Its bulge is 1 /
    // b, which for 1 is 1 again.
    ASSERT_NE(ArcComplement(kHalf, comp), nullptr);
    EXPECT_PT_NEAR(ArcP0(comp), (GeoPt2{-1, 0}), 0);
    EXPECT_PT_NEAR(ArcP1(comp), (GeoPt2{1, 0}), 0);
    EXPECT_EQ(comp[ARC_B], 1);
    EXPECT_PT_NEAR(At(comp, 0.5), (GeoPt2{0, -1}), 1e-15);
    // Higher derivatives through the homogeneous form at the weight-0 middle.
    GeoPt2 d[4];
    ASSERT_EQ(ArcEvalN(kHalf, 0.5, 3, d), 1);
    EXPECT_PT_NEAR(d[0], (GeoPt2{0, 1}), 1e-15);
}

TEST(Bulge, NearlyStraightSegmentHasNoCentre)
{
    // The chord is 5 long (3-4-5). With b = 1e-8 the radius would be about 5 / (4 * b) = 1.25e8,
    // and the segment counts as straight.
    const double seg[5] = {0, 0, 1e-8, 3, 4};
    GeoPt2 c = {7, 7};
    EXPECT_EQ(ArcCenter(seg, &c), nullptr);
    EXPECT_EQ(c.x, 7);
    EXPECT_EQ(ArcRadius(seg), -1);
    EXPECT_EQ(ArcLengthFull(seg), 5);
    double comp[5];
    EXPECT_EQ(ArcComplement(seg, comp), nullptr);
    EXPECT_EQ(ArcAngleToParam(0.5, 0), 0);
    double t;
    const GeoPt2 q = {1.5, 2};
    ASSERT_EQ(ArcParamOfPoint(seg, &q, &t, nullptr), 1);
    EXPECT_NEAR(t, 0.5, 1e-7);
}

TEST(Bulge, ThroughThreePointsAndCentreEdgeCases)
{
    const GeoPt2 a = {0, 0}, m = {1, 1}, b = {2, 0};
    double seg[5];
    ArcThrough3(&a, &m, &b, seg);
    EXPECT_EQ(seg[ARC_B], -1) << "clockwise half circle over the top";
    EXPECT_PT_NEAR(At(seg, 0.5), m, 1e-15);
    // The point is 0.5e-6 above a chord of half length 1, so the exact bulge would be about
    // -0.5e-6; it must come out as 0.
    const GeoPt2 onLine = {1, 0.5e-6};
    ArcThrough3(&a, &onLine, &b, seg);
    EXPECT_EQ(seg[ARC_B], 0);
    ArcThrough3(&a, &m, &a, seg);
    EXPECT_EQ(seg[ARC_B], 0) << "equal start and end give no NaN";
    // A middle point just off the chord on the far side: a nearly full circle, still exact.
    const GeoPt2 behind = {-1e-3, 1e-3};
    ArcThrough3(&a, &behind, &b, seg);
    EXPECT_TRUE(std::isfinite(seg[ARC_B]));
    GeoPt2 c;
    ArcCenter(seg, &c);
    // Equal distance from both ends puts the centre at x = 1, and the middle point then gives
    // about (1, 1.001) with a radius near 1.415.
    EXPECT_NEAR(GeoDist(&c, &behind), ArcRadius(seg), 1e-9);

    const GeoPt2 centre = {0, 0};
    double t = -1;
    // All points of the arc are equally near to the centre, so the result is 0, yet t is still
    // set, to the middle of the segment.
    EXPECT_EQ(ArcParamOfPoint(kQuarter, &centre, &t, nullptr), 0);
    EXPECT_EQ(t, 0.5);
}

TEST(Bulge, SubPiecesOfKnownSegments)
{
    double out[5];
    ArcSub(kQuarter, 0, 1, out);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(out[i], kQuarter[i], 1e-15);
    // The whole range must hand back the bulge bit for bit, hence EXPECT_EQ. Half the range is
    // half the sweep by symmetry, so bulge 1 halves to tan(22.5 deg).
    EXPECT_EQ(ArcSubBulge(0.7, 0, 1), 0.7);
    EXPECT_NEAR(ArcSubBulge(0.7, 0, 0.5), ArcHalfBulge(0.7), 1e-15);
    EXPECT_NEAR(ArcHalfBulge(1), std::tan(kPi / 8), 1e-15);
    GeoPt2 p0, p1;
    double b;
    ASSERT_EQ(ArcSubEnds(kHalf, 0.5, 1, &p0, &p1, &b), 1);
    EXPECT_PT_NEAR(p0, (GeoPt2{0, 1}), 1e-15);
    EXPECT_NEAR(b, std::tan(kPi / 8), 1e-15);
    GeoPt2 e0, e1;
    ArcGetEnds(kQuarter, &e0, &e1, &b);
    EXPECT_EQ(b, kQuarterB);
    EXPECT_EQ(e1.y, 1);
}

TEST(Bulge, OffsetOfTheQuarterCircle)
{
    double out[5];
    // A positive distance moves this counter-clockwise arc outwards, from radius 1 to 2. The ends
    // move along their radii, so the sweep and the bulge stay the same.
    ASSERT_EQ(ArcOffsetGeom(kQuarter, 1, out), 1);
    EXPECT_PT_NEAR(ArcP0(out), (GeoPt2{2, 0}), 1e-15);
    EXPECT_PT_NEAR(ArcP1(out), (GeoPt2{0, 2}), 1e-15);
    EXPECT_EQ(out[ARC_B], kQuarterB);
    EXPECT_EQ(ArcOffsetGeom(kQuarter, -1, out), 0) << "the chord vanishes";
    EXPECT_EQ(ArcOffsetGeom(kQuarter, -0.5, out), 1);
    const double zeroChord[5] = {1, 1, 0.5, 1, 1};
    // The marker shows that a refused offset writes nothing to its output.
    out[0] = 42;
    EXPECT_EQ(ArcOffsetGeom(zeroChord, 1, out), 0);
    EXPECT_EQ(out[0], 42);

    double r[5];
    ArcCopyGeom(kQuarter, r);
    ArcResize(r, 3);
    EXPECT_PT_NEAR(ArcP0(r), (GeoPt2{3, 0}), 1e-14);
    EXPECT_EQ(r[ARC_B], kQuarterB);
    // The argument is the new radius, not a factor: 3 becomes 2, not 6. The minus sign puts each
    // point on the other side of the centre.
    ArcResize(r, -2);
    EXPECT_PT_NEAR(ArcP0(r), (GeoPt2{-2, 0}), 1e-14);
    EXPECT_PT_NEAR(ArcP1(r), (GeoPt2{0, -2}), 1e-14);
    double straight[5] = {0, 0, 0, 1, 0};
    ArcResize(straight, 5);
    EXPECT_EQ(straight[3], 1) << "no centre: points kept";
    EXPECT_EQ(ArcCopyGeom(nullptr, r), nullptr);
}

TEST(Bulge, ZeroChordSegmentsGiveNoNaN)
{
    // A zero chord with a bulge (duplicate polyline vertices, a DXF arc of sweep 0).
    const double seg[5] = {2, 3, 0.8, 2, 3};
    const GeoPt2 q = {2.3, 3.1};
    double t = 99;
    GeoPt2 foot = {9, 9};
    EXPECT_EQ(ArcParamOfPoint(seg, &q, &t, &foot), 0);
    EXPECT_FALSE(std::isnan(t));
    double dist = -1;
    // Tested as its point: |dx| + |dy| = 0.4.
    ASSERT_EQ(ArcDistanceTo(seg, &q, 0.5, &t, &dist), 1);
    EXPECT_EQ(t, 0);
    // The reported distance is the straight-line one, sqrt(0.09 + 0.01) = 0.316, although the
    // aperture is compared with 0.4.
    EXPECT_NEAR(dist, std::hypot(0.3, 0.1), 1e-15);
    EXPECT_EQ(ArcDistanceTo(seg, &q, 0.3, &t, &dist), 0);
    EXPECT_PT_NEAR(At(seg, 0.4), (GeoPt2{2, 3}), 1e-15);
    double e[2];
    EXPECT_EQ(ArcExtremeParams(seg, 0, e), 0);
}

TEST(Bulge, DistanceToMeasuresTheApertureAsL1)
{
    const GeoPt2 q = {0.8, 0.8};
    double t = -1, dist = -1;
    ASSERT_EQ(ArcDistanceTo(kQuarter, &q, 0.2, &t, &dist), 1);  // |dx| + |dy| about 0.186
    EXPECT_NEAR(t, 0.5, 1e-12);
    EXPECT_NEAR(dist, 0.8 * std::sqrt(2.0) - 1, 1e-12);
    // The straight-line distance, 0.131, is below 0.18, but the nearest point (0.707, 0.707) is
    // 0.093 away in both x and y, 0.186 in all, so the point is refused.
    EXPECT_EQ(ArcDistanceTo(kQuarter, &q, 0.18, &t, &dist), 0);
    // The end (0, 1) is only 1 away, well within the aperture of 10, but an end does not stand in
    // for a foot that falls outside the arc.
    const GeoPt2 beyond = {-1, 1};  // the ray misses the quarter
    EXPECT_EQ(ArcDistanceTo(kQuarter, &beyond, 10, &t, &dist), 0);
    // Comparisons with NaN are false, so a test of the form "refuse if too far" would let this
    // point through.
    const GeoPt2 nan = {NAN, 0};
    EXPECT_EQ(ArcDistanceTo(kQuarter, &nan, 10, &t, &dist), 0);
}

TEST(Bulge, TangentAndCornerConstructionsRefuseImpossibleCases)
{
    const GeoPt2 a = {0, 0}, b = {2, 0};
    double seg[5];
    const GeoPt2 back = {-1, 0};  // would need a whole turn
    // The sweep is twice the angle between tangent and chord. At 180 degrees that is a whole turn,
    // for which the bulge has no finite value; at 90 degrees, as with up below, it is a half
    // circle.
    EXPECT_EQ(ArcTangentTo(&a, &back, &b, seg), nullptr);
    EXPECT_EQ(seg[ARC_B], 0);
    const GeoPt2 zero = {0, 0}, up = {0, 1};
    EXPECT_EQ(ArcTangentTo(&a, &zero, &b, seg), nullptr);
    EXPECT_EQ(ArcTangentTo(&a, &up, &a, seg), nullptr);
    ASSERT_NE(ArcTangentTo(&a, &up, &b, seg), nullptr);
    EXPECT_NEAR(seg[ARC_B], -1, 1e-15) << "leaving upwards to the right: clockwise half";

    GeoPt2 c;
    EXPECT_EQ(GeoCircleCenterTangent(&a, &zero, &b, &c), 0);
    const GeoPt2 along = {1, 0};
    EXPECT_EQ(GeoCircleCenterTangent(&a, &along, &b, &c), 0) << "tangent along the chord";
    ASSERT_EQ(GeoCircleCenterTangent(&a, &up, &b, &c), 1);
    EXPECT_PT_NEAR(c, (GeoPt2{1, 0}), 1e-15);

    EXPECT_EQ(ArcCornerJoin(&a, 1, &zero, &up, seg), nullptr);
    const GeoPt2 right = {1, 0};
    // Each end lies 1 to the right of its direction: right gives (0, -1) and up gives (1, 0). The
    // turn between them is 90 degrees.
    ASSERT_NE(ArcCornerJoin(&a, 1, &right, &up, seg), nullptr);
    EXPECT_PT_NEAR(ArcP0(seg), (GeoPt2{0, -1}), 1e-15);
    EXPECT_PT_NEAR(ArcP1(seg), (GeoPt2{1, 0}), 1e-15);
    EXPECT_NEAR(seg[ARC_B], std::tan(kPi / 8), 1e-15);
    // A full reversal (Y = -1) gives the half circle round the corner.
    const GeoPt2 left = {-1, 0};
    ASSERT_NE(ArcCornerJoin(&a, 1, &right, &left, seg), nullptr);
    EXPECT_NEAR(std::fabs(seg[ARC_B]), 1, 1e-15);
}

TEST(Bulge, FromCentreStartEnd)
{
    const GeoPt2 c = {0, 0}, s = {1, 0}, e = {0, 1}, far = {0, 1.1}, opp = {-1, 0};
    double seg[5];
    ASSERT_NE(ArcFromCSE(&s, &e, &c, 1, seg), nullptr);
    EXPECT_NEAR(seg[ARC_B], kQuarterB, 1e-15);
    ASSERT_NE(ArcFromCSE(&s, &e, &c, -1, seg), nullptr);
    EXPECT_NEAR(seg[ARC_B], -1 / kQuarterB, 1e-12) << "the long way round";
    EXPECT_EQ(ArcFromCSE(&s, &far, &c, 1, seg), nullptr);
    // With the centre on the chord, the points alone cannot tell the two halves apart, so the
    // direction argument decides. Here 0 means clockwise, as -1 does above.
    ASSERT_NE(ArcFromCSE(&s, &opp, &c, 1, seg), nullptr);
    EXPECT_NEAR(seg[ARC_B], 1, 1e-15);
    ASSERT_NE(ArcFromCSE(&s, &opp, &c, 0, seg), nullptr);
    EXPECT_NEAR(seg[ARC_B], -1, 1e-15);
    // Large radii far from the origin: rounding must not refuse equal distances.
    const GeoPt2 bc = {12345.678, -9876.54};
    const double r = 1234.5678;
    const GeoPt2 bs = {bc.x + r * std::cos(0.3), bc.y + r * std::sin(0.3)};
    const GeoPt2 be = {bc.x + r * std::cos(2.1), bc.y + r * std::sin(2.1)};
    ASSERT_NE(ArcFromCSE(&bs, &be, &bc, 1, seg), nullptr);
    EXPECT_NEAR(ArcBulgeToSweep(seg[ARC_B]), 1.8, 1e-9);
}

TEST(Bulge, HigherDerivativesOutOfMemory)
{
    GeoPt2 d[4];
    const long before = MemTestLiveBlocks();
    // Makes the first allocation fail; 0 below switches this off again. The live block count must
    // be the same after the failure and after the success.
    MemTestFailAt(1);
    EXPECT_EQ(ArcEvalN(kQuarter, 0.3, 3, d), 0);
    MemTestFailAt(0);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    ASSERT_EQ(ArcEvalN(kQuarter, 0.3, 3, d), 1);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    // The third derivative of a circle point, checked by a finite difference of the second.
    GeoPt2 a[3], b[3];
    const double h = 1e-5;
    ArcEvalN(kQuarter, 0.3 - h, 2, a);
    ArcEvalN(kQuarter, 0.3 + h, 2, b);
    EXPECT_NEAR((b[2].x - a[2].x) / (2 * h), d[3].x, 1e-3);
    EXPECT_NEAR((b[2].y - a[2].y) / (2 * h), d[3].y, 1e-3);
    const long calls = MemTestAllocCalls();
    ArcEvalN(kQuarter, 0.3, 1, d);
    EXPECT_EQ(MemTestAllocCalls(), calls) << "value and first derivative allocate nothing";
}

TEST(Bulge, KnownSegmentsSimpleConstructors)
{
    const GeoPt2 c = {1, 1};
    double seg[5];
    ArcCircleAt(&c, 2, seg);
    EXPECT_PT_NEAR(ArcP0(seg), (GeoPt2{3, 1}), 0);
    EXPECT_PT_NEAR(ArcP1(seg), (GeoPt2{-1, 1}), 0);
    EXPECT_EQ(seg[ARC_B], 1);
    const GeoPt2 p = {1, 3};
    ArcCircleThrough(&c, &p, seg);
    EXPECT_PT_NEAR(ArcP1(seg), (GeoPt2{1, -1}), 0);
    // The third number is a sweep, not an end angle: a clockwise quarter from (2, 1) ends at (1,
    // 0), whereas an end angle of 90 degrees would be (1, 2).
    ArcFromCenterAngles(&c, 1, 0, kPi / 2, 0, seg);
    EXPECT_PT_NEAR(ArcP1(seg), (GeoPt2{1, 0}), 1e-15);
    EXPECT_NEAR(seg[ARC_B], -kQuarterB, 1e-15);
    EXPECT_EQ(ArcBulgeToSweep(1), kPi);
}

// Centre, radius and end angles of random segments as ezdxf derives them
// (tests/kernel/data/make_bulge_golden.py wrote the file).
TEST(Bulge, AgreesWithAnIndependentImplementation)
{
    std::ifstream in(ETCH_SOURCE_DIR "/tests/kernel/data/bulge_golden.csv");
    ASSERT_TRUE(in.good());
    std::string line;
    std::getline(in, line);
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        double v[10];
        char comma;
        for (int i = 0; i < 10; ++i) {
            ss >> v[i];
            if (i < 9)
                ss >> comma;
        }
        // Reaching the end of the line on the tenth number is no failure, but a missing or
        // malformed number is.
        ASSERT_FALSE(ss.fail()) << line;
        const GeoPt2 p0 = {v[0], v[1]}, p1 = {v[2], v[3]};
        const double b = v[4];
        double seg[5];
        ArcSet(&p0, &p1, b, seg);
        GeoPt2 c;
        ASSERT_NE(ArcCenter(seg, &c), nullptr);
        // Rounding errors grow with the radius, so the tolerance does too: 1e-9 near radius 0,
        // about 1e-6 at radius 1000.
        const double tol = 1e-9 * (1 + v[7]);
        EXPECT_NEAR(c.x, v[5], tol);
        EXPECT_NEAR(c.y, v[6], tol);
        EXPECT_NEAR(ArcRadius(seg), v[7], tol);
        // ezdxf's arcs run counter-clockwise: a clockwise segment runs from its end angle.
        const double a0 = std::atan2(p0.y - c.y, p0.x - c.x);
        const double a1 = std::atan2(p1.y - c.y, p1.x - c.x);
        const double start = b > 0 ? a0 : a1, end = b > 0 ? a1 : a0;
        // The remainder takes out whole turns, so that angles such as -pi and pi compare as equal.
        EXPECT_NEAR(std::remainder(start - v[8], 2 * kPi), 0, 1e-9);
        EXPECT_NEAR(std::remainder(end - v[9], 2 * kPi), 0, 1e-9);
        double sweep = v[9] - v[8];
        while (sweep < 0)
            sweep += 2 * kPi;
        EXPECT_NEAR(std::fabs(ArcBulgeToSweep(b)), sweep, 1e-9);
        ++rows;
    }
    // Without this count a file holding only its header would pass, since the loop would check
    // nothing.
    EXPECT_EQ(rows, 200);
}

// The same comparison live, on segments made here, when the checker is installed.
TEST(Bulge, AgreesWithEzdxfLive)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf not installed";
    const std::string in = ETCH_BINARY_DIR "/bulge_live_in.csv", out = ETCH_BINARY_DIR "/bulge_live_out.csv";
    Rng r(99);
    std::vector<std::array<double, 5>> segs;
    {
        std::ofstream f(in);
        // Seventeen significant digits bring a double back unchanged from text, so both sides work
        // on the same segments.
        f.precision(17);
        for (int i = 0; i < 100; ++i) {
            const GeoPt2 p0 = r.Pt(1000), d = r.Pt(300);
            const double b = r.Uniform(0.02, 4) * (r.Int(0, 1) ? 1 : -1);
            segs.push_back({p0.x, p0.y, p0.x + d.x, p0.y + d.y, b});
            f << p0.x << "," << p0.y << "," << p0.x + d.x << "," << p0.y + d.y << "," << b << "\n";
        }
    }
    const std::string script =
        "import sys\nfrom ezdxf.math import bulge_to_arc\n"
        "out = open(sys.argv[2], 'w')\n"
        "for line in open(sys.argv[1]):\n"
        "    x0, y0, x1, y1, b = map(float, line.split(','))\n"
        "    c, s, e, r = bulge_to_arc((x0, y0), (x1, y1), b)\n"
        "    out.write('%r,%r,%r\\n' % (c.x, c.y, r))\n";
    const std::string py = ETCH_BINARY_DIR "/bulge_live.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts. The block above does the same for the input file.
    std::ofstream(py) << script;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + py + " " + in + " " + out).c_str()), 0);
    std::ifstream res(out);
    std::string line;
    size_t k = 0;
    while (std::getline(res, line) && k < segs.size()) {
        double cx, cy, rad;
        char comma;
        std::istringstream ss(line);
        ss >> cx >> comma >> cy >> comma >> rad;
        const auto& s = segs[k++];
        const GeoPt2 p0 = {s[0], s[1]}, p1 = {s[2], s[3]};
        double seg[5];
        ArcSet(&p0, &p1, s[4], seg);
        GeoPt2 c;
        ASSERT_NE(ArcCenter(seg, &c), nullptr);
        EXPECT_NEAR(c.x, cx, 1e-9 * (1 + rad));
        EXPECT_NEAR(c.y, cy, 1e-9 * (1 + rad));
        EXPECT_NEAR(ArcRadius(seg), rad, 1e-9 * (1 + rad));
    }
    // Results are matched to segments by line order, so a short output file must fail here.
    EXPECT_EQ(k, segs.size());
}
