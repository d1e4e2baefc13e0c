// Properties of every intersection over random line, arc and polyline pairs: hits lie on
// both curves, both parameters evaluate to the hit, swapping the curves swaps the
// parameters, and hits respect the used ranges.
#include "curve_check_support.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

const double kOn = 1e-6;

class IsxProperty : public TolGuard, public ::testing::WithParamInterface<int> {};

bool SameParam(const GeoCurve* c, double u, double v)
{
    // On a full circle the two ends are one point.
    if (c->type == CRV_ARC && CrvIsFullCircle(c) && std::fabs(std::fabs(u - v) - 2) < 1e-6)
        return true;
    return std::fabs(u - v) < 1e-5;
}

void CheckHits(const GeoCurve* a, const GeoCurve* b, const std::vector<GeoIsx>& hits)
{
    const double z = g_geoZeroTol;
    for (const GeoIsx& h : hits) {
        EXPECT_LT(DistanceToCurve(a, h.point), kOn);
        EXPECT_LT(DistanceToCurve(b, h.point), kOn);
        const GeoPt2 pa = EvalAt(a, h.param1.t), pb = EvalAt(b, h.param2.t);
        EXPECT_LT(GeoDist(&pa, &h.point), kOn);
        EXPECT_LT(GeoDist(&pb, &h.point), kOn);
        EXPECT_GE(h.param1.t, a->start.t - z);
        EXPECT_LE(h.param1.t, a->end.t + z);
        EXPECT_GE(h.param2.t, b->start.t - z);
        EXPECT_LE(h.param2.t, b->end.t + z);
        EXPECT_EQ(h.gap, 0.0);
    }
}

TEST_P(IsxProperty, RandomPairs)
{
    const int kinds = GetParam();  // kind of a * 3 + kind of b
    Rng rng(1000 + kinds);
    int total = 0;
    for (int trial = 0; trial < 150; ++trial) {
        CurvePtr a = RandomCurve(rng, kinds / 3), b = RandomCurve(rng, kinds % 3);
        ASSERT_TRUE(a && b);
        int n = 0, m = 0;
        const auto ab = Intersect(a.get(), b.get(), &n);
        const auto ba = Intersect(b.get(), a.get(), &m);
        ASSERT_EQ(n, static_cast<int>(ab.size()));
        CheckHits(a.get(), b.get(), ab);
        CheckHits(b.get(), a.get(), ba);
        ASSERT_EQ(ab.size(), ba.size()) << "trial " << trial;
        for (const GeoIsx& h : ab) {
            bool found = false;
            for (const GeoIsx& g : ba) {
                found = found || (GeoDist(&h.point, &g.point) < 1e-6 &&
                                  SameParam(a.get(), h.param1.t, g.param2.t) &&
                                  SameParam(b.get(), h.param2.t, g.param1.t));
            }
            EXPECT_TRUE(found) << "trial " << trial << " hit at " << h.point.x << ", "
                               << h.point.y;
        }
        total += n;
    }
    EXPECT_GT(total, 20);  // the random pairs do meet
}

INSTANTIATE_TEST_SUITE_P(AllTypePairs, IsxProperty, ::testing::Range(0, 9));

// Self-crossings of random polylines lie on the polyline at both parameters, which differ.
TEST_F(TolGuard, RandomSelfCrossings)
{
    Rng rng(77);
    int total = 0;
    for (int trial = 0; trial < 200; ++trial) {
        CurvePtr p = RandomCurve(rng, 2);
        const auto hits = Intersect(p.get(), p.get());
        for (const GeoIsx& h : hits) {
            const GeoPt2 p1 = EvalAt(p.get(), h.param1.t), p2 = EvalAt(p.get(), h.param2.t);
            EXPECT_LT(GeoDist(&p1, &h.point), kOn);
            EXPECT_LT(GeoDist(&p2, &h.point), kOn);
            EXPECT_GT(std::fabs(h.param1.t - h.param2.t), g_geoPointTol);
        }
        total += static_cast<int>(hits.size());
    }
    EXPECT_GT(total, 20);
}

}  // namespace
