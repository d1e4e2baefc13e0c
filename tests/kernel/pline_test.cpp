/*
 * Checks polylines held as a first piece plus a list of continuation pieces, where each
 * continuation repeats the vertex that ended the piece before it. Build makes such polylines with
 * a chosen piece size, and the tests compare them with hand-computed values or with the same
 * vertices held in one piece. The parameter t counts segments: its whole part picks the segment
 * and its fraction the place on it. Tests that compare MemTestLiveBlocks before and after need
 * their polylines freed in between.
 */
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pline.h"
#include "kernel/geo_pt.h"
#include "kernel_support.h"

#include <cmath>
#include <vector>

namespace {

// b is the bulge of the segment leaving this vertex: the tangent of a quarter of the arc's
// included angle, 0 for a straight segment. The last vertex has no such segment, so Build never
// reads its b.
struct Vtx {
    double x, y, b;
};

// A polyline through the vertices, split into pieces of at most maxPiece vertices (each
// continuation piece starting with the previous one's last vertex).
GeoPline* Build(const std::vector<Vtx>& v, int maxPiece)
{
    // v must hold at least one vertex, and maxPiece must be at least 2 because a continuation
    // already has one vertex when it is made. With 1200 vertices and maxPiece 1000 the first piece
    // takes 1000 and the second 201, the shared one included. The caller frees the result.
    const int first = std::min(static_cast<int>(v.size()), maxPiece);
    GeoPline* pl = PlineNew(first, 0);
    GeoPt2 p = {v[0].x, v[0].y};
    PieceSetVertex(&pl->first, 0, &p, 0);
    // PieceSetVertex wrote slot 0 in place, so the count is set by hand before anything is
    // appended.
    pl->first.count = 1;
    GeoPlinePiece* piece = &pl->first;
    for (size_t i = 1; i < v.size(); ++i) {
        if (piece->count == maxPiece)
            piece = PlineAddPiece(pl, maxPiece);
        p = GeoPt2{v[i].x, v[i].y};
        // The bulge passed along with a vertex belongs to the segment that ends there, hence v[i -
        // 1].b.
        PieceAddVertex(piece, &p, v[i - 1].b);
    }
    return pl;
}

std::vector<Vtx> RandomVertices(unsigned seed, int n)
{
    // x grows by at least 0.5 per vertex, so no two vertices coincide. A bulge beyond 1 in size is
    // more than a half circle, so the curve can still double back on itself.
    Rng r(seed);
    std::vector<Vtx> v;
    double x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        v.push_back({x, y, r.Int(0, 2) ? r.Uniform(-1.5, 1.5) : 0.0});
        x += r.Uniform(0.5, 2);
        y += r.Uniform(-1, 1);
    }
    return v;
}

GeoPt2 At(const GeoPline* pl, double t)
{
    // Starts as NaN so that a call which leaves the point unwritten does not pass for a real
    // position.
    GeoPt2 p = {NAN, NAN};
    PlineEvalDerivs(pl, t, 0, &p);
    return p;
}

const std::vector<Vtx> kCorner = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};

}  // namespace

TEST(Pline, KnownCornerPolyline)
{
    GeoPline* pl = Build(kCorner, 100);
    // t = 1.5 is halfway up the second segment, from (10, 0) to (10, 10). From 0.5 to 2 the length
    // is 5 + 10.
    EXPECT_PT_NEAR(At(pl, 1.5), (GeoPt2{10, 5}), 0);
    EXPECT_DOUBLE_EQ(PlineLength(pl, 0.5, 2), 15);
    GeoBox box;
    PlineBox(pl, 0.5, 2, &box);
    EXPECT_EQ(box.xmin, 5);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_EQ(box.xmax, 10);
    EXPECT_EQ(box.ymax, 10);

    struct Sub {
        double a, b;
        std::vector<GeoPt2> expect;
    };
    // The range ends become vertices and the corners between them are kept: 0.5 to 1.5 gives (5,
    // 0), the corner (10, 0) and (10, 5). An end that falls on a corner, as in 1 to 2, adds no
    // second copy of it.
    const Sub subs[] = {
        {0.5, 1.5, {{5, 0}, {10, 0}, {10, 5}}},
        {0.2, 0.7, {{2, 0}, {7, 0}}},
        {1, 2, {{10, 0}, {10, 10}}},
        {0, 2, {{0, 0}, {10, 0}, {10, 10}}},
    };
    for (const Sub& s : subs) {
        GeoPline* sub = PlineSubRange(pl, s.a, s.b);
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(PlineVertexTotal(sub), static_cast<int>(s.expect.size())) << s.a << " " << s.b;
        for (size_t i = 0; i < s.expect.size(); ++i)
            EXPECT_PT_NEAR(At(sub, static_cast<double>(i)), s.expect[i], 1e-12);
        PlineFree(sub);
    }
    // The range starts where the curve ends, so there is nothing to copy.
    EXPECT_EQ(PlineSubRange(pl, 2, 3), nullptr);

    // A negative t is evaluated at 0 and reported; past the end the last segment runs on.
    GeoPt2 p;
    EXPECT_EQ(PlineEvalDerivs(pl, -0.5, 0, &p), 0);
    EXPECT_PT_NEAR(p, (GeoPt2{0, 0}), 0);
    // An overshoot of half a millionth still counts as on the curve, 0.1 does not. Converting NaN
    // or 1e300 to an int is undefined in C++, so both have to be caught before a segment index is
    // taken from them.
    EXPECT_EQ(PlineEvalDerivs(pl, 2 + 0.5e-6, 0, &p), 1);
    EXPECT_EQ(PlineEvalDerivs(pl, 2.1, 0, &p), 0);
    EXPECT_EQ(PlineEvalDerivs(pl, NAN, 0, &p), 0);
    EXPECT_EQ(PlineEvalDerivs(pl, 1e300, 0, &p), 0);
    EXPECT_EQ(PlineIsClosed(pl), 0);
    ASSERT_NE(PlineClose(pl), nullptr);
    EXPECT_EQ(PlineIsClosed(pl), 1);
    EXPECT_EQ(PlineVertexTotal(pl), 4);
    PlineFree(pl);
}

TEST(Pline, GrowthAndAppending)
{
    const long before = MemTestLiveBlocks();
    GeoPline* pl = PlineNew(12, 12);
    ASSERT_NE(PieceGrow(&pl->first, 1), nullptr);
    EXPECT_EQ(pl->first.capacity, 23);
    // The armed failure hits the allocation inside the next PieceGrow. The piece must keep its old
    // array and capacity, so that PlineFree still works on it.
    MemTestFailAt(1);
    EXPECT_EQ(PieceGrow(&pl->first, 20), nullptr);
    EXPECT_EQ(pl->first.capacity, 23) << "unchanged when the array cannot grow";
    PlineFree(pl);

    // A lone segment A-B joined by a segment from A to C is turned round first.
    const GeoPt2 A = {0, 0}, B = {5, 0}, C = {0, 5};
    // A, B becomes B, A and then C is appended, so B ends up first. A vertex takes three numbers,
    // x, y and bulge, so v[5] is the bulge at vertex 1, which is A, where the new segment leaves.
    GeoPline* two = PlineNewPts(&A, 1);
    PlineAddPoint(two, &B);
    ASSERT_NE(PlineAddSegment(two, &A, &C, 0.3, 0.01), nullptr);
    GeoPt2 v;
    PlineFirstVertex(two, &v);
    EXPECT_PT_NEAR(v, B, 0);
    PlineLastVertex(two, &v);
    EXPECT_PT_NEAR(v, C, 0);
    EXPECT_EQ(two->first.v[5], 0.3);
    // Joined at its end: the start is appended with the negated bulge.
    const GeoPt2 D = {3, 8};
    // D to C is walked as C to D here, which flips the turning sense. v[8] belongs to vertex 2, C.
    ASSERT_NE(PlineAddSegment(two, &D, &C, 0.2, 0.01), nullptr);
    EXPECT_EQ(two->first.v[8], -0.2);
    const GeoPt2 far = {50, 50};
    // This segment meets the chain only at B, its first vertex. With three segments the chain is
    // not turned round, so nothing is added.
    EXPECT_EQ(PlineAddSegment(two, &far, &B, 0, 0.01), nullptr) << "neither end touches";
    EXPECT_EQ(PlineVertexTotal(two), 4);
    PlineFree(two);

    // A lone segment that already meets the new one at its end is not turned round.
    GeoPline* ab = PlineNewPts(&A, 1);
    PlineAddPoint(ab, &B);
    // B to A touches both ends of the chain. The join at the last vertex wins and gives A, B, A.
    ASSERT_NE(PlineAddSegment(ab, &B, &A, 0.5, 0.01), nullptr);
    PlineFirstVertex(ab, &v);
    EXPECT_PT_NEAR(v, A, 0);
    PlineFree(ab);

    // A two-vertex continuation piece is never turned round: its first vertex is shared.
    GeoPline* cont = PlineNewPts(&A, 1);
    PlineAddPoint(cont, &B);
    PlineAddPiece(cont, 4);
    PlineAddPoint(cont, &C);
    // Turning B, C round in the second piece would put C where the first piece ends in B, and the
    // curve would no longer hang together.
    EXPECT_EQ(PlineAddSegment(cont, &B, &D, 0, 0.01), nullptr) << "touches only the shared vertex";
    GeoPlinePiece* second = static_cast<GeoPlinePiece*>(LstFirstData(cont->pieces));
    PieceFirstVertex(second, &v);
    EXPECT_PT_NEAR(v, B, 0);
    PlineFree(cont);

    // Tangent arc: leaves the last vertex along the last direction.
    GeoPline* t = PlineNewPts(&A, 1);
    PlineAddPoint(t, &B);
    // From (5, 0) heading along +x, the arc to (10, 5) turns by 90 degrees, so its bulge is the
    // tangent of 22.5 degrees, or pi / 8.
    const double target[5] = {10, 5, 0, 20, 5};
    ASSERT_NE(PieceAddTangentArc(&t->first, target), nullptr);
    EXPECT_NEAR(t->first.v[5], std::tan(3.14159265358979323846 / 8), 1e-12);  // a quarter turn left
    // The arc ended at (10, 5) heading up, so (10, 0) lies exactly behind it. No circle leaves in
    // that direction and passes through that point, so the call fails and three vertices remain.
    const double back[5] = {10, 0, 0, 20, 0};  // straight behind the last direction
    EXPECT_EQ(PieceAddTangentArc(&t->first, back), nullptr);
    EXPECT_EQ(PlineVertexTotal(t), 3);
    // The chord runs from (10, 5) to (20, 15). An arc that passes on its right turns
    // counter-clockwise, which is a positive bulge.
    const GeoPt2 mid = {22, 10}, end = {20, 15};
    ASSERT_NE(PlineAddArc3Pt(t, &mid, &end), nullptr);
    EXPECT_GT(t->first.v[8], 0) << "middle point right of the chord";
    PlineFree(t);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

TEST(Pline, PieceTotalsAndSegmentAccess)
{
    std::vector<Vtx> v = RandomVertices(5, 1200);
    GeoPline* pl = Build(v, 1000);
    ASSERT_NE(pl->pieces, nullptr);
    EXPECT_EQ(pl->first.count, 1000);
    EXPECT_EQ(static_cast<GeoPlinePiece*>(LstFirstData(pl->pieces))->count, 201);
    // The pieces hold 1000 + 201 vertices, but the shared one counts once.
    EXPECT_EQ(PlineVertexTotal(pl), 1200);
    EXPECT_EQ(PlineLastSegmentIndex(pl), 1198);
    // 998 is the last segment of the first piece. 999 starts at the shared vertex, and Build hands
    // its bulge to the second piece.
    for (int i : {0, 998, 999, 1000, 1198}) {
        GeoPt2 p0, p1;
        double b;
        ASSERT_EQ(PlineGetSegment(pl, i, &p0, &p1, &b), 1) << i;
        EXPECT_EQ(p0.x, v[i].x);
        EXPECT_EQ(p1.y, v[i + 1].y);
        EXPECT_EQ(b, v[i].b);
    }
    EXPECT_EQ(PlineSegmentAt(pl, 1199), nullptr);
    EXPECT_EQ(PlineSegmentAt(pl, -1), nullptr);
    EXPECT_EQ(PlineLastSegment(pl), PlineSegmentAt(pl, 1198));
    GeoPt2 last;
    PlineLastVertex(pl, &last);
    EXPECT_EQ(last.x, v.back().x);
    PlineFree(pl);
}

// A polyline held in several pieces answers every question exactly as one piece does.
TEST(Pline, PiecesBehaveLikeOnePiece)
{
    const long before = MemTestLiveBlocks();
    const std::vector<Vtx> v = RandomVertices(6, 1500);
    GeoPline* one = Build(v, 2000);
    // With 2, each piece holds a single segment, so every whole t inside the curve is a join.
    for (int maxPiece : {1000, 137, 2}) {
        SCOPED_TRACE(maxPiece);
        GeoPline* many = Build(v, maxPiece);
        ASSERT_NE(many->pieces, nullptr);
        ASSERT_EQ(PlineVertexTotal(many), 1500);
        Rng r(7);
        for (int k = 0; k < 300; ++k) {
            // The first ten values fall on joins, such as 136, 272 and 408 for pieces of 137.
            // Those past the end, like 1998 for pieces of 1000, are skipped.
            const double t = k < 10 ? static_cast<double>(maxPiece - 1) * (k + 1) : r.Uniform(0, 1499);
            if (t > 1499)
                continue;
            GeoPt2 a[3], b[3];
            ASSERT_EQ(PlineEvalDerivs(one, t, 2, a), PlineEvalDerivs(many, t, 2, b));
            // No tolerance: the split changes where a segment is stored, not the arithmetic done
            // on it.
            EXPECT_PT_NEAR(a[0], b[0], 0);
            EXPECT_PT_NEAR(a[1], b[1], 0);
            EXPECT_PT_NEAR(a[2], b[2], 0);
        }
        for (int k = 0; k < 40; ++k) {
            double s = r.Uniform(0, 1499), e = r.Uniform(0, 1499);
            if (k == 0) {
                s = maxPiece - 1;  // exactly on a piece boundary
                // For pieces of 1000 the second boundary would be 1998, so the range becomes 999
                // to 1499.
                e = 2 * (maxPiece - 1) < 1499 ? 2 * (maxPiece - 1) : 1499;
            }
            if (s > e)
                std::swap(s, e);
            EXPECT_NEAR(PlineLength(one, s, e), PlineLength(many, s, e), 1e-9 * (1 + e - s));
            GeoBox b1, b2;
            PlineBox(one, s, e, &b1);
            PlineBox(many, s, e, &b2);
            EXPECT_DOUBLE_EQ(b1.xmin, b2.xmin);
            EXPECT_DOUBLE_EQ(b1.ymin, b2.ymin);
            EXPECT_DOUBLE_EQ(b1.xmax, b2.xmax);
            EXPECT_DOUBLE_EQ(b1.ymax, b2.ymax);
            GeoPline* s1 = PlineSubRange(one, s, e);
            GeoPline* s2 = PlineSubRange(many, s, e);
            ASSERT_NE(s1, nullptr);
            ASSERT_NE(s2, nullptr);
            ASSERT_EQ(PlineVertexTotal(s1), PlineVertexTotal(s2));
            for (int i = 0; i < PlineVertexTotal(s1); ++i)
                EXPECT_PT_NEAR(At(s1, i), At(s2, i), 1e-12);
            EXPECT_NEAR(PlineLength(s1, 0, PlineVertexTotal(s1) - 1), PlineLength(one, s, e),
                        1e-8 * (1 + e - s));
            PlineFree(s1);
            PlineFree(s2);

            // The nearest point and the hit test, from points near the curve.
            const GeoPt2 q0 = At(one, r.Uniform(s, e));
            // The offset is at most 0.3 * sqrt(2), about 0.42, so the point stays within the 0.5
            // reach of the hit test below.
            const GeoPt2 q = {q0.x + r.Uniform(-0.3, 0.3), q0.y + r.Uniform(-0.3, 0.3)};
            double t1 = -1, t2 = -1;
            GeoPt2 f1, f2;
            const int p1 = PlineProject(one, s, e, &q, &t1, &f1);
            ASSERT_EQ(p1, PlineProject(many, s, e, &q, &t2, &f2));
            // Both forms must agree on success or failure; the outputs are compared only after
            // success.
            if (p1) {
                EXPECT_NEAR(t1, t2, 1e-9);
                EXPECT_PT_NEAR(f1, f2, 1e-9);
            }
            double d1 = 1e99, d2 = 1e99;
            const int h1 = PlineDistanceWithin(one, s, e, &q, 0.5, &t1, &d1);
            ASSERT_EQ(h1, PlineDistanceWithin(many, s, e, &q, 0.5, &t2, &d2));
            if (h1) {
                EXPECT_NEAR(t1, t2, 1e-9);
                EXPECT_NEAR(d1, d2, 1e-12);
            }
        }
        GeoPline* copy = PlineCopy(many);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->pieces->count, many->pieces->count);
        EXPECT_PT_NEAR(At(copy, 1234.5), At(one, 1234.5), 0);
        PlineFree(copy);
        PlineFree(many);
    }
    PlineFree(one);
    EXPECT_EQ(MemTestLiveBlocks(), before);
}

TEST(Pline, CopyUnderFaultInjectionLeavesNothing)
{
    // Forty vertices in pieces of 7 make seven pieces: 7 in the first, then 33 more at up to 6 new
    // ones each.
    GeoPline* many = Build(RandomVertices(8, 40), 7);
    const int n = ExpectCleanFailures([&] { return PlineCopy(many); }, PlineFree);
    EXPECT_GT(n, 5);
    // Starts and ends inside a segment and crosses the joins at 6, 12, 18, 24 and 30.
    ExpectCleanFailures([&] { return PlineSubRange(many, 3.5, 30.25); }, PlineFree);
    ExpectCleanFailures([&] { return PlineNew(10, 3); }, PlineFree);
    const GeoPt2 pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    ExpectCleanFailures([&] { return PlineNewPts(pts, 3); }, PlineFree);
    PlineFree(many);
    PlineFree(nullptr);
}

TEST(Pline, TransformsAndReversalOverAllPieces)
{
    const std::vector<Vtx> v = RandomVertices(9, 50);
    GeoPline* pl = Build(v, 11);
    GeoPline* ref = Build(v, 100);
    const double len = PlineLength(ref, 0, 49);
    const GeoPt2 c = {3, -2}, shift = {10, 20}, o = {1, 1}, n = {0.6, 0.8};
    // Shared vertices are stored in two pieces, so a transform has to move both copies alike; a
    // missed copy would change the length. Rotation and translation keep the length, and scaling
    // by -2 doubles it, since only the size of the factor counts.
    PlineRotateCS(pl, &c, std::cos(0.7), std::sin(0.7));
    PlineTranslate(pl, &shift);
    EXPECT_NEAR(PlineLength(pl, 0, 49), len, 1e-9);
    PlineScale(pl, &c, -2);
    EXPECT_NEAR(PlineLength(pl, 0, 49), 2 * len, 1e-8);
    GeoPline* m = Build(v, 11);
    PlineMirror(m, &o, &n);
    for (int i = 0; i < 49; ++i) {
        GeoPt2 p0, p1;
        double b;
        PlineGetSegment(m, i, &p0, &p1, &b);
        // A mirror image turns the other way, so the bulge changes sign and keeps its size.
        EXPECT_EQ(b, -v[i].b);
        GeoPt2 expect = At(ref, i + 0.3), got = At(m, i + 0.3);
        GeoMirrorPt(&expect, &o, &n, &expect);
        EXPECT_PT_NEAR(got, expect, 1e-9);
    }
    // Reversed: the same points walked the other way, across piece boundaries.
    GeoPline* r = Build(v, 11);
    PlineReverse(r);
    EXPECT_EQ(PlineVertexTotal(r), 50);
    // Reversed t matches 49 - t, also inside a segment: 0.37 on r is 48.63 on ref.
    for (double t = 0; t <= 49; t += 0.37)
        EXPECT_PT_NEAR(At(r, t), At(ref, 49 - t), 1e-9);
    PlineFree(pl);
    PlineFree(ref);
    PlineFree(m);
    PlineFree(r);
}
