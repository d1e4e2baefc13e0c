// Properties that every bulge segment must have, over random segments of both signs.
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// A segment with its circle, computed once so that the tests can compare against it. dir is +1 for
// counter-clockwise travel, the sign of the bulge.
struct RandSeg {
    // Both end points and the bulge at index ARC_B.
    double seg[5];
    GeoPt2 centre;
    double r;
    int dir;
};

// Random segments with sweeps from about 2 degrees up to about 330 degrees.
std::vector<RandSeg> Segments(unsigned seed, int n)
{
    // The seed fixes the whole sequence, so a failure repeats with the same segments. The tests
    // use different seeds to cover different ones.
    Rng rng(seed);
    std::vector<RandSeg> out;
    while (static_cast<int>(out.size()) < n) {
        RandSeg s;
        const GeoPt2 p0 = rng.Pt(100);
        const GeoPt2 d = rng.Pt(30);
        const GeoPt2 p1 = {p0.x + d.x, p0.y + d.y};
        // The sweep is 4 atan(|b|): about 0.04 radians at 0.01 and about 5.49 at 5. Straight lines
        // and full circles stay out of reach.
        const double b = rng.Uniform(0.01, 5.0) * (rng.Int(0, 1) ? 1 : -1);
        // A very short chord would make centre and radius inaccurate. Rejected segments are drawn
        // again, so the list always reaches n.
        if (GeoLen(&d) < 0.1)
            continue;
        ArcSet(&p0, &p1, b, s.seg);
        if (!ArcCenter(s.seg, &s.centre))
            continue;
        s.r = ArcRadius(s.seg);
        s.dir = b > 0 ? 1 : -1;
        out.push_back(s);
    }
    return out;
}

GeoPt2 At(const double* seg, double t)
{
    GeoPt2 p;
    ArcEval(seg, t, &p, nullptr);
    return p;
}

// Rounding errors grow with the size of the numbers: the radius, and coordinates of around 100.
// With r = 10 this gives 1.11e-7.
double Tol(const RandSeg& s) { return 1e-9 * (1 + s.r + 100); }

// Turned angle from a to b in the segment's direction, in [0, 2pi).
double Turned(const RandSeg& s, const GeoPt2& a, const GeoPt2& b)
{
    const double aa = std::atan2(a.y - s.centre.y, a.x - s.centre.x);
    const double ab = std::atan2(b.y - s.centre.y, b.x - s.centre.x);
    // Multiplying by the direction counts a clockwise turn as positive too. With dir = -1, from 0
    // to pi / 2 gives -pi / 2, which the loop below turns into 3 pi / 2, the long way round.
    double d = s.dir * (ab - aa);
    while (d < 0)
        d += 2 * kPi;
    while (d >= 2 * kPi)
        d -= 2 * kPi;
    return d;
}

}  // namespace

TEST(BulgeProperty, PointsLieOnTheCircleAndEndsAreExact)
{
    for (const RandSeg& s : Segments(1, 300)) {
        EXPECT_PT_NEAR(At(s.seg, 0), ArcP0(s.seg), 1e-12);
        EXPECT_PT_NEAR(At(s.seg, 1), ArcP1(s.seg), 1e-12);
        // The step 1/16 is exact in binary, so t reaches exactly 1 and the end point is tested as
        // well.
        for (double t = 0; t <= 1.0; t += 0.0625) {
            const GeoPt2 p = At(s.seg, t);
            ASSERT_NEAR(GeoDist(&p, &s.centre), s.r, Tol(s)) << t;
        }
        // The swept angle is 4 atan(b), and the length is radius times it.
        const double sweep = std::fabs(ArcBulgeToSweep(s.seg[ARC_B]));
        const GeoPt2 p0 = ArcP0(s.seg), p1 = ArcP1(s.seg);
        EXPECT_NEAR(Turned(s, p0, p1), sweep, 1e-9);
        EXPECT_NEAR(ArcLengthFull(s.seg), s.r * sweep, Tol(s) * 10);
        // Half the chord times the bulge: with b = 1, a half circle, that is half the chord, the
        // radius.
        EXPECT_NEAR(ArcSagitta(s.seg), GeoDist(&p0, &p1) * std::fabs(s.seg[ARC_B]) / 2, 1e-12);
    }
}

TEST(BulgeProperty, DerivativesMatchFiniteDifferencesAndEndDirections)
{
    for (const RandSeg& s : Segments(2, 200)) {
        for (double t : {0.0, 0.3, 0.5, 0.9, 1.0}) {
            GeoPt2 d3[3];
            // Point, first and second derivative in one call; the first two must agree with
            // ArcEval.
            ASSERT_EQ(ArcEvalN(s.seg, t, 2, d3), 1);
            GeoPt2 p, d1;
            ArcEval(s.seg, t, &p, &d1);
            EXPECT_PT_NEAR(d3[0], p, 1e-9);
            EXPECT_PT_NEAR(d3[1], d1, 1e-9 * (1 + GeoLen(&d1)));
            const double h = 1e-5;
            GeoPt2 pa, pb, da, db;
            ArcEval(s.seg, t - h, &pa, &da);
            // At the ends, t - h and t + h leave the range 0 to 1, so ArcEval has to continue
            // along the circle there. If it clamped, the difference at an end would come out at
            // about half the derivative.
            ArcEval(s.seg, t + h, &pb, &db);
            const double scale = 1 + GeoLen(&d1);
            EXPECT_NEAR((pb.x - pa.x) / (2 * h), d1.x, 1e-4 * scale);
            EXPECT_NEAR((pb.y - pa.y) / (2 * h), d1.y, 1e-4 * scale);
            // The second derivative is checked against differences of the first, with a looser
            // bound relative to its own length.
            const double scale2 = 1 + GeoLen(&d3[2]);
            EXPECT_NEAR((db.x - da.x) / (2 * h), d3[2].x, 1e-3 * scale2);
            EXPECT_NEAR((db.y - da.y) / (2 * h), d3[2].y, 1e-3 * scale2);
        }
        GeoPt2 d0, d1, sd, ed;
        ArcEval(s.seg, 0, nullptr, &d0);
        ArcEval(s.seg, 1, nullptr, &d1);
        ArcStartDir(s.seg, &sd);
        ArcEndDir(s.seg, &ed);
        // A sine of 0 also fits the opposite direction, so the dot product has to be positive as
        // well.
        EXPECT_NEAR(GeoSinAngle(&d0, &sd), 0, 1e-9);
        EXPECT_GT(GeoDot(&d0, &sd), 0);
        EXPECT_NEAR(GeoSinAngle(&d1, &ed), 0, 1e-9);
        EXPECT_GT(GeoDot(&d1, &ed), 0);
        const GeoPt2 p0 = ArcP0(s.seg), p1 = ArcP1(s.seg);
        // The start direction is not a unit vector; it is as long as the chord.
        EXPECT_NEAR(GeoLen(&sd), GeoDist(&p0, &p1), 1e-9);
    }
}

TEST(BulgeProperty, SubPiecesAgreeWithTheWholeSegment)
{
    Rng rng(3);
    for (const RandSeg& s : Segments(4, 200)) {
        // a is at most 0.9 and b at least a + 0.05, so the piece cannot shrink to nothing or turn
        // round.
        const double a = rng.Uniform(0, 0.9), b = rng.Uniform(a + 0.05, 1.0);
        double sub[5];
        ArcSub(s.seg, a, b, sub);
        EXPECT_PT_NEAR(ArcP0(sub), At(s.seg, a), 1e-9);
        EXPECT_PT_NEAR(ArcP1(sub), At(s.seg, b), 1e-9);
        for (double u : {0.25, 0.5, 0.75}) {
            // A parameter of the piece has to be converted with the bulge of the whole segment
            // before the same point can be found there.
            const double t = ArcSubParamToParam(s.seg[ARC_B], u, a, b);
            EXPECT_PT_NEAR(At(sub, u), At(s.seg, t), 1e-8);
        }
        // The full range must give the segment's own bulge back, and the first half the one
        // ArcHalfBulge computes.
        EXPECT_NEAR(ArcSubBulge(s.seg[ARC_B], 0, 1), s.seg[ARC_B], 1e-12);
        EXPECT_NEAR(ArcSubBulge(s.seg[ARC_B], 0, 0.5), ArcHalfBulge(s.seg[ARC_B]), 1e-12);

        double first[5], second[5];
        ArcSplitHalf(s.seg, first, second);
        EXPECT_PT_NEAR(ArcP1(first), At(s.seg, 0.5), 1e-12);
        EXPECT_PT_NEAR(ArcP0(second), At(s.seg, 0.5), 1e-12);
        EXPECT_NEAR(ArcLengthFull(first) + ArcLengthFull(second), ArcLengthFull(s.seg), 1e-8);

        // In place: out may be the segment itself.
        double inPlace[5];
        // s is const and still needed, so the in-place call works on a copy.
        ArcCopyGeom(s.seg, inPlace);
        ArcSub(inPlace, a, b, inPlace);
        // Compared exactly: overlapping input and output must not change a single bit, which would
        // show up if an end were overwritten before it was read.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(inPlace[i], sub[i]);
    }
}

TEST(BulgeProperty, AngleToParamInvertsTheTurnedAngle)
{
    for (const RandSeg& s : Segments(5, 200)) {
        const double sweep = std::fabs(ArcBulgeToSweep(s.seg[ARC_B]));
        // The fractions stay clear of 0 and 1, where rounding could move Turned across its jump
        // from 2 pi to 0.
        for (double f : {0.1, 0.5, 0.8}) {
            const double t = ArcAngleToParam(s.dir * f * sweep, s.seg[ARC_B]);  // signed turn
            const GeoPt2 p0 = ArcP0(s.seg);
            EXPECT_NEAR(Turned(s, p0, At(s.seg, t)), f * sweep, 1e-9);
        }
    }
}

TEST(BulgeProperty, ParamOfPointInvertsEvaluationAlongTheRadius)
{
    for (const RandSeg& s : Segments(6, 300)) {
        for (double t : {0.0, 0.2, 0.5, 0.77, 1.0}) {
            const GeoPt2 p = At(s.seg, t);
            GeoPt2 radial;
            GeoSub(&p, &s.centre, &radial);
            GeoPt2 q;
            // Moving along the ray from the centre changes the distance but not the nearest point,
            // so parameter and foot must stay the same for factor 1.3 and, inside the circle, 0.6.
            GeoAddScaled(&s.centre, &radial, 1.3, &q);  // outside, on the same ray
            double got = -1;
            GeoPt2 foot;
            ASSERT_EQ(ArcParamOfPoint(s.seg, &q, &got, &foot), 1) << t;
            EXPECT_NEAR(got, t, 1e-8);
            EXPECT_PT_NEAR(foot, p, 1e-8 * (1 + s.r));
            GeoAddScaled(&s.centre, &radial, 0.6, &q);  // inside
            // The foot is optional and may be null.
            ASSERT_EQ(ArcParamOfPoint(s.seg, &q, &got, nullptr), 1);
            EXPECT_NEAR(got, t, 1e-8);
        }
        // A point on the far side of the circle, opposite the middle, is not on the segment
        // unless the segment sweeps more than a half turn.
        const GeoPt2 mid = At(s.seg, 0.5);
        // The middle point reflected through the centre: with centre (0, 0) and middle (1, 0) it
        // is (-1, 0).
        const GeoPt2 far = {2 * s.centre.x - mid.x, 2 * s.centre.y - mid.y};
        double t;
        const double sweep = std::fabs(ArcBulgeToSweep(s.seg[ARC_B]));
        if (sweep < kPi - 0.2) {
            EXPECT_EQ(ArcParamOfPoint(s.seg, &far, &t, nullptr), 0);
        }
    }
}

TEST(BulgeProperty, BoxHoldsSampledPointsAndIsTight)
{
    for (const RandSeg& s : Segments(7, 200)) {
        GeoBox box;
        ArcBoxRange(s.seg, 0, 1, &box);
        GeoBox sampled;
        const GeoPt2 p0 = ArcP0(s.seg);
        // Starts the sampled box at a point of the segment, so it holds nothing but points of the
        // curve.
        GeoBoxFromPt(&sampled, &p0);
        const int n = 4000;
        for (int i = 0; i <= n; ++i) {
            const GeoPt2 p = At(s.seg, static_cast<double>(i) / n);
            GeoBoxAddPt(&sampled, &p);
        }
        const double slack = 1e-9 * (1 + s.r);
        // First containment: the computed box may not leave a sample outside. The second group
        // bounds it from the other side, as a box that is far too large would pass the first.
        EXPECT_LE(box.xmin, sampled.xmin + slack);
        EXPECT_LE(box.ymin, sampled.ymin + slack);
        EXPECT_GE(box.xmax, sampled.xmax - slack);
        EXPECT_GE(box.ymax, sampled.ymax - slack);
        // Tight: sampling at this density misses an extreme by far less than this.
        const double tight = 1e-4 * (1 + s.r);
        EXPECT_GE(box.xmin, sampled.xmin - tight);
        EXPECT_GE(box.ymin, sampled.ymin - tight);
        EXPECT_LE(box.xmax, sampled.xmax + tight);
        EXPECT_LE(box.ymax, sampled.ymax + tight);
        // k picks the axis, 0 for x and 1 for y. A circle has two extremes per axis, hence room
        // for two parameters; at each of them the derivative has no component along that axis.
        for (int k = 0; k < 2; ++k) {
            double e[2];
            const int ne = ArcExtremeParams(s.seg, k, e);
            for (int i = 0; i < ne; ++i) {
                GeoPt2 d;
                ArcEval(s.seg, e[i], nullptr, &d);
                EXPECT_NEAR(k == 0 ? d.x : d.y, 0, 1e-7 * (1 + GeoLen(&d)));
            }
        }
    }
}

TEST(BulgeProperty, OffsetChangesTheRadiusOnTheRightSide)
{
    Rng rng(8);
    for (const RandSeg& s : Segments(9, 200)) {
        // At most 0.9 of the radius, so the offset arc keeps at least a tenth of it and cannot
        // collapse.
        const double d = rng.Uniform(-0.9, 0.9) * s.r;
        double off[5];
        ASSERT_EQ(ArcOffsetGeom(s.seg, d, off), 1);
        GeoPt2 c;
        ASSERT_NE(ArcCenter(off, &c), nullptr);
        EXPECT_PT_NEAR(c, s.centre, 1e-8 * (1 + s.r));
        // Positive distances lie right of travel: outside a counter-clockwise arc.
        EXPECT_NEAR(ArcRadius(off), s.r + s.dir * d, 1e-8 * (1 + s.r));
        // The ends move along their radii, so the sweep stays the same and the bulge is kept
        // exactly.
        EXPECT_EQ(off[ARC_B], s.seg[ARC_B]);
    }
}

TEST(BulgeProperty, ComplementCompletesTheCircle)
{
    for (const RandSeg& s : Segments(10, 200)) {
        double comp[5];
        ASSERT_NE(ArcComplement(s.seg, comp), nullptr);
        GeoPt2 c;
        ArcCenter(comp, &c);
        EXPECT_PT_NEAR(c, s.centre, 1e-8 * (1 + s.r));
        EXPECT_NEAR(ArcRadius(comp), s.r, 1e-8 * (1 + s.r));
        // b = 0.5 sweeps about 1.855 and its complement with bulge 2 about 4.429, together 2 pi.
        EXPECT_NEAR(std::fabs(ArcBulgeToSweep(comp[ARC_B])) + std::fabs(ArcBulgeToSweep(s.seg[ARC_B])),
                    2 * kPi, 1e-12);
        EXPECT_EQ(comp[ARC_B] > 0, s.seg[ARC_B] > 0) << "same turning direction";
        const GeoPt2 m = At(comp, 0.5);
        EXPECT_NEAR(GeoDist(&m, &s.centre), s.r, 1e-8 * (1 + s.r));
        double rev[5];
        ArcReverse(s.seg, rev);
        // Reversed, the parameter runs from the other end: 0.3 there is 0.7 here.
        EXPECT_PT_NEAR(At(rev, 0.3), At(s.seg, 0.7), 1e-9 * (1 + s.r));
    }
}

TEST(BulgeProperty, ConstructionsReproduceTheBulge)
{
    for (const RandSeg& s : Segments(11, 300)) {
        const GeoPt2 p0 = ArcP0(s.seg), p1 = ArcP1(s.seg);
        const double b = s.seg[ARC_B];
        // The tangent gets steeper with the angle: its slope is 1 + b * b. At b = 5 the same error
        // in the angle weighs 26 times as much, so the bound becomes 2.6e-6.
        const double tol = 1e-7 * (1 + std::fabs(b) * std::fabs(b));
        double out[5];
        // An inner point away from the middle, so that a construction that assumes symmetry would
        // fail.
        const GeoPt2 mid = At(s.seg, 0.3);
        ArcThrough3(&p0, &mid, &p1, out);
        EXPECT_NEAR(out[ARC_B], b, tol);
        GeoPt2 sd;
        ArcStartDir(s.seg, &sd);
        ASSERT_NE(ArcTangentTo(&p0, &sd, &p1, out), nullptr);
        EXPECT_NEAR(out[ARC_B], b, tol);
        // Two ends and a centre leave two arcs, one in each direction; s.dir chooses between them.
        ASSERT_NE(ArcFromCSE(&p0, &p1, &s.centre, s.dir, out), nullptr);
        EXPECT_NEAR(out[ARC_B], b, tol);
        GeoPt2 cc;
        ASSERT_EQ(GeoCircleCenterTangent(&p0, &sd, &p1, &cc), 1);
        EXPECT_PT_NEAR(cc, s.centre, 1e-7 * (1 + s.r));
        double fa[5];
        // Takes the sweep as a positive angle and the direction separately, so the sign of b comes
        // from s.dir.
        ArcFromCenterAngles(&s.centre, s.r, std::atan2(p0.y - s.centre.y, p0.x - s.centre.x),
                            std::fabs(ArcBulgeToSweep(b)), s.dir, fa);
        EXPECT_PT_NEAR(ArcP1(fa), p1, 1e-8 * (1 + s.r));
        EXPECT_NEAR(fa[ARC_B], b, tol);
    }
}

TEST(BulgeProperty, CornerJoinIsTangentToBothDirections)
{
    Rng rng(12);
    for (int i = 0; i < 200; ++i) {
        const GeoPt2 p = rng.Pt(50);
        const double a1 = rng.Uniform(0, 2 * kPi);
        // Below pi in size, so the turn between the two directions is unambiguous and its sign
        // gives the side.
        const double turn = rng.Uniform(-3.0, 3.0);
        // Lengths 3 and 0.5 on purpose: the join may depend on the directions alone.
        const GeoPt2 d1 = {3 * std::cos(a1), 3 * std::sin(a1)};
        const GeoPt2 d2 = {0.5 * std::cos(a1 + turn), 0.5 * std::sin(a1 + turn)};
        const double d = rng.Uniform(0.1, 5);
        double j[5];
        ASSERT_NE(ArcCornerJoin(&p, d, &d1, &d2, j), nullptr);
        EXPECT_NEAR(ArcBulgeToSweep(j[ARC_B]), turn, 1e-9);
        GeoPt2 c;
        // With almost no turn the ends nearly coincide, and the centre can no longer be found
        // accurately from them.
        if (std::fabs(turn) > 1e-3) {
            ASSERT_NE(ArcCenter(j, &c), nullptr);
            // The join is an arc around the corner itself, with the distance d as its radius.
            EXPECT_PT_NEAR(c, p, 1e-7);
            EXPECT_NEAR(ArcRadius(j), d, 1e-7);
        }
        GeoPt2 sd, ed;
        ArcStartDir(j, &sd);
        ArcEndDir(j, &ed);
        EXPECT_NEAR(GeoSinAngle(&sd, &d1), 0, 1e-9);
        EXPECT_NEAR(GeoSinAngle(&ed, &d2), 0, 1e-9);
    }
}

TEST(BulgeProperty, TransformsMoveTheCircleAndMirrorNegatesTheBulge)
{
    Rng rng(13);
    for (const RandSeg& s : Segments(14, 150)) {
        const GeoPt2 v = rng.Pt(10), o = rng.Pt(10);
        // Negative factors are included: they turn the figure by a half turn as well, which keeps
        // the turning direction, so the bulge is unchanged and the radius grows by |f|.
        const double ang = rng.Uniform(0, 6), f = rng.Uniform(-3, 3);
        double out[5];
        GeoPt2 c, expect;

        ArcSegTranslate(s.seg, &v, out);
        ArcCenter(out, &c);
        GeoAdd(&s.centre, &v, &expect);
        EXPECT_PT_NEAR(c, expect, 1e-8);

        // Takes cosine and sine, where GeoRotatePt takes the angle; both have to move the centre
        // to the same place.
        ArcSegRotateCS(s.seg, &o, std::cos(ang), std::sin(ang), out);
        ArcCenter(out, &c);
        GeoRotatePt(&s.centre, &o, ang, &expect);
        EXPECT_PT_NEAR(c, expect, 1e-7);
        EXPECT_EQ(out[ARC_B], s.seg[ARC_B]);

        // The scaling maps x to f * x + off. With this offset o stays fixed: for f = 2 and o.x =
        // 3, off.x is -3 and 6 - 3 = 3.
        const GeoPt2 off = {(1 - f) * o.x, (1 - f) * o.y};
        ArcSegScale(s.seg, &off, f, out);
        EXPECT_NEAR(ArcRadius(out), std::fabs(f) * s.r, 1e-7 * (1 + s.r));
        EXPECT_EQ(out[ARC_B], s.seg[ARC_B]);
        const GeoPt2 m = At(out, 0.5);
        GeoPt2 scaledMid = At(s.seg, 0.5);
        // The expected point is built step by step in the same variable: first scaled, then
        // shifted.
        GeoScale(&scaledMid, f, &scaledMid);
        GeoAdd(&scaledMid, &off, &scaledMid);
        EXPECT_PT_NEAR(m, scaledMid, 1e-7 * (1 + s.r));

        const GeoPt2 n = {std::cos(ang), std::sin(ang)};
        double mir[5];
        ArcSegMirror(s.seg, &o, &n, mir);
        // A mirror image turns the other way, so the sign of the bulge changes while points keep
        // their parameter, as the check at 0.4 shows.
        EXPECT_EQ(mir[ARC_B], -s.seg[ARC_B]);
        GeoPt2 mm = At(s.seg, 0.4);
        GeoMirrorPt(&mm, &o, &n, &mm);
        EXPECT_PT_NEAR(At(mir, 0.4), mm, 1e-7 * (1 + s.r));
    }
}
