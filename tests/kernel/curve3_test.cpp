/*
 * Lifts plane curves into space through a frame, projects them back, and checks that points,
 * derivatives, parameter ranges, boxes, planes and arc directions agree. Up and Down convert whole
 * curves, while Lift converts a single point or derivative and so supplies expected values that do
 * not come from the curve code. RandomFrame provides tilted frames, where mistakes hidden by a
 * horizontal plane show up. Up and Down return new curves and leave their source to the caller, so
 * a test frees both, and several tests compare live block counts to prove it.
 */
#include "kernel/geo_bulge.h"
#include "kernel/geo_curve3.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// An origin and two axes lying in the plane. The axes must be of unit length and at right angles,
// or the conversions refuse the frame.
struct Frame {
    G3Vec O, X, Y;
};

const Frame kFlat(double h)
{
    return Frame{{0, 0, h}, {1, 0, 0}, {0, 1, 0}};
}

// A random orthonormal frame.
Frame RandomFrame(Rng& r)
{
    const double a = r.Uniform(0, 6), b = r.Uniform(0, 3), c = r.Uniform(0, 6);
    // The unit normal u comes from two angles, and t and w span the plane across it. X is t turned
    // by c within that plane, and Y = u x X, so that X x Y is u again and the frame is
    // right-handed.
    const G3Vec u = {std::cos(a) * std::sin(b), std::sin(a) * std::sin(b), std::cos(b)};
    G3Vec t = {-std::sin(a), std::cos(a), 0};  // at right angles to u
    const G3Vec w = {u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
    const G3Vec X = {std::cos(c) * t.x + std::sin(c) * w.x, std::cos(c) * t.y + std::sin(c) * w.y,
                     std::cos(c) * t.z + std::sin(c) * w.z};
    const G3Vec Y = {u.y * X.z - u.z * X.y, u.z * X.x - u.x * X.z, u.x * X.y - u.y * X.x};
    return Frame{{r.Uniform(-50, 50), r.Uniform(-50, 50), r.Uniform(-50, 50)}, X, Y};
}

// Use w = 1 for points and w = 0 for derivatives, which must not pick up the origin. With
// kFlat(5), (2, 3) becomes (2, 3, 5) as a point and (2, 3, 0) as a derivative.
G3Vec Lift(const Frame& f, const GeoPt2& p, double w = 1)
{
    return G3Vec{w * f.O.x + p.x * f.X.x + p.y * f.Y.x, w * f.O.y + p.x * f.X.y + p.y * f.Y.y,
                 w * f.O.z + p.x * f.X.z + p.y * f.Y.z};
}

// The local copies evaluate each vector argument once, although three components are compared.
#define EXPECT_VEC_NEAR(a, b, tol)       \
    do {                                 \
        const G3Vec va_ = (a), vb_ = (b); \
        EXPECT_NEAR(va_.x, vb_.x, tol);  \
        EXPECT_NEAR(va_.y, vb_.y, tol);  \
        EXPECT_NEAR(va_.z, vb_.z, tol);  \
    } while (0)

// The caller owns the result and releases it with G3CurveFree; the plane curve stays the caller's
// too.
G3Curve* Up(const GeoCurve* c, const Frame& f)
{
    return G3CurveFromPlanar(c, &f.O, &f.X, &f.Y);
}

// The result is a plane curve, so it is released with CrvFree, not G3CurveFree.
GeoCurve* Down(const G3Curve* c, const Frame& f)
{
    return G3CurveToPlanar(c, &f.O, &f.X, &f.Y);
}

}  // namespace

TEST(Curve3, HalfCirclesLiftIntoTheHorizontalPlane)
{
    const double h = 2.5;
    const Frame f = kFlat(h);
    const GeoPt2 a = {1, 0}, b = {-1, 0};
    for (double bulge : {1.0, -1.0}) {
        SCOPED_TRACE(bulge);
        GeoCurve* arc = CrvNewArcBulge(&a, &b, bulge);
        G3Curve* up = Up(arc, f);
        ASSERT_NE(up, nullptr);
        const G3Arc* g = static_cast<const G3Arc*>(up->geom);
        // The vector points from the chord towards the middle of the arc: up to (0, 1) for bulge
        // 1, down to (0, -1) for bulge -1.
        EXPECT_VEC_NEAR(G3ArcW(g), (G3Vec{0, bulge, 0}), 1e-15);
        G3Vec n;
        double d;
        int status = -1;
        ASSERT_EQ(G3CurvePlane(up, &n, &d, &status), 1);
        EXPECT_EQ(status, 0);
        // The normal follows the turn of the arc, so a clockwise arc has its normal pointing down.
        // The plane offset d is normal times point and changes sign with it: 2.5 or -2.5.
        EXPECT_VEC_NEAR(n, (G3Vec{0, 0, bulge}), 1e-15);
        EXPECT_NEAR(d, bulge * h, 1e-15);
        GeoCurve* down = Down(up, f);
        ASSERT_NE(down, nullptr);
        EXPECT_NEAR(CrvArc(down)->seg[ARC_B], bulge, 1e-15);
        int dir;
        CrvArcDirection(down, &dir);
        EXPECT_EQ(dir, bulge > 0 ? 1 : -1);
        CrvFree(down);
        G3CurveFree(up);
        CrvFree(arc);
    }
}

TEST(Curve3, FramesThatAreNotOrthonormalAreRefused)
{
    const GeoPt2 a = {1, 0}, b = {-1, 0};
    GeoCurve* arc = CrvNewArcBulge(&a, &b, 1);
    GeoCurve* line = CrvNewLine(&a, &b);
    const G3Vec O = {0, 0, 0}, X = {1, 0, 0}, Y2 = {0, 2, 0}, X2 = {2, 0, 0}, skew = {0.1, 1, 0};
    // Taken after arc and line exist, so these two are part of the count and are freed only after
    // the final comparison.
    const long before = MemTestLiveBlocks();
    for (const GeoCurve* c : {arc, line}) {
        EXPECT_EQ(G3CurveFromPlanar(c, &O, &X, &Y2), nullptr) << "lengths 1 and 2";
        EXPECT_EQ(G3CurveFromPlanar(c, &O, &X2, &Y2), nullptr) << "equal but not unit";
        EXPECT_EQ(G3CurveFromPlanar(c, &O, &X, &skew), nullptr) << "not at right angles";
    }
    // The weaker test wants only equal lengths and a right angle, which (2, 0, 0) and (0, 2, 0)
    // satisfy. Conversion needs the stronger one, since such a pair would double all sizes.
    EXPECT_EQ(G3IsOrthoPair(&X2, &Y2), 1);
    EXPECT_EQ(G3IsOrthonormal(&X2, &Y2), 0);
    const Frame f = kFlat(0);
    G3Curve* up = Up(arc, f);
    EXPECT_EQ(G3CurveToPlanar(up, &O, &X, &Y2), nullptr);
    const G3Vec nanO = {NAN, 0, 0};
    EXPECT_EQ(G3CurveFromPlanar(arc, &nanO, &X, &f.Y), nullptr);
    G3CurveFree(up);
    EXPECT_EQ(MemTestLiveBlocks(), before);
    CrvFree(arc);
    CrvFree(line);
}

TEST(Curve3, BoxesOfCirclesAndArcs)
{
    const double a = 3, b = -2, r = 1.5, h = 4;
    const GeoPt2 c = {a, b};
    GeoCurve* circle = CrvNewCircle(&c, r);
    G3Curve* up = Up(circle, kFlat(h));
    EXPECT_NEAR(up->box.xmin, a - r, 1e-12);
    EXPECT_NEAR(up->box.xmax, a + r, 1e-12);
    EXPECT_NEAR(up->box.ymin, b - r, 1e-12);
    EXPECT_NEAR(up->box.ymax, b + r, 1e-12);
    EXPECT_NEAR(up->box.zmin, h, 1e-12);
    EXPECT_NEAR(up->box.zmax, h, 1e-12);
    G3CurveFree(up);

    // In tilted frames the box holds every point of the range and touches it on each side.
    Rng rng(5);
    for (int i = 0; i < 50; ++i) {
        const Frame f = RandomFrame(rng);
        const GeoPt2 p = rng.Pt(10), q = rng.Pt(10);
        GeoCurve* arc = CrvNewArcBulge(&p, &q, rng.Uniform(-3, 3));
        // The random polyline is made anew for this list and freed inside the loop. The circle
        // serves all frames and the arc all of this round, so they must outlive it.
        for (GeoCurve* k : {circle, arc, RandomPline(rng, 20, 6)}) {
            G3Curve* g = Up(k, f);
            ASSERT_NE(g, nullptr);
            // Starts inside out, so the first sample replaces the bounds whatever its value.
            G3Box seen = {1e99, 1e99, 1e99, -1e99, -1e99, -1e99};
            for (int s = 0; s <= 20000; ++s) {
                const double t = g->start.t + (g->end.t - g->start.t) * s / 20000;
                G3Vec v;
                ASSERT_EQ(G3CurveEval(g, t, &v), 1);
                EXPECT_GE(v.x, g->box.xmin - 1e-9);
                EXPECT_LE(v.x, g->box.xmax + 1e-9);
                EXPECT_GE(v.z, g->box.zmin - 1e-9);
                EXPECT_LE(v.z, g->box.zmax + 1e-9);
                seen.xmin = std::min(seen.xmin, v.x);
                seen.zmax = std::max(seen.zmax, v.z);
            }
            // Samples can step over the true extreme, so touching is tested to 1e-3, while staying
            // inside the box is tested to 1e-9.
            EXPECT_NEAR(seen.xmin, g->box.xmin, 1e-3);
            EXPECT_NEAR(seen.zmax, g->box.zmax, 1e-3);
            G3CurveFree(g);
            if (k != circle && k != arc)
                CrvFree(k);
        }
        CrvFree(arc);
    }
    CrvFree(circle);
}

TEST(Curve3, PolylinePlaneDetection)
{
    const Frame f = kFlat(1);
    const GeoPt2 line[4] = {{0, 0}, {1, 1}, {2, 2}, {5, 5}};
    GeoCurve* straight = CrvNewPlinePts(line, 4);
    G3Curve* up = Up(straight, f);
    int status = -1;
    EXPECT_EQ(G3CurvePlane(up, nullptr, nullptr, &status), 0);
    // Status 1 means that the points span no plane: they all lie on one line, so infinitely many
    // planes hold them.
    EXPECT_EQ(status, 1);
    G3CurveFree(up);
    CrvFree(straight);

    const GeoPt2 square[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}};
    GeoCurve* flat = CrvNewPlinePts(square, 5);
    up = Up(flat, f);
    G3Vec n;
    double d;
    ASSERT_EQ(G3CurvePlane(up, &n, &d, &status), 1);
    EXPECT_VEC_NEAR(n, (G3Vec{0, 0, 1}), 1e-15);
    EXPECT_NEAR(d, 1, 1e-15);
    // A vertex lifted off the plane by more than the point tolerance: not planar.
    G3Pline* pl = static_cast<G3Pline*>(up->geom);
    // A vertex takes six numbers, with z third, so this raises vertex 4, the point (0, 2). Status
    // 2 then says that the points span a plane but do not all lie in it.
    pl->first.v[6 * 4 + 2] += 1.2e-5;
    EXPECT_EQ(G3CurvePlane(up, &n, &d, &status), 0);
    EXPECT_EQ(status, 2);
    // From 1.2e-5 this goes to -0.9e-5, and the next step brings it to 0.9e-5. The tolerance thus
    // lies between 0.9e-5 and 1.2e-5.
    pl->first.v[6 * 4 + 2] -= 2.1e-5;
    pl->first.v[6 * 4 + 2] += 1.8e-5;  // 0.9e-5 off: still planar
    EXPECT_EQ(G3CurvePlane(up, &n, &d, &status), 1);
    G3CurveFree(up);
    CrvFree(flat);

    const GeoPt2 a = {0, 0};
    GeoCurve* l = CrvNewLine(&a, &square[2]);
    up = Up(l, f);
    EXPECT_EQ(G3CurvePlane(up, &n, &d, &status), 0);
    EXPECT_EQ(status, 1);
    G3CurveFree(up);
    CrvFree(l);
}

// Lifting then projecting gives back the same 2-D curve; evaluation commutes with lifting.
TEST(Curve3, RoundTripsAndEvaluationAgreeWithTwoDimensions)
{
    Rng r(17);
    const long before = MemTestLiveBlocks();
    for (int i = 0; i < 80; ++i) {
        const Frame f = RandomFrame(r);
        const GeoPt2 p = r.Pt(20), q = r.Pt(20), m = r.Pt(20);
        std::vector<GeoCurve*> curves = {CrvNewLine(&p, &q), CrvNewArc3Pt(&p, &m, &q),
                                         CrvNewCircle(&m, r.Uniform(0.1, 5)), RandomPline(r, 25, 7),
                                         CrvNewCircle(&m, 0)};
        // Arc parameters run from 0 to 2, and those above 1 lie on the complement, so this range
        // usually ends beyond the segment itself. The polyline has 25 vertices and runs from 0 to
        // 24.
        CrvSetRange(curves[1], r.Uniform(0, 0.9), r.Uniform(1, 2));
        CrvSetRange(curves[3], r.Uniform(0, 5), r.Uniform(10, 24));
        for (GeoCurve* c : curves) {
            SCOPED_TRACE(c->type);
            G3Curve* up = Up(c, f);
            ASSERT_NE(up, nullptr);
            GeoCurve* down = Down(up, f);
            ASSERT_NE(down, nullptr);
            ASSERT_EQ(down->type, c->type);
            // Parameters must survive exactly, since only coordinates pass through the frame;
            // lengths and bulges are allowed rounding.
            EXPECT_EQ(down->start.t, c->start.t);
            EXPECT_EQ(down->end.t, c->end.t);
            EXPECT_EQ(down->end.span, c->end.span);
            EXPECT_NEAR(CrvLength(down), CrvLength(c), 1e-9);
            if (c->type == CRV_ARC) {
                EXPECT_NEAR(CrvArc(down)->seg[ARC_B], CrvArc(c)->seg[ARC_B], 1e-9);
                EXPECT_EQ(CrvArc(down)->degenerate, CrvArc(c)->degenerate);
            }
            // Samples cover the full parameter domain of each type, not just the range set above,
            // which the start and end points check further down.
            const double hi = c->type == CRV_ARC ? 2 : c->type == CRV_LINE ? 1 : 24;
            for (int s = 0; s <= 40; ++s) {
                const double t = hi * s / 40;
                GeoPt2 d2[3], d2b[3];
                G3Vec d3[3];
                const GeoParam prm = {t, 0};
                CrvEvalDerivs(c, &prm, 2, d2);
                CrvEvalDerivs(down, &prm, 2, d2b);
                EXPECT_PT_NEAR(d2b[0], d2[0], 1e-9);
                ASSERT_EQ(G3CurveEvalDerivs(up, t, 2, d3), 1) << t;
                EXPECT_VEC_NEAR(d3[0], Lift(f, d2[0]), 1e-9);
                // The tolerance grows with the derivative, as rounding in a long vector is larger
                // in absolute terms.
                EXPECT_VEC_NEAR(d3[1], Lift(f, d2[1], 0), 1e-7 * (1 + GeoLen(&d2[1])));
                EXPECT_VEC_NEAR(d3[2], Lift(f, d2[2], 0), 1e-6 * (1 + GeoLen(&d2[2])));
            }
            G3Vec s3, e3;
            GeoPt2 s2, e2;
            G3CurveStartPoint(up, &s3);
            G3CurveEndPoint(up, &e3);
            CrvStartPoint(c, &s2);
            CrvEndPoint(c, &e2);
            EXPECT_VEC_NEAR(s3, Lift(f, s2), 1e-9);
            EXPECT_VEC_NEAR(e3, Lift(f, e2), 1e-9);
            CrvFree(down);
            G3CurveFree(up);
            CrvFree(c);
        }
    }
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

TEST(Curve3, FailuresLeaveNothingAllocated)
{
    Rng r(3);
    const Frame f = kFlat(1);
    const GeoPt2 p = {1, 2}, q = {3, 1};
    GeoCurve* curves[] = {CrvNewLine(&p, &q), CrvNewArcBulge(&p, &q, 0.5), RandomPline(r, 30, 9)};
    for (GeoCurve* c : curves) {
        // The maker is passed as a callable together with the free function that fits its result:
        // G3CurveFree when lifting, CrvFree when projecting.
        EXPECT_GE(ExpectCleanFailures([&] { return Up(c, f); }, G3CurveFree), 1);
        G3Curve* up = Up(c, f);
        EXPECT_GE(ExpectCleanFailures([&] { return Down(up, f); }, CrvFree), 1);
        G3CurveFree(up);
        CrvFree(c);
    }
    G3CurveFree(nullptr);
    G3PlineFree(nullptr);

    // Unknown types: 0, output untouched.
    GeoCurve* corner = CrvNew();
    corner->type = CRV_CORNER;
    EXPECT_EQ(Up(corner, f), nullptr);
    CrvFree(corner);
    // Type 9 with no geometry stands for an unknown curve. It lives on the stack, so it must not
    // be given to G3CurveFree.
    G3Curve bare = {9, nullptr, {}, {0, 0}, {1, 0}};
    G3Vec out = {7, 7, 7};
    EXPECT_EQ(G3CurveEvalDerivs(&bare, 0.5, 1, &out), 0);
    EXPECT_EQ(out.x, 7);
    EXPECT_EQ(Down(&bare, f), nullptr);
    int status = 0;
    EXPECT_EQ(G3CurvePlane(&bare, nullptr, nullptr, &status), 0);
    G3Vec n = {1, 1, 1};
    // All three components are 7, so each becomes 7 / (7 * sqrt(3)) = sqrt(1 / 3).
    EXPECT_EQ(G3Normalize(&out, &n), 1);
    const G3Vec tiny = {1e-7, 0, 0};
    // A vector of length 1e-7 is too short to give a direction, so the call refuses it and out
    // keeps its sevens.
    EXPECT_EQ(G3Normalize(&tiny, &out), 0);
    EXPECT_EQ(out.y, 7) << "untouched";
    EXPECT_NEAR(n.y, std::sqrt(1 / 3.0), 1e-15);
    G3Vec s;
    // G3Set returns the vector it has filled, which is what lets the calls be nested.
    G3Copy(G3Set(1, 2, 3, &s), &out);
    EXPECT_EQ(out.z, 3);
    (void)kPi;
}

// An arc's turn and sweep seen in a frame are those of its projection into that frame, to
// the bit: arcs both ways, half and whole circles, ranges into the complement and a point
// arc, seen in their own frame, in the same plane from below and in random frames.
TEST(Curve3, ArcInFrameIsTheProjectionsTurnAndSweep)
{
    Rng r(29);
    // Counted before the cases are built, so every case curve must be freed in the loop for the
    // final count to match.
    const long before = MemTestLiveBlocks();
    const GeoPt2 a = {1, 0}, b = {-1, 0}, c = {0.5, 2}, m = {3, -1};
    struct Case {
        GeoCurve* curve;
        double t0, t1;
    };
    const Case cases[] = {
        {CrvNewArcBulge(&a, &c, 0.4), 0, 1},   {CrvNewArcBulge(&a, &c, -0.4), 0, 1},
        {CrvNewArcBulge(&a, &b, 1.0), 0, 1},   {CrvNewArcBulge(&a, &b, -1.0), 0.2, 1.7},
        {CrvNewCircle(&m, 2.5), 0, 2},         {CrvNewArcBulge(&c, &m, 3.0), 0.5, 1.5},
        {CrvNewCircle(&m, 0), 0, 2},
    };
    for (const Case& k : cases) {
        CrvSetRange(k.curve, k.t0, k.t1);
        // The second frame has Y reversed, so X x Y points down and the same arc appears to turn
        // the other way.
        std::vector<Frame> frames = {kFlat(0.5), Frame{{0, 0, 0}, {1, 0, 0}, {0, -1, 0}}};
        for (int i = 0; i < 20; ++i)
            frames.push_back(RandomFrame(r));
        // The arc is lifted once, through the first frame, and then viewed from all of them;
        // lifting it again for each frame would always show it flat.
        const G3Curve* up = Up(k.curve, frames[0]);
        ASSERT_NE(up, nullptr);
        for (const Frame& f : frames) {
            SCOPED_TRACE(testing::Message() << CrvArc(k.curve)->seg[ARC_B] << " over " << k.t0 << " to " << k.t1);
            GeoCurve* down = Down(up, f);
            ASSERT_NE(down, nullptr);
            // 7 is no valid direction and -1 no valid sweep, so a call that reports success
            // without writing would be noticed.
            int dir = 7, turn = 7;
            double sweep = -1, expected = -1;
            ASSERT_EQ(CrvArcDirection(down, &dir), 1);
            ASSERT_EQ(CrvArcSweep(down, &expected), 1);
            ASSERT_EQ(G3ArcInFrame(up, &f.O, &f.X, &f.Y, &turn, &sweep), 1);
            EXPECT_EQ(turn, dir);
            EXPECT_EQ(sweep, expected);
            CrvFree(down);
        }
        G3CurveFree(const_cast<G3Curve*>(up));
        CrvFree(k.curve);
    }
    EXPECT_EQ(MemTestLiveBlocks(), before);

    // No arc, or no orthonormal frame: 0, outputs untouched.
    GeoCurve* line = CrvNewLine(&a, &b);
    GeoCurve* arc = CrvNewArcBulge(&a, &b, 0.5);
    const Frame f = kFlat(0);
    G3Curve* upLine = Up(line, f);
    G3Curve* upArc = Up(arc, f);
    const G3Vec X2 = {2, 0, 0}, Y2 = {0, 2, 0};
    int turn = 7;
    double sweep = -1;
    EXPECT_EQ(G3ArcInFrame(upLine, &f.O, &f.X, &f.Y, &turn, &sweep), 0);
    // These axes are equal and at right angles but 2 long, so the arc is refused for the frame
    // alone.
    EXPECT_EQ(G3ArcInFrame(upArc, &f.O, &X2, &Y2, &turn, &sweep), 0);
    EXPECT_EQ(G3ArcInFrame(nullptr, &f.O, &f.X, &f.Y, &turn, &sweep), 0);
    EXPECT_EQ(turn, 7);
    EXPECT_EQ(sweep, -1);
    G3CurveFree(upLine);
    G3CurveFree(upArc);
    CrvFree(line);
    CrvFree(arc);
}
