// Properties of offsets over random arcs and gentle polylines (open, and closed convex
// ones): every vertex and every sampled point of the result lies at |d| from the source
// within 1e-9 of the drawing's scale, arcs stay arcs, and every run has two vertices.
#include "curve_check_support.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_offset.h"
#include "kernel/geo_pt.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

class OffsetProperty : public TolGuard, public ::testing::WithParamInterface<double> {};

// Polyline heading roughly along +x: segments of 3 to 6 units turning at most 70 degrees
// from the base direction, a third of them arcs of at most about 90 degrees.
CurvePtr GentlePline(Rng& rng, double scale, int* arcs)
{
    std::vector<GeoPt2> pts = {{0, 0}};
    std::vector<double> bulges;
    *arcs = 0;
    const int n = rng.Int(2, 7);
    for (int i = 0; i < n; ++i) {
        const double a = rng.Uniform(-1.2, 1.2), len = rng.Uniform(3, 6);
        pts.push_back({pts.back().x + len * std::cos(a), pts.back().y + len * std::sin(a)});
        const bool arc = rng.Int(0, 2) == 0;
        bulges.push_back(arc ? rng.Uniform(0.05, 0.4) * (rng.Int(0, 1) ? 1 : -1) : 0.0);
        *arcs += arc;
    }
    for (GeoPt2& p : pts)
        p = {p.x * scale, p.y * scale};
    return Pline(pts, bulges);
}

// Convex polygon, counter-clockwise, corners on a circle of radius 10.
CurvePtr ConvexPolygon(Rng& rng, double scale, bool ccw)
{
    const int n = rng.Int(3, 8);
    std::vector<GeoPt2> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * (i + rng.Uniform(0.2, 0.8)) / n;
        pts.push_back({10 * scale * std::cos(a), 10 * scale * std::sin(a)});
    }
    if (!ccw)
        std::reverse(pts.begin(), pts.end());
    pts.push_back(pts[0]);
    return Pline(pts);
}

struct Check {
    int arcsOut = 0;
    int runs = 0;
};

Check CheckOffset(const GeoCurve* src, double d, double scale)
{
    GeoList* list = LstCreate();
    Check check;
    check.runs = CrvOffset(src, d, list);
    const double tol = 1e-9 * 20 * scale;
    for (GeoListNode* node = LstHead(list); node; node = LstTail(node)) {
        const GeoCurve* c = static_cast<const GeoCurve*>(LstData(node));
        if (c->type != CRV_PLINE) {
            for (int k = 0; k <= 16; ++k) {
                const GeoPt2 p = EvalAt(c, c->start.t + (c->end.t - c->start.t) * k / 16);
                EXPECT_NEAR(DistanceToCurve(src, p), std::fabs(d), tol);
            }
            continue;
        }
        const GeoPlinePiece* piece = &CrvPline(c)->first;
        EXPECT_GE(piece->count, 2);
        for (int i = 0; i + 1 < piece->count; ++i) {
            const double* seg = piece->v + 3 * i;
            check.arcsOut += std::fabs(seg[ARC_B]) > 1e-9;
            for (int k = 0; k <= 8; ++k) {
                GeoPt2 p;
                ArcEval(seg, k / 8.0, &p, nullptr);
                EXPECT_NEAR(DistanceToCurve(src, p), std::fabs(d), tol)
                    << "segment " << i << " at " << k / 8.0;
            }
        }
    }
    LstDestroyWith(list, CrvFreeItem);
    return check;
}

TEST_P(OffsetProperty, GentlePolylines)
{
    const double scale = GetParam();
    Rng rng(31);
    for (int trial = 0; trial < 60; ++trial) {
        int arcs = 0;
        CurvePtr pl = GentlePline(rng, scale, &arcs);
        const double d = rng.Uniform(0.1, 0.5) * scale * (trial % 2 ? 1 : -1);
        SCOPED_TRACE(trial);
        const Check c = CheckOffset(pl.get(), d, scale);
        EXPECT_EQ(c.runs, 1);
        EXPECT_GE(c.arcsOut, arcs);  // every source arc keeps an arc
    }
}

TEST_P(OffsetProperty, ClosedConvexPolygons)
{
    const double scale = GetParam();
    Rng rng(32);
    for (int trial = 0; trial < 40; ++trial) {
        const bool ccw = trial % 2;
        CurvePtr poly = ConvexPolygon(rng, scale, ccw);
        const double d = rng.Uniform(0.1, 0.8) * scale * (trial % 4 < 2 ? 1 : -1);
        SCOPED_TRACE(trial);
        GeoList* list = LstCreate();
        ASSERT_EQ(CrvOffset(poly.get(), d, list), 1);
        const GeoCurve* out = static_cast<const GeoCurve*>(LstFirstData(list));
        EXPECT_TRUE(CrvIsClosed(out));
        const bool outwards = (d > 0) == ccw;
        const int n = PlineVertexTotal(CrvPline(poly.get()));
        EXPECT_EQ(PlineVertexTotal(CrvPline(out)), outwards ? 2 * n - 1 : n);
        LstDestroyWith(list, CrvFreeItem);
        CheckOffset(poly.get(), d, scale);
    }
}

TEST_P(OffsetProperty, Arcs)
{
    const double scale = GetParam();
    Rng rng(33);
    for (int trial = 0; trial < 60; ++trial) {
        CurvePtr arc = RandomCurve(rng, 1);
        const GeoPt2 origin = {0, 0};
        CrvScale(arc.get(), &origin, scale);
        double r = 0;
        CrvArcRadius(arc.get(), &r);
        const double d = rng.Uniform(-0.9, 0.9) * r;
        SCOPED_TRACE(trial);
        const Check c = CheckOffset(arc.get(), d, scale);
        EXPECT_EQ(c.runs, 1);
    }
}

// Wild polylines and distances: whatever is left, every run is a curve of at least two
// finite vertices with a range over all of them.
TEST_F(TolGuard, WildOffsetsKeepWholeRuns)
{
    Rng rng(34);
    for (int trial = 0; trial < 300; ++trial) {
        CurvePtr pl = RandomCurve(rng, 2);
        const double d = rng.Uniform(-6, 6);
        GeoList* list = LstCreate();
        const int n = CrvOffset(pl.get(), d, list);
        EXPECT_EQ(n, list->count);
        for (GeoListNode* node = LstHead(list); node; node = LstTail(node)) {
            const GeoCurve* c = static_cast<const GeoCurve*>(LstData(node));
            const int total = PlineVertexTotal(CrvPline(c));
            ASSERT_GE(total, 2) << trial;
            EXPECT_EQ(c->start.t, 0.0);
            EXPECT_EQ(c->end.t, total - 1.0);
            EXPECT_EQ(c->end.span, total - 2);
            const GeoPlinePiece* p = &CrvPline(c)->first;
            for (int i = 0; i < 3 * p->count - 1; ++i)
                ASSERT_TRUE(std::isfinite(p->v[i])) << trial;
        }
        LstDestroyWith(list, CrvFreeItem);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, OffsetProperty, ::testing::Values(1.0, 1000.0));

}  // namespace
