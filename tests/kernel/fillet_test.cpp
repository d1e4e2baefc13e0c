// Fillets: known corners, tangency of random line and arc fillets, and the cases that
// have no fillet.
#include "curve_check_support.h"
#include "kernel/geo_fillet.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

class Fillet : public TolGuard {};

struct Result {
    int ok;
    GeoParam p1, p2;
    GeoPt2 t1, t2, centre;
};

Result FilletOf(const GeoCurve* a, const GeoCurve* b, double r)
{
    Result res{};
    res.ok = CrvFillet(a, b, r, &res.p1, &res.p2, &res.t1, &res.t2, &res.centre);
    return res;
}

// The fillet circle touches the curve at its tangent point: the point is the curve's own
// point at the param, lies at r from the centre, and the radius there is normal to the
// curve.
void ExpectTangent(const GeoCurve* c, const GeoParam& p, const GeoPt2& tp, const GeoPt2& centre,
                   double r)
{
    GeoPt2 point, tangent, radial, u;
    ASSERT_TRUE(CrvPointTangent(c, p.t, &point, &tangent));
    EXPECT_PT_NEAR(point, tp, 1e-9);
    EXPECT_NEAR(GeoDist(&tp, &centre), r, 1e-7 * (1 + r));
    GeoSub(&tp, &centre, &radial);
    ASSERT_TRUE(GeoUnit(&tangent, &u));
    EXPECT_NEAR(GeoDot(&radial, &u), 0, 1e-7 * (1 + r));
}

// Line corners, meeting and with a gap between the ends (the estimate from the tangent
// lines still starts the solve).
TEST_F(Fillet, LineCorners)
{
    const struct {
        double a[4], b[4], r;
        GeoPt2 t1, t2, centre;
        double p1, p2;
    } cases[] = {
        {{10, 0, 0, 0}, {0, 0, 0, 10}, 1, {1, 0}, {0, 1}, {1, 1}, 0.9, 0.1},
        {{10, 0, 0.5, 0}, {0, 0.5, 0, 10}, 2, {2, 0}, {0, 2}, {2, 2}, 8.0 / 9.5, 1.5 / 9.5},
        {{0, 0, 10, 0}, {10, 0, 10, -10}, 1, {9, 0}, {10, -1}, {9, -1}, 0.9, 0.1},
        // 60 degrees: the tangent points lie r cot(30 degrees) from the corner.
        {{10, 0, 0, 0}, {0, 0, 5, 5 * std::sqrt(3.0)}, 1, {std::sqrt(3.0), 0}, {std::sqrt(0.75), 1.5},
         {std::sqrt(3.0), 1}, 1 - std::sqrt(3.0) / 10, std::sqrt(3.0) / 10},
    };
    for (const auto& k : cases) {
        auto a = Line(k.a[0], k.a[1], k.a[2], k.a[3]), b = Line(k.b[0], k.b[1], k.b[2], k.b[3]);
        const Result res = FilletOf(a.get(), b.get(), k.r);
        ASSERT_EQ(res.ok, 1);
        EXPECT_PT_NEAR(res.t1, k.t1, 1e-9);
        EXPECT_PT_NEAR(res.t2, k.t2, 1e-9);
        EXPECT_PT_NEAR(res.centre, k.centre, 1e-9);
        EXPECT_NEAR(res.p1.t, k.p1, 1e-12);
        EXPECT_NEAR(res.p2.t, k.p2, 1e-12);
    }
}

TEST_F(Fillet, ImpossibleCases)
{
    auto a = Line(0, 0, 10, 0), b = Line(0, 5, 10, 5), c = Line(10, 0, 20, 0);
    auto corner = Line(10, 0, 10, 10);
    GeoPt2 t1, t2, ce;
    EXPECT_EQ(CrvFillet(a.get(), b.get(), 1, nullptr, nullptr, &t1, &t2, &ce), 0);  // parallel
    EXPECT_EQ(CrvFillet(a.get(), c.get(), 1, nullptr, nullptr, &t1, &t2, &ce), 0);  // collinear
    EXPECT_EQ(CrvFillet(a.get(), corner.get(), 0, nullptr, nullptr, &t1, &t2, &ce), 0);
    EXPECT_EQ(CrvFillet(a.get(), corner.get(), -1, nullptr, nullptr, &t1, &t2, &ce), 0);
    // Starting from points that have met.
    const GeoParam end = {1, 1}, start = {0, 1};
    GeoParam p1, p2;
    EXPECT_EQ(FilletSolve(&end, a.get(), 1, corner.get(), &start, 1, 1, &t1, &p1, &t2, &p2, &ce), 0);
    // A curve held fixed is not solved.
    const GeoParam s1 = {0.9, 1}, s2 = {0.1, 1};
    EXPECT_EQ(FilletSolve(&s1, a.get(), 0, corner.get(), &s2, 1, 1, &t1, &p1, &t2, &p2, &ce), 0);
}

// Concentric circles 2 apart hold no fillet of radius 0.5: the solve gives up.
TEST_F(Fillet, NoConvergenceGivesZero)
{
    auto a = Circle(0, 0, 1), b = Circle(0, 0, 3);
    GeoPt2 t1, t2, ce;
    GeoParam p1, p2;
    for (double s : {0.1, 0.5, 0.9, 1.3}) {
        const GeoParam s1 = {s, 0}, s2 = {s + 0.2, 0};
        EXPECT_EQ(FilletSolve(&s1, a.get(), 1, b.get(), &s2, 1, 0.5, &t1, &p1, &t2, &p2, &ce), 0);
    }
}

// A closed curve wraps within its range; an arc's tangent point may lie on its circle past
// either end, where the circle's parameter comes round through 2 to 0.
TEST_F(Fillet, WrapOnClosedCurvesAndRoundArcs)
{
    auto circle = Circle(0, 0, 1);
    EXPECT_DOUBLE_EQ(FilletWrapParam(circle.get(), -0.25), 1.75);
    EXPECT_DOUBLE_EQ(FilletWrapParam(circle.get(), 2.5), 0.5);
    auto line = Line(0, 0, 1, 0);
    EXPECT_DOUBLE_EQ(FilletWrapParam(line.get(), -0.25), -0.25);
    const GeoPt2 c = {0, 0};
    GeoCurve* half = CrvNewArc(&c, 1, M_PI, M_PI, 1);
    ASSERT_NE(half, nullptr);
    EXPECT_DOUBLE_EQ(FilletWrapParam(half, 2.25), 0.25);
    EXPECT_DOUBLE_EQ(FilletWrapParam(half, -0.25), 1.75);
    EXPECT_DOUBLE_EQ(FilletWrapParam(half, 0.5), 0.5);
    CrvFree(half);
}

// Random corners: two curves meeting at a point at angles away from 0 and 180 degrees.
TEST_F(Fillet, RandomCornersAreTangent)
{
    Rng rng(5);
    int solved = 0, corners = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const GeoPt2 v = rng.Pt(5);
        const double a1 = rng.Uniform(0, 2 * kPi);
        const double turn = rng.Uniform(0.3, kPi - 0.3) * (rng.Int(0, 1) ? 1 : -1);
        const double a2 = a1 + turn;
        const double len1 = rng.Uniform(4, 8), len2 = rng.Uniform(4, 8);
        const GeoPt2 p0 = {v.x - len1 * std::cos(a1), v.y - len1 * std::sin(a1)};
        const GeoPt2 p2 = {v.x + len2 * std::cos(a2), v.y + len2 * std::sin(a2)};
        // Each side a line or a gentle arc through the same ends.
        const int kinds = trial % 4;
        const double b1 = (kinds & 1) ? rng.Uniform(-0.2, 0.2) : 0.0;
        const double b2 = (kinds & 2) ? rng.Uniform(-0.2, 0.2) : 0.0;
        CurvePtr c1(b1 != 0 ? CrvNewArcBulge(&p0, &v, b1) : CrvNewLine(&p0, &v));
        CurvePtr c2(b2 != 0 ? CrvNewArcBulge(&v, &p2, b2) : CrvNewLine(&v, &p2));
        const double r = rng.Uniform(0.1, 1.0);
        // The arcs bend the tangents: keep corners whose tangents turn 0.3 to pi - 0.3.
        GeoPt2 d1, d2, u1, u2;
        CrvEndTangent(c1.get(), &d1);
        CrvStartTangent(c2.get(), &d2);
        GeoUnit(&d1, &u1);
        GeoUnit(&d2, &u2);
        const double tturn = std::fabs(std::atan2(GeoCross(&u1, &u2), GeoDot(&u1, &u2)));
        if (tturn < 0.3 || tturn > kPi - 0.3)
            continue;
        ++corners;
        SCOPED_TRACE(trial);
        // Either curve may run the other way: every pairing of ends gets its turn.
        if (trial & 4)
            c1.reset(b1 != 0 ? CrvNewArcBulge(&v, &p0, -b1) : CrvNewLine(&v, &p0));
        if (trial & 8)
            c2.reset(b2 != 0 ? CrvNewArcBulge(&p2, &v, -b2) : CrvNewLine(&p2, &v));
        const Result res = FilletOf(c1.get(), c2.get(), r);
        if (!res.ok) {
            ADD_FAILURE() << "no fillet";
            continue;
        }
        ++solved;
        ExpectTangent(c1.get(), res.p1, res.t1, res.centre, r);
        ExpectTangent(c2.get(), res.p2, res.t2, res.centre, r);
        // The fillet sits in the corner: its tangent points near the shared vertex.
        const double reach = 2 * r * std::tan(tturn / 2) + 1e-9;
        EXPECT_LT(GeoDist(&res.t1, &v), reach);
        EXPECT_LT(GeoDist(&res.t2, &v), reach);
    }
    EXPECT_EQ(solved, corners);
    EXPECT_GT(corners, 250);
}

}  // namespace
