// Offset cases with known answers: lines, arcs, open and closed polylines, collapsing
// pieces, and the normal's derivatives.
#include "curve_check_support.h"
#include "kernel/geo_arc.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_offset.h"
#include "kernel/geo_pt.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

class OffsetCases : public TolGuard {};

std::vector<CurvePtr> Offset(const GeoCurve* c, double d, int* result = nullptr)
{
    GeoList* list = LstCreate();
    const int n = CrvOffset(c, d, list);
    if (result)
        *result = n;
    std::vector<CurvePtr> out;
    for (GeoListNode* node = LstHead(list); node; node = LstTail(node))
        out.emplace_back(static_cast<GeoCurve*>(LstData(node)));
    LstDestroy(list);
    return out;
}

struct Vtx {
    double x, y, b;
};

std::vector<Vtx> Vertices(const GeoCurve* c)
{
    const GeoPlinePiece* p = &CrvPline(c)->first;
    std::vector<Vtx> out;
    for (int i = 0; i < p->count; ++i)
        out.push_back({p->v[3 * i], p->v[3 * i + 1], i + 1 < p->count ? p->v[3 * i + 2] : 0.0});
    return out;
}

void ExpectVertices(const GeoCurve* c, const std::vector<Vtx>& want)
{
    const auto got = Vertices(c);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "vertex " << i;
        if (i + 1 < want.size()) {
            EXPECT_NEAR(got[i].b, want[i].b, 1e-9) << "bulge " << i;
        }
    }
}

TEST_F(OffsetCases, LineMovesToTheRight)
{
    auto line = Line(0, 0, 10, 0);
    auto out = Offset(line.get(), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_PT_NEAR(EvalAt(out[0].get(), 0), (GeoPt2{0, -1}), 1e-12);
    EXPECT_PT_NEAR(EvalAt(out[0].get(), 1), (GeoPt2{10, -1}), 1e-12);
    EXPECT_DOUBLE_EQ(out[0]->box.ymin, -1);
}

TEST_F(OffsetCases, ArcsStayArcs)
{
    const GeoPt2 c = {2, 3};
    const struct {
        int dir;
        double d;
        double radius;  // 0: no result
    } cases[] = {{1, 1, 6}, {1, -2, 3}, {1, -6, 0}, {1, -5, 0}, {-1, 1, 4}, {-1, -1, 6}, {-1, 5.5, 0}};
    for (const auto& k : cases) {
        CurvePtr arc(CrvNewArc(&c, 5, 0.3, 2.0, k.dir));
        int n = -1;
        auto out = Offset(arc.get(), k.d, &n);
        ASSERT_EQ(out.size(), k.radius > 0 ? 1u : 0u) << k.dir << " " << k.d;
        EXPECT_EQ(n, static_cast<int>(out.size()));
        if (out.empty())
            continue;
        double r = 0, sweep = 0, sweep0 = 0;
        ASSERT_TRUE(CrvArcRadius(out[0].get(), &r));
        EXPECT_NEAR(r, k.radius, 1e-12);
        CrvArcSweep(out[0].get(), &sweep);
        CrvArcSweep(arc.get(), &sweep0);
        EXPECT_NEAR(sweep, sweep0, 1e-12);
        GeoPt2 oc;
        CrvArcCenter(out[0].get(), &oc);
        EXPECT_PT_NEAR(oc, c, 1e-12);
    }
    // A full circle grows as a full circle.
    auto circle = Circle(0, 0, 1);
    auto out = Offset(circle.get(), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(CrvIsFullCircle(out[0].get()));
    EXPECT_NEAR(CrvLength(out[0].get()), 4 * kPi, 1e-12);
}

// Offsetting past the centre leaves the centre point (a degenerate arc), which is no
// offset curve; a point grows back into a circle only outwards.
TEST_F(OffsetCases, ArcThroughItsCentre)
{
    const GeoPt2 c = {2, 3};
    CurvePtr arc(CrvNewArc(&c, 5, 0.3, 2.0, 1));
    CurvePtr out(CrvNew());
    EXPECT_EQ(CrvOffsetInto(-6, out.get(), arc.get()), 0);
    ASSERT_EQ(out->type, CRV_ARC);
    EXPECT_TRUE(ArcIsDegenerate(CrvArc(out.get())));
    EXPECT_PT_NEAR(EvalAt(out.get(), 0.5), c, 1e-12);
    EXPECT_FALSE(CrvOffsetCopy(arc.get(), -6));

    auto dot = Circle(1, 1, 0);
    auto grown = Offset(dot.get(), 2);
    ASSERT_EQ(grown.size(), 1u);
    double r = 0;
    CrvArcRadius(grown[0].get(), &r);
    EXPECT_NEAR(r, 2, 1e-12);
    EXPECT_TRUE(Offset(dot.get(), -2).empty());
}

// Whatever allocation fails, the offset frees what it made and the list stays whole.
TEST_F(OffsetCases, MemoryFailureLeavesNothingBehind)
{
    auto rect = Pline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
    auto arc = Circle(0, 0, 3);
    for (const GeoCurve* src : {rect.get(), arc.get()}) {
        for (long n = 1; n < 40; ++n) {
            const long live = MemTestLiveBlocks();
            GeoList* list = LstCreate();
            MemTestFailAt(n);
            const int made = CrvOffset(src, 1, list);
            MemTestFailAt(0);
            EXPECT_EQ(made, list->count) << n;
            LstDestroyWith(list, CrvFreeItem);
            EXPECT_EQ(MemTestLiveBlocks(), live) << n;
        }
    }
}

TEST_F(OffsetCases, StraightArcRecordMovesLikeALine)
{
    const GeoPt2 a = {0, 0}, m = {5, 0}, e = {10, 0};
    CurvePtr arc(CrvNewArc3Pt(&a, &m, &e));
    auto out = Offset(arc.get(), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_PT_NEAR(EvalAt(out[0].get(), 0.5), (GeoPt2{5, -1}), 1e-12);
}

TEST_F(OffsetCases, OpenPolylineCorner)
{
    auto pl = Pline({{0, 0}, {10, 0}, {10, 10}});
    auto in = Offset(pl.get(), -1);
    ASSERT_EQ(in.size(), 1u);
    ExpectVertices(in[0].get(), {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}});
    EXPECT_DOUBLE_EQ(in[0]->end.t, 2.0);
    EXPECT_EQ(in[0]->end.span, 1);

    auto out = Offset(pl.get(), 1);
    ASSERT_EQ(out.size(), 1u);
    ExpectVertices(out[0].get(), {{0, -1, 0}, {10, -1, std::tan(kPi / 8)}, {11, 0, 0}, {11, 10, 0}});
}

TEST_F(OffsetCases, ZeroDistanceCopies)
{
    auto pl = Pline({{0, 0}, {10, 0}, {10, 10}});
    auto out = Offset(pl.get(), 0);
    ASSERT_EQ(out.size(), 1u);
    ExpectVertices(out[0].get(), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
}

TEST_F(OffsetCases, ClosedRectangle)
{
    const std::vector<GeoPt2> ccw = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
    const std::vector<GeoPt2> cw = {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}};
    const struct {
        const std::vector<GeoPt2>* pts;
        double d;
        bool outwards;
    } cases[] = {{&ccw, 1, true}, {&ccw, -1, false}, {&cw, -1, true}, {&cw, 1, false}};
    for (const auto& k : cases) {
        auto rect = Pline(*k.pts);
        auto out = Offset(rect.get(), k.d);
        ASSERT_EQ(out.size(), 1u);
        const GeoCurve* c = out[0].get();
        EXPECT_TRUE(CrvIsClosed(c));
        const auto v = Vertices(c);
        int arcs = 0;
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            if (std::fabs(v[i].b) > 1e-12) {
                ++arcs;
                EXPECT_NEAR(std::fabs(v[i].b), std::tan(kPi / 8), 1e-12);
            }
        }
        if (k.outwards) {
            EXPECT_EQ(arcs, 4);
            EXPECT_EQ(v.size(), 9u);
            EXPECT_NEAR(CrvLength(c), 30 + 2 * kPi, 1e-9);
            EXPECT_NEAR(c->box.xmin, -1, 1e-12);
            EXPECT_NEAR(c->box.ymax, 6, 1e-12);
        } else {
            EXPECT_EQ(arcs, 0);
            ASSERT_EQ(v.size(), 5u);
            EXPECT_NEAR(CrvLength(c), 22, 1e-9);
            EXPECT_NEAR(c->box.xmin, 1, 1e-12);
            EXPECT_NEAR(c->box.xmax, 9, 1e-12);
            EXPECT_NEAR(c->box.ymin, 1, 1e-12);
            EXPECT_NEAR(c->box.ymax, 4, 1e-12);
        }
    }
}

// An arc of the polyline collapses on the inner side: the runs that are left still have
// two vertices or more.
TEST_F(OffsetCases, CollapsingPieceLeavesNoOneVertexRun)
{
    // Lines with a small clockwise half-circle bump (radius 1) between them.
    auto bump = Pline({{0, 0}, {4, 0}, {6, 0}, {10, 0}}, {0, -1, 0});
    for (double d : {2.0, 0.5, 1.0 - 1e-7, 1.0, 3.0, -2.0}) {
        auto out = Offset(bump.get(), d);
        ASSERT_FALSE(out.empty()) << d;
        for (const auto& c : out) {
            ASSERT_GE(PlineVertexTotal(CrvPline(c.get())), 2) << d;
            EXPECT_GE(c->end.t, 1.0);
            EXPECT_GE(c->end.span, 0);
        }
    }
    // A lone arc segment collapsing leaves nothing at all.
    auto lone = Pline({{4, 0}, {6, 0}}, {-1});
    EXPECT_TRUE(Offset(lone.get(), 2).empty());
    auto dup = Pline({{4, 0}, {4, 0}});
    EXPECT_TRUE(Offset(dup.get(), 2).empty());
}

TEST_F(OffsetCases, PartialRangeAndPieces)
{
    auto pl = Pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    CrvSetRange(pl.get(), 0.5, 1.5);
    auto out = Offset(pl.get(), -1);
    ASSERT_EQ(out.size(), 1u);
    ExpectVertices(out[0].get(), {{5, 1, 0}, {9, 1, 0}, {9, 5, 0}});

    // Pieces are offset as one chain: the corner at the piece boundary is joined.
    const GeoPt2 p0 = {0, 0}, p1 = {10, 0}, p2 = {10, 10};
    CurvePtr pieces(CrvStartPline(&p0));
    CrvPlineAddPoint(pieces.get(), &p1);
    ASSERT_TRUE(PlineAddPiece(CrvPline(pieces.get()), 3));
    CrvPlineAddPoint(pieces.get(), &p2);
    out = Offset(pieces.get(), 1);
    ASSERT_EQ(out.size(), 1u);
    ExpectVertices(out[0].get(), {{0, -1, 0}, {10, -1, std::tan(kPi / 8)}, {11, 0, 0}, {11, 10, 0}});
}

TEST_F(OffsetCases, CornerGivesItsJoinArc)
{
    GeoCorner corner = {{10, 0}, {1, 0}, {0, 1}};
    GeoCurve c = {CRV_CORNER, &corner, {10, 0, 10, 0}, {0, 0}, {1, 0}};
    CurvePtr arc(CrvOffsetCopy(&c, 1));
    ASSERT_TRUE(arc);
    EXPECT_PT_NEAR(EvalAt(arc.get(), 0), (GeoPt2{10, -1}), 1e-12);
    EXPECT_PT_NEAR(EvalAt(arc.get(), 1), (GeoPt2{11, 0}), 1e-12);
    EXPECT_FALSE(CrvOffsetCopy(&c, 1e-6));
}

// The offset curve's derivatives against finite differences of the offset point.
TEST_F(OffsetCases, OffsetDerivatives)
{
    const GeoPt2 c = {1, 2};
    CurvePtr arc(CrvNewArc(&c, 3, 0.4, 2.5, 1));
    const double d = 0.7, h = 1e-4;
    auto offsetAt = [&](double t, int n, GeoPt2* out) {
        GeoPt2 derivs[OFF_MAX_DERIVS + 2];
        const GeoParam p = {t, 0};
        CrvEvalDerivs(arc.get(), &p, n + 1, derivs);
        return OffCurveDerivs(derivs, d, n, out);
    };
    GeoPt2 o[3], lo[3], hi[3];
    ASSERT_TRUE(offsetAt(0.4, 2, o));
    offsetAt(0.4 - h, 2, lo);
    offsetAt(0.4 + h, 2, hi);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_NEAR(o[k].x, (hi[k - 1].x - lo[k - 1].x) / (2 * h), 1e-5) << k;
        EXPECT_NEAR(o[k].y, (hi[k - 1].y - lo[k - 1].y) / (2 * h), 1e-5) << k;
    }
    // Right of counter-clockwise travel is outside the circle.
    EXPECT_NEAR(GeoDist(&o[0], &c), 3.7, 1e-12);
    GeoPt2 still[2] = {{0, 0}, {0, 0}}, out[1];
    EXPECT_EQ(OffCurveDerivs(still, 1, 0, out), 0);
}

}  // namespace
