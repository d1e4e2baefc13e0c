/*
 * Checks how a curve is turned into chords that are handed to a callback in batches of at most
 * TES_BATCH points. Collect stores the batches, Tess runs one call and returns them, and Chain
 * joins them into one point list for CheckPlain. Without a window, a batch starts at the point
 * where the one before it ended, and the chords must follow the whole curve within the tolerance.
 * With a window, only parts near it are drawn, so the tests look at each batch and at the breaks
 * between them. Further tests cover allocation and input that is not a usable number.
 */
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tess.h"
#include "kernel_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
using Batches = std::vector<std::vector<GeoPt2>>;

// An empty batch is kept as an empty vector, because the tests read a callback without points as a
// sign of its own. The result is never 0, as the batch has just been added.
int Collect(const GeoPt2* pts, int n, void* user)
{
    auto* out = static_cast<Batches*>(user);
    out->emplace_back(pts, pts + n);
    return static_cast<int>(out->size());
}

// The defaults pass no window centre and no range, which means the whole curve without clipping.
Batches Tess(const GeoCurve* c, double tol, const GeoPt2* centre = nullptr, double size = 1e9,
             const GeoParam* start = nullptr, const GeoParam* end = nullptr)
{
    Batches b;
    CrvTessellate(c, start, end, tol, centre, size, Collect, &b);
    return b;
}

// Drops the first point of a batch when it equals the last point so far, compared exactly. Batches
// of 50 and 12 thus give 61 points. Equal points inside a batch are kept, so the two points of a
// degenerate arc survive. Gaps are not noticed, so this suits unclipped output only.
std::vector<GeoPt2> Chain(const Batches& b)
{
    std::vector<GeoPt2> all;
    for (const auto& batch : b)
        for (size_t i = 0; i < batch.size(); ++i)
            if (all.empty() || i > 0 || !(batch[i].x == all.back().x && batch[i].y == all.back().y))
                all.push_back(batch[i]);
    return all;
}

double DistToSegment(const GeoPt2& p, const GeoPt2& a, const GeoPt2& b)
{
    GeoPt2 foot;
    // t is 0 at a and 1 at b. A foot outside that span is not on the chord, and the nearer end
    // takes its place.
    double t = GeoProjectOnLine(&a, &b, &p, &foot);
    if (t < 0)
        foot = a;
    else if (t > 1)
        foot = b;
    return GeoDist(&p, &foot);
}

// Plain-mode checks: batch sizes and joins, every point on the curve, every piece of the
// curve within the tolerance of the chain, exact end points.
void CheckPlain(const GeoCurve* c, double tol, const Batches& b)
{
    ASSERT_FALSE(b.empty());
    for (size_t k = 0; k < b.size(); ++k) {
        ASSERT_LE(b[k].size(), static_cast<size_t>(TES_BATCH));
        ASSERT_GE(b[k].size(), 2u);
        if (k > 0) {
            // Compared exactly: Chain recognises the repeated point only when it is the same to
            // the last bit.
            EXPECT_EQ(b[k].front().x, b[k - 1].back().x) << "batch " << k;
            EXPECT_EQ(b[k].front().y, b[k - 1].back().y);
        }
        for (const GeoPt2& p : b[k])
            ASSERT_EQ(CrvDistanceWithin(c, &p, 1e-7 * (1 + GeoBoxSize(&c->box)), nullptr, nullptr), 1)
                << p.x << "," << p.y;
    }
    // The size checks above leave at least two points here, so the modulo by chain.size() - 1
    // below never divides by zero.
    const std::vector<GeoPt2> chain = Chain(b);
    GeoPt2 s, e;
    CrvStartPoint(c, &s);
    CrvEndPoint(c, &e);
    EXPECT_PT_NEAR(chain.front(), s, 1e-12);
    EXPECT_PT_NEAR(chain.back(), e, 1e-12);
    // Sampled along the curve, every point is within the tolerance of the chain.
    const int samples = 1500;
    // Samples move along the curve in order, so the search starts at the chord that matched last
    // and wraps round. Usually this finds a match at once; a sample out of tolerance costs a pass
    // over the whole chain before it fails.
    size_t hint = 0;
    for (int i = 0; i <= samples; ++i) {
        const double t = c->start.t + (c->end.t - c->start.t) * i / samples;
        GeoPt2 p;
        CrvPointTangent(c, t, &p, nullptr);
        double best = 1e99;
        for (size_t j = 0; j + 1 < chain.size(); ++j) {
            const size_t k = (hint + j) % (chain.size() - 1);
            best = std::min(best, DistToSegment(p, chain[k], chain[k + 1]));
            if (best <= tol) {
                hint = k;
                break;
            }
        }
        // The small extra allows for rounding in the distance itself.
        ASSERT_LE(best, tol * (1 + 1e-9) + 1e-12) << "t " << t;
    }
}

}  // namespace

TEST(Tess, RandomCurvesStayWithinTheChordTolerance)
{
    Rng r(31);
    for (int i = 0; i < 40; ++i) {
        // Drawn by exponent, so each power of ten from 0.0001 to 0.1 gets an equal share of the
        // runs.
        const double tol = std::pow(10.0, r.Uniform(-4, -1));
        const GeoPt2 a = r.Pt(20), b = r.Pt(20), m = r.Pt(20);
        std::vector<GeoCurve*> curves = {CrvNewLine(&a, &b), CrvNewArc3Pt(&a, &m, &b),
                                         CrvNewCircle(&a, r.Uniform(0.1, 10)),
                                         CrvNewArc(&m, r.Uniform(0.1, 10), r.Uniform(0, 6), r.Uniform(0.1, 6), r.Int(0, 1)),
                                         RandomPline(r, 30, 0), RandomPline(r, 40, 7)};
        // The start stays below 0.9 and the end above 1.1, so the range always crosses t = 1,
        // where the stored half meets its complement.
        CrvSetRange(curves[2], r.Uniform(0, 0.9), r.Uniform(1.1, 2));  // a trimmed circle
        CrvSetRange(curves[5], r.Uniform(0, 10), r.Uniform(20, 39));
        for (GeoCurve* c : curves) {
            SCOPED_TRACE(::testing::Message() << "type " << c->type << " tol " << tol);
            CheckPlain(c, tol, Tess(c, tol));
            CrvFree(c);
        }
    }
}

TEST(Tess, SpecialCurves)
{
    // Sixty straight segments: two batches, the second starting where the first ended.
    std::vector<GeoPt2> pts;
    for (int i = 0; i <= 60; ++i)
        pts.push_back({static_cast<double>(i), static_cast<double>(i % 2)});
    GeoCurve* zigzag = CrvNewPlinePts(pts.data(), 61);
    Batches b = Tess(zigzag, 0.01);
    // 61 points come out as 50 + 12, because pts[49] ends the first batch and starts the second.
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].size(), 50u);
    EXPECT_EQ(b[1].size(), 12u);
    EXPECT_PT_NEAR(b[1][0], pts[49], 0);
    CrvFree(zigzag);

    // A full circle: the stored half, then the complement half, by the same step rule.
    const GeoPt2 o = {0, 0};
    GeoCurve* circle = CrvNewCircle(&o, 1);
    std::vector<GeoPt2> chain = Chain(Tess(circle, 0.001));
    // Two halves with the same number of steps share their middle point, so the total is odd and
    // chain[half] is the point opposite the start.
    ASSERT_EQ(chain.size() % 2, 1u);
    const size_t half = chain.size() / 2;
    for (size_t i = 0; i <= half; ++i)
        EXPECT_GE(chain[i].y, -1e-15);
    for (size_t i = half; i < chain.size(); ++i)
        EXPECT_LE(chain[i].y, 1e-15);
    EXPECT_PT_NEAR(chain[half], (GeoPt2{-1, 0}), 0);
    CrvFree(circle);

    // A degenerate arc: two equal points.
    const GeoPt2 c = {3, 4};
    GeoCurve* dot = CrvNewCircle(&c, 0);
    b = Tess(dot, 0.01);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(b[0].size(), 2u);
    EXPECT_PT_NEAR(b[0][0], c, 1e-12);
    EXPECT_PT_NEAR(b[0][1], c, 1e-12);
    CrvFree(dot);

    // A chord of at most 1e-5: its two end points whatever the bulge.
    const GeoPt2 e = {3 + 0.7e-5, 4};
    GeoCurve* tiny = CrvNewArcBulge(&c, &e, 5);
    b = Tess(tiny, 1e-9);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(b[0].size(), 2u);
    EXPECT_PT_NEAR(b[0][1], e, 0);
    CrvFree(tiny);

    // A corner: one callback with no point.
    GeoCurve* corner = CrvNew();
    corner->type = CRV_CORNER;
    b = Tess(corner, 0.01);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_TRUE(b[0].empty());
    CrvFree(corner);

    // Lines give their end points exactly, also over a sub-range.
    const GeoPt2 p0 = {0.1, 0.3}, p1 = {7.7, -2.9};
    GeoCurve* line = CrvNewLine(&p0, &p1);
    b = Tess(line, 0.01);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0][0].x, p0.x);
    EXPECT_EQ(b[0][1].y, p1.y);
    const GeoParam s = {0.25, 1}, f = {0.5, 1};
    b = Tess(line, 0.01, nullptr, 1e9, &s, &f);
    // The range ends at t = 0.5, the middle of the line: (3.9, -1.3).
    EXPECT_PT_NEAR(b[0][1], (GeoPt2{0.1 + 0.5 * 7.6, 0.3 - 0.5 * 3.2}), 1e-12);
    // Without a callback there is nobody to draw for, and the result is 0.
    EXPECT_EQ(CrvTessellate(line, nullptr, nullptr, 0.01, nullptr, 1, nullptr, nullptr), 0);
    CrvFree(line);
}

TEST(Tess, ClippedLineIsCutToPiecesNearTheWindow)
{
    const double W = 2.0;
    const GeoPt2 centre = {100, 50};
    // The line reaches 20000 to either side of the window in x, while points may lie at most 21
    // from its centre.
    const GeoPt2 p0 = {centre.x - 10000 * W, centre.y - 3000 * W}, p1 = {centre.x + 10000 * W, centre.y + 3000 * W};
    GeoCurve* line = CrvNewLine(&p0, &p1);
    const Batches b = Tess(line, 0.001, &centre, W);
    size_t points = 0;
    for (const auto& batch : b) {
        ASSERT_LE(batch.size(), static_cast<size_t>(TES_BATCH));
        for (size_t i = 0; i < batch.size(); ++i) {
            EXPECT_LE(std::fabs(batch[i].x - centre.x), 10.5 * W);
            EXPECT_LE(std::fabs(batch[i].y - centre.y), 10.5 * W);
            // Points are read in pairs, each pair one piece of the line. The gap from one pair to
            // the next is not measured.
            if (i % 2 == 1) {
                const GeoPt2& a = batch[i - 1];
                EXPECT_LE(std::fabs(a.x - batch[i].x) + std::fabs(a.y - batch[i].y), 10 * W);
            }
        }
        points += batch.size();
    }
    // Without this the loop above would pass on empty output.
    EXPECT_GT(points, 0u);
    CrvFree(line);
}

TEST(Tess, ClippedHugeCircleBreaksIntoSeparateChains)
{
    const double W = 1.0;
    const GeoPt2 window = {0, 0}, centre = {0, 1000 * W};
    GeoCurve* circle = CrvNewCircleThrough(&centre, &window);  // starts inside the window
    const double tol = 0.001;
    const Batches b = Tess(circle, tol, &window, W);
    int empty = 0, chains = 0;
    // Points at the end of the last batch with points, or is null after an empty one. It points
    // into b, which stays unchanged during the loop.
    const GeoPt2* last = nullptr;
    for (const auto& batch : b) {
        ASSERT_LE(batch.size(), static_cast<size_t>(TES_BATCH));
        if (batch.empty()) {
            ++empty;
            last = nullptr;
            continue;
        }
        // A batch that starts exactly where the last one ended continues its chain; an empty batch
        // in between always breaks it.
        if (!last || last->x != batch[0].x || last->y != batch[0].y)
            ++chains;
        for (size_t i = 0; i < batch.size(); ++i) {
            const GeoPt2& p = batch[i];
            EXPECT_NEAR(GeoDist(&p, &centre), 1000 * W, 1e-9);
            EXPECT_LE(std::fabs(p.x), 11 * W);
            EXPECT_LE(std::fabs(p.y), 11 * W);
            if (i > 0) {
                // The sagitta of each chord stays within the tolerance.
                const double half = GeoDist(&batch[i - 1], &p) / 2, R = 1000 * W;
                // For radius R and half chord h the sagitta is R - sqrt(R * R - h * h). With R =
                // 1000 and a tolerance of 0.001, h may reach about 1.41, so a chord may be about
                // 2.8 long.
                EXPECT_LE(R - std::sqrt(R * R - half * half), tol);
            }
        }
        last = &batch.back();
    }
    EXPECT_GE(chains, 2) << "leaving and re-entering gives separate chains";
    EXPECT_GT(empty, 0);
    // The chains begin and end at the start point, inside the window.
    EXPECT_PT_NEAR(b.front().front(), window, 1e-9);
    // Searched from the back, since the output may end in empty batches.
    const auto& tail = *std::find_if(b.rbegin(), b.rend(), [](const std::vector<GeoPt2>& v) { return !v.empty(); });
    EXPECT_PT_NEAR(tail.back(), window, 1e-9);
    CrvFree(circle);
}

TEST(Tess, AllocatesNothing)
{
    const GeoPt2 o = {0, 0}, far = {5000, 5000};
    Rng r(3);
    std::vector<GeoCurve*> curves = {CrvNewCircle(&o, 3), CrvNewCircle(&o, 5000), CrvNewLine(&o, &far),
                                     RandomPline(r, 200, 30)};
    for (GeoCurve* c : curves) {
        Batches b;
        // Collect makes a vector for the points of each batch, so this check relies on
        // MemTestAllocCalls not counting the storage of std::vector.
        b.reserve(100000);
        // The first size takes in these curves whole, the second clips them.
        for (double size : {1e9, 10.0}) {
            const long calls = MemTestAllocCalls();
            CrvTessellate(c, nullptr, nullptr, 0.001, &o, size, Collect, &b);
            EXPECT_EQ(MemTestAllocCalls(), calls);
        }
        CrvFree(c);
    }
}

namespace {
// Adds one per call on top of the points, so empty callbacks count too and a total of 1 means a
// single call without points. The fixed 7 lets a test see that the callback's result is passed on.
int Count(const GeoPt2*, int n, void* user)
{
    *static_cast<long*>(user) += n + 1;
    return 7;
}
}  // namespace

TEST(Tess, BrokenInputEndsPromptly)
{
    const GeoPt2 o = {0, 0};
    const double bad[] = {NAN, INFINITY, -INFINITY, 1e308};
    for (double v : bad) {
        SCOPED_TRACE(v);
        GeoCurve* circle = CrvNewCircle(&o, 1);
        // Writes past the constructors straight into the stored numbers, so the boxes have to be
        // recomputed before drawing.
        CrvArc(circle)->seg[0] = v;
        GeoCurve* line = CrvNewLine(&o, &o);
        CrvLine(line)->x1 = v;
        GeoCurve* pl = CrvNewPlinePts(&o, 1);
        const GeoPt2 p = {1, 1}, q = {2, 0};
        CrvPlineAddPoint(pl, &p);
        CrvPlineAddPoint(pl, &q);
        // Index 3 is the x of the second vertex, so both segments of this polyline are affected.
        CrvPline(pl)->first.v[3] = v;
        for (GeoCurve* c : {circle, line, pl}) {
            CrvUpdateBox(c);
            for (double size : {1e9, 1.0, 1e-300}) {
                long seen = 0;
                // The 7 can only come from Count, so even broken input must lead to at least one
                // callback.
                EXPECT_EQ(CrvTessellate(c, nullptr, nullptr, 0.01, &o, size, Count, &seen), 7);
                EXPECT_LT(seen, 250000);  // at most the capped steps of one segment
            }
            CrvFree(c);
        }
    }
    // A tolerance of 0, below 0 or NaN is capped, never endless.
    GeoCurve* circle = CrvNewCircle(&o, 1);
    for (double tol : {0.0, -1.0, double(NAN)}) {
        long seen = 0;
        CrvTessellate(circle, nullptr, nullptr, tol, &o, 1e9, Count, &seen);
        // More than 2 means that points were still drawn or several calls were made.
        EXPECT_GT(seen, 2);
        EXPECT_LT(seen, 1000000);
    }
    // A range that is not a number draws nothing, once.
    const GeoParam nanStart = {NAN, 0};
    long seen = 0;
    CrvTessellate(circle, &nanStart, nullptr, 0.01, &o, 1e9, Count, &seen);
    EXPECT_EQ(seen, 1);
    Rng rng(1);
    GeoCurve* pl = RandomPline(rng, 5, 0);
    seen = 0;
    // Here the NaN is the end of the range; the circle above had it at the start.
    CrvTessellate(pl, nullptr, &nanStart, 0.01, &o, 1e9, Count, &seen);
    EXPECT_EQ(seen, 1);
    CrvFree(pl);
    // Ranges beyond the curve are clamped to it.
    const GeoParam from = {-3, 0}, to = {9, 0};
    Batches b;
    CrvTessellate(circle, &from, &to, 0.01, nullptr, 0, Collect, &b);
    std::vector<GeoPt2> chain = Chain(b);
    EXPECT_PT_NEAR(chain.front(), (GeoPt2{1, 0}), 0);
    EXPECT_PT_NEAR(chain.back(), (GeoPt2{1, 0}), 1e-15);
    CrvFree(circle);
}

TEST(Tess, ClippedRandomCurvesKeepToTheWindow)
{
    Rng r(41);
    const double W = 1.0, tol = 0.002;
    const GeoPt2 window = {0, 0};
    for (int i = 0; i < 60; ++i) {
        const double R = r.Uniform(20, 2000) * W;
        const double ang = r.Uniform(0, 2 * kPi);
        // The centre lies R + off from the window's centre, so the full circle passes it at a
        // distance of at most 0.8 * W. The arc drawn may cover only part of that circle.
        const double off = r.Uniform(-0.8, 0.8) * W;  // the circle passes through the window
        const GeoPt2 c = {(R + off) * std::cos(ang), (R + off) * std::sin(ang)};
        GeoCurve* circle = CrvNewArc(&c, R, r.Uniform(0, 6), r.Uniform(1, 7), r.Int(0, 1));
        const Batches b = Tess(circle, tol, &window, W);
        size_t points = 0;
        for (const auto& batch : b) {
            ASSERT_LE(batch.size(), static_cast<size_t>(TES_BATCH));
            for (size_t k = 0; k < batch.size(); ++k) {
                const GeoPt2& p = batch[k];
                EXPECT_NEAR(GeoDist(&p, &c), R, 1e-9 * R);
                EXPECT_LE(std::fabs(p.x), 11 * W);
                EXPECT_LE(std::fabs(p.y), 11 * W);
                if (k > 0) {
                    const double half = GeoDist(&batch[k - 1], &p) / 2;
                    // The slack covers rounding: with R up to 2000 this subtracts two nearly equal
                    // numbers to get about 0.002.
                    EXPECT_LE(R - std::sqrt(R * R - half * half), tol * (1 + 1e-6));
                }
            }
            points += batch.size();
        }
        CrvFree(circle);
    }

    // A polyline far outside the window: every segment is dropped, every callback empty.
    std::vector<GeoPt2> pts;
    for (int k = 0; k < 100; ++k)
        pts.push_back({1000.0 + k, 1000.0 + (k % 2)});
    GeoCurve* far = CrvNewPlinePts(pts.data(), 100);
    // Index 2 is the bulge of the first vertex, so the first segment becomes an arc and both
    // segment kinds are dropped. The write bypasses the curve's box, which is updated next.
    CrvPline(far)->first.v[2] = 0.5;
    CrvUpdateBox(far);
    const Batches b = Tess(far, tol, &window, 10 * W);
    // 100 points make 99 segments, and each dropped one gives one callback.
    EXPECT_EQ(b.size(), 99u);
    for (const auto& batch : b)
        EXPECT_TRUE(batch.empty());
    CrvFree(far);
}
