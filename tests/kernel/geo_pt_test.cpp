#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel_support.h"

#include <cmath>
#include <functional>

namespace {
const double kPi = 3.14159265358979323846;
}

using PtAngle = TolGuard;

TEST_F(PtAngle, AngleTable)
{
    struct Case {
        double y, x, expect;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 1.570796326794897},
        {-1, 0, 4.7123889803846915},
        {1e-5, -1, kPi},           // y within the point tolerance counts as 0
        {-1e-5, 1, 0},
        {1, 1e-5, 1.570796326794897},
        {1, 1, kPi / 4},
        {-1, -1, 5 * kPi / 4},
        {-1, 1, 7 * kPi / 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeoAngle(c.y, c.x), c.expect) << c.y << "," << c.x;
    // A tiny negative angle stays negative; a larger one wraps.
    EXPECT_NEAR(GeoAngle(-2e-5, 100), -2e-7, 1e-15);
    EXPECT_LT(GeoAngle(-2e-5, 100), 0.0);
    EXPECT_NEAR(GeoAngle(-1e-3, 1), 2 * kPi - 0.001, 1e-9);

    const GeoPt2 a = {1, 0}, b = {0, 2}, c = {0, -3}, zero = {0, 0};
    EXPECT_EQ(GeoAngleBetween(&a, &b), 1.570796326794897);
    EXPECT_EQ(GeoAngleBetween(&a, &c), 4.7123889803846915);
    EXPECT_EQ(GeoSinAngle(&a, &zero), 0.0);
    EXPECT_EQ(GeoCosAngle(&zero, &a), 0.0);
}

TEST(Pt, UnitAndL1ScaleFailAtTheirTolerances)
{
    GeoPt2 out = {7, 7};
    const GeoPt2 tiny = {1e-7, 0};
    EXPECT_EQ(GeoUnit(&tiny, &out), 0);
    EXPECT_EQ(out.x, 7);
    const GeoPt2 small = {1e-5, 0};
    EXPECT_EQ(GeoScaleL1(&small, &out), 0);
    EXPECT_EQ(out.x, 7);
    EXPECT_EQ(GeoUnit(&small, &out), 1);
    EXPECT_EQ(out.x, 1.0);
    const GeoPt2 v = {3, -4};
    ASSERT_EQ(GeoUnit(&v, &out), 1);
    EXPECT_NEAR(out.x, 0.6, 1e-15);
    EXPECT_NEAR(out.y, -0.8, 1e-15);
    ASSERT_EQ(GeoScaleL1(&v, &out), 1);
    EXPECT_NEAR(out.x, 3.0 / 7, 1e-15);
    // Huge vectors do not overflow the length.
    const GeoPt2 huge = {1e300, 1e300};
    ASSERT_EQ(GeoUnit(&huge, &out), 1);
    EXPECT_NEAR(out.x, std::sqrt(0.5), 1e-15);
}

TEST(Pt, EqualityIsPerCoordinateAndInclusive)
{
    const GeoPt2 a = {1, 1}, b = {1 + 0.9e-5, 1 - 0.9e-5}, c = {1 + 1.1e-5, 1};
    EXPECT_EQ(GeoPtEqual(&a, &b), 1);
    EXPECT_EQ(GeoPtEqual(&a, &c), 0);
    const GeoPt2 z = {0.9e-5, -0.9e-5}, nz = {0, 1.1e-5};
    EXPECT_EQ(GeoIsZero(&z), 1);
    EXPECT_EQ(GeoIsZero(&nz), 0);
}

// Every output-writing operation gives the same result when the output is one of its
// inputs as when it is a separate record.
TEST(Pt, OutputsMayAliasInputs)
{
    using Op2 = std::function<void(const GeoPt2*, const GeoPt2*, GeoPt2*)>;
    const GeoPt2 n = {0.6, 0.8};
    const Op2 ops[] = {
        [](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoAdd(a, b, o); },
        [](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoSub(a, b, o); },
        [](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoAddScaled(a, b, -2.5, o); },
        [](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoMid(a, b, o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoScale(a, 3, o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoNeg(a, o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoPerp(a, o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoUnit(a, o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoScaleL1(a, o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoRotateVecCS(a, 0.6, 0.8, o); },
        [](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoRotatePtCS(a, b, 0.6, 0.8, o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoRotateVec(a, 1.1, o); },
        [](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoRotatePt(a, b, 1.1, o); },
        [&](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoMirrorPt(a, b, &n, o); },
        [&](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoMirrorVec(a, &n, o); },
        [](const GeoPt2* a, const GeoPt2* b, GeoPt2* o) { GeoProjectOnLine(a, b, &b[1], o); },
        [](const GeoPt2* a, const GeoPt2*, GeoPt2* o) { GeoCopyPt(a, o); },
    };
    int k = 0;
    for (const Op2& op : ops) {
        SCOPED_TRACE(k++);
        const GeoPt2 a = {1.5, -2.25};
        const GeoPt2 b[2] = {{-0.5, 3.0}, {4.0, 1.0}};
        GeoPt2 plain;
        op(&a, b, &plain);
        GeoPt2 a1 = a;
        op(&a1, b, &a1);
        EXPECT_EQ(a1.x, plain.x);
        EXPECT_EQ(a1.y, plain.y);
        GeoPt2 b1[2] = {b[0], b[1]};
        op(&a, b1, &b1[0]);
        EXPECT_EQ(b1[0].x, plain.x);
        EXPECT_EQ(b1[0].y, plain.y);
    }
}

TEST(Pt, RotationAndMirrorGeometry)
{
    const GeoPt2 p = {2, 1}, c = {1, 1};
    GeoPt2 out;
    GeoRotatePt(&p, &c, kPi / 2, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{1, 2}), 1e-15);
    const GeoPt2 q = {0, 1}, n = {0, 1};
    GeoMirrorPt(&p, &q, &n, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{2, 1}), 1e-15);
    const GeoPt2 p2 = {2, 3};
    GeoMirrorPt(&p2, &q, &n, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{2, -1}), 1e-15);
    const GeoPt2 v = {1, 0};
    GeoPerp(&v, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{0, -1}), 0) ;
}

TEST(Pt, ProjectionAndSegmentCoords)
{
    const GeoPt2 p0 = {0, 0}, p1 = {4, 0}, q = {1, 2};
    GeoPt2 foot;
    EXPECT_DOUBLE_EQ(GeoProjectOnLine(&p0, &p1, &q, &foot), 0.25);
    EXPECT_PT_NEAR(foot, (GeoPt2{1, 0}), 0);
    double along = 0, across = 0;
    ASSERT_EQ(GeoSegmentCoords(&p0, &p1, &q, &along, &across), 1);
    EXPECT_DOUBLE_EQ(along, 0.25);
    EXPECT_DOUBLE_EQ(across, 0.5) << "positive left of the chord";

    // A chord whose ends are equal points gives no NaN: t = 0 with foot p0, and no coords.
    const GeoPt2 p1b = {0.5e-5, 0};
    EXPECT_EQ(GeoProjectOnLine(&p0, &p1b, &q, &foot), 0.0);
    EXPECT_PT_NEAR(foot, p0, 0);
    along = across = 42;
    EXPECT_EQ(GeoSegmentCoords(&p0, &p0, &q, &along, &across), 0);
    EXPECT_EQ(along, 42);
}

TEST(Pt, BinomialTableLeavesTheUpperTriangle)
{
    double t[25];
    for (double& v : t)
        v = -1;
    GeoBinomialTable(5, t);
    const double row4[5] = {1, 4, 6, 4, 1};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(t[20 + j], row4[j]);
    EXPECT_EQ(t[0], 1);
    EXPECT_EQ(t[1], -1) << "right of the diagonal untouched";
    EXPECT_EQ(t[2 * 5 + 1], 2);
    double src[3] = {1, 2, 3}, dst[3] = {0, 0, 0};
    EXPECT_EQ(GeoCopyDoubles(src, 3, dst), dst);
    EXPECT_EQ(dst[2], 3);
}

using Tol = TolGuard;

TEST_F(Tol, SetZeroTolKeepsTheRatio)
{
    GeoSetZeroTol(1e-6);
    EXPECT_EQ(g_geoPointTol, 1e-5);
    EXPECT_EQ(g_geoZeroTol, 1e-6);
    EXPECT_EQ(g_geoFineTol, 1e-8);
    EXPECT_DOUBLE_EQ(GeoTolRatio(), 10);
    GeoSetZeroTol(1e-4);
    EXPECT_DOUBLE_EQ(g_geoPointTol, 1e-3);
    EXPECT_EQ(GeoZeroTol(), 1e-4);
    EXPECT_DOUBLE_EQ(g_geoFineTol, 1e-6);
    // Nonsense leaves the tolerances alone rather than poisoning later ratios.
    for (double bad : {0.0, -1e-6, double(NAN), double(INFINITY)}) {
        GeoSetZeroTol(bad);
        EXPECT_EQ(GeoZeroTol(), 1e-4);
    }
    EXPECT_DOUBLE_EQ(GeoTolRatio(), 10);
}
