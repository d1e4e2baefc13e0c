// The outline walk, emitter and flattening on hand-made native outlines. This test
// supplies GetGlyphOutlineA itself, so Glyfex reads exactly the bytes a case builds.
#include "glyfex/glyfex.h"
#include "outline_support.h"
#include "platform/font_outline.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace {

// What the fake GetGlyphOutlineA serves and what it was asked for. A test sets the outline and the
// failure fields before the call and reads the rest afterwards.
struct FakeSystem {
    std::vector<unsigned char> outline;
    DWORD failWith = 0;     // non-zero: every call answers this
    DWORD fillAnswerExtra = 0;  // added to the size the filling call answers
    int calls = 0;
    UINT lastChar = 0;
    // Both flags start true and can only be turned off, so one wrong request among several stays
    // visible. They are also true when no call was made, which is why calls is checked beside
    // them.
    bool sawNative = true;
    bool sawIdentity = true;
};
// Global because GetGlyphOutlineA is a free function that gets nothing from the test; SetUp
// replaces it before each case.
FakeSystem g_fake;

}  // namespace

// Follows the GDI protocol of a size query and then a filling call. It stands outside the unnamed
// namespace because it needs external linkage for Glyfex's call to reach it.
DWORD GetGlyphOutlineA(HDC, UINT ch, UINT format, GLYPHMETRICS*, DWORD cbBuffer, void* buffer, const MAT2* mat)
{
    g_fake.calls++;
    g_fake.lastChar = ch;
    g_fake.sawNative = g_fake.sawNative && format == GGO_NATIVE;
    g_fake.sawIdentity = g_fake.sawIdentity && mat && mat->eM11.value == 1 && mat->eM11.fract == 0 &&
                         mat->eM12.value == 0 && mat->eM21.value == 0 && mat->eM22.value == 1 &&
                         mat->eM12.fract == 0 && mat->eM21.fract == 0 && mat->eM22.fract == 0;
    // Comes after the recording above, so refused calls are counted too. An answer of 0 cannot be
    // set here; an empty outline gives it through the size.
    if (g_fake.failWith)
        return g_fake.failWith;
    DWORD size = DWORD(g_fake.outline.size());
    if (!buffer || cbBuffer == 0)
        return size;
    if (cbBuffer < size)
        return GDI_ERROR;
    std::memcpy(buffer, g_fake.outline.data(), size);
    // A non-zero extra makes this answer disagree with the earlier size query although the bytes
    // were copied in full.
    return size + g_fake.fillAnswerExtra;
}

namespace {

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override { g_fake = FakeSystem{}; }
    // The subdivision level outlives a call, so a level set by one test would change the flattened
    // points of the next. A negative level brings the automatic choice back.
    void TearDown() override { Init(-1); }

    // Walks bytes with the given flags; the result of RenderCharacter goes to *result.
    static std::vector<Event> Walk(const std::vector<unsigned char>& bytes, int flags, int stopAt = 0,
                                   int* result = nullptr)
    {
        g_fake.outline = bytes;
        // With stopAt n the callback answers 0 at the nth event; 0 lets the walk run to its end.
        Recorder r(flags, stopAt);
        int rc = RenderCharacter(nullptr, 'A', &r.sink);
        if (result)
            *result = rc;
        return r.events;
    }
};

// Two contours that differ in how they end: the first stops at (0, 100) and needs a line back to
// its polygon start (0, 0), the second already ends on its start (10, 10).
std::vector<unsigned char> TwoLineContours()
{
    return NativeBuilder()
        .Polygon(Px(0, 0)).Lines({Px(100, 0), Px(100, 100), Px(0, 100)})
        .Polygon(Px(10, 10)).Lines({Px(20, 10), Px(20, 20), Px(10, 10)})
        .Bytes();
}

// One quadratic record with two control points and an end point. The curve point between the two
// is implied halfway, at (20.5, 20.5).
std::vector<unsigned char> QuadContour()
{
    return NativeBuilder().Polygon(Px(0, 0)).Quads({Px(10.75, 20.5), Px(30.25, 20.5), Px(40, 0)}).Bytes();
}

// Leaves the points list alone, so it suits events recorded without GLYPH_COLLECT.
std::vector<Event> NegatedY(std::vector<Event> events)
{
    for (Event& e : events) {
        e.y = -e.y;
        e.ctrlY = -e.ctrlY;
        e.startY = -e.startY;
    }
    return events;
}

TEST_F(WalkTest, LineContoursStartAtTheirFirstRecordPointAndCloseThroughThePolygonStart)
{
    // Ev's first number is the event: 0 opens a contour, 2 is a line, 1 closes. The first contour
    // opens at its first record point (100, 0), not at (0, 0); the polygon start comes last,
    // followed by a line back to (100, 0).
    int result = 0;
    std::vector<Event> events = Walk(TwoLineContours(), 0, 0, &result);
    EXPECT_EQ(result, 1);
    // The second contour's last point is its polygon start, so that closing line is dropped.
    std::vector<Event> expected = {
        Ev(0, 100, 0), Ev(2, 100, 100), Ev(2, 0, 100), Ev(2, 0, 0), Ev(2, 100, 0), Ev(1, 100, 0),
        Ev(0, 20, 10), Ev(2, 20, 20), Ev(2, 10, 10), Ev(2, 20, 10), Ev(1, 20, 10)};
    EXPECT_EQ(Plain(events), expected) << ToString(events);
    ASSERT_EQ(events.size(), expected.size());
    EXPECT_EQ(events[5].closed, 0);
    EXPECT_EQ(events[6].closed, 1);
    EXPECT_EQ(events[10].closed, 1);  // counted after its callback: 2 once the walk is over
    // The start carried by each event is the point the contour was opened at, (20, 10), and not
    // the polygon start (10, 10).
    EXPECT_EQ(events[8].startX, 20);
    EXPECT_EQ(events[8].startY, 10);
    // One call for the size and one to fill the buffer.
    EXPECT_EQ(g_fake.calls, 2);
    EXPECT_TRUE(g_fake.sawNative);
    EXPECT_TRUE(g_fake.sawIdentity);
}

TEST_F(WalkTest, LinePointsRoundHalfUpWhileThePolygonStartIsTruncatedDownwards)
{
    auto bytes = NativeBuilder().Polygon(Px(2.75, -0.25)).Lines({Px(100.5, 0.49), Px(-0.5, -1.5)}).Bytes();
    // Record points: 100.5 gives 101, 0.49 gives 0, -0.5 gives 0 and -1.5 gives -1. The polygon
    // start (2.75, -0.25) is floored to (2, -1) instead.
    std::vector<Event> expected = {Ev(0, 101, 0), Ev(2, 0, -1), Ev(2, 2, -1), Ev(2, 101, 0), Ev(1, 101, 0)};
    EXPECT_EQ(Plain(Walk(bytes, 0)), expected);
}

TEST_F(WalkTest, QuadraticRecordGivesOneSegmentPerControlPointEndingAtTheMidpoints)
{
    // The contour opens at the polygon start, because a curve needs the point it leaves from. The
    // implied point (20.5, 20.5) is reported as (20, 20). The opening point and polygon start are
    // the same here, so one closing line is enough.
    std::vector<Event> expected = {Ev(0, 0, 0), Quad(10, 20, 20, 20), Quad(30, 20, 40, 0), Ev(2, 0, 0),
                                   Ev(1, 0, 0)};
    std::vector<Event> events = Walk(QuadContour(), GLYPH_QUADRATICS);
    EXPECT_EQ(Plain(events), expected) << ToString(events);
}

TEST_F(WalkTest, QuadraticPointsAreTruncatedTowardsMinusInfinity)
{
    auto bytes = NativeBuilder().Polygon(Px(-0.5, 0.5)).Quads({Px(-0.25, -3.5), Px(40.99, 0)}).Bytes();
    // -0.25 gives -1, -3.5 gives -4 and 40.99 gives 40. A line point at -0.5 would give 0, but
    // here the same value gives -1.
    std::vector<Event> expected = {Ev(0, -1, 0), Quad(-1, -4, 40, 0), Ev(2, -1, 0), Ev(1, -1, 0)};
    EXPECT_EQ(Plain(Walk(bytes, GLYPH_QUADRATICS)), expected);
}

TEST_F(WalkTest, QuadraticAfterALineRecordStartsAtTheLineEnd)
{
    auto bytes = NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0)}).Quads({Px(20, 0), Px(20, 10)}).Bytes();
    // The line end (10, 0) opens the contour and the curve leaves from there. The polygon start
    // (0, 0) appears only on the way back.
    std::vector<Event> expected = {Ev(0, 10, 0), Quad(20, 0, 20, 10), Ev(2, 0, 0), Ev(2, 10, 0), Ev(1, 10, 0)};
    EXPECT_EQ(Plain(Walk(bytes, GLYPH_QUADRATICS)), expected);
}

TEST_F(WalkTest, NegateYFlagNegatesEveryReportedYIncludingControlPoints)
{
    // Without GLYPH_QUADRATICS the curve outline is flattened, so the four combinations cover
    // negated lines, flattened points and control points.
    for (int flags : {0, int(GLYPH_QUADRATICS)}) {
        for (const auto& bytes : {TwoLineContours(), QuadContour()}) {
            std::vector<Event> plain = Walk(bytes, flags);
            std::vector<Event> negated = Walk(bytes, flags | GLYPH_NEGATE_Y);
            // The sign changes after the conversion to whole units: a control point at 20.5 is
            // reported as 20 and negated to -20, where flooring -20.5 would give -21.
            EXPECT_EQ(negated, NegatedY(plain)) << "flags " << flags << ": " << ToString(negated);
        }
    }
}

TEST_F(WalkTest, CollectModeReportsOnlyContourEndsWithTheirPoints)
{
    std::vector<Event> events = Walk(TwoLineContours(), GLYPH_COLLECT);
    ASSERT_EQ(events.size(), 2u) << ToString(events);
    EXPECT_EQ(events[0].event, GLYPH_EV_CLOSE_POINTS);
    // The same path as the single events give, as x, y pairs: the opening point, the lines, the
    // polygon start and the opening point again.
    EXPECT_EQ(events[0].points, (std::vector<int>{100, 0, 100, 100, 0, 100, 0, 0, 100, 0}));
    EXPECT_EQ(events[1].event, GLYPH_EV_CLOSE_POINTS);
    EXPECT_EQ(events[1].points, (std::vector<int>{20, 10, 20, 20, 10, 10, 20, 10}));
    EXPECT_EQ(events[1].closed, 1);
}

TEST_F(WalkTest, CollectModeComparesTheFirstLineWithTheContourStartNotThePreviousContour)
{
    auto bytes = NativeBuilder()
                     .Polygon(Px(0, 0)).Lines({Px(5, 5), Px(50, 0)})
                     .Polygon(Px(9, 1)).Lines({Px(1, 1), Px(5, 5)})    // (5, 5) ended the last contour
                     .Polygon(Px(9, 20)).Lines({Px(9, 9), Px(9, 9)})   // repeats its own start
                     .Bytes();
    std::vector<Event> events = Walk(bytes, GLYPH_COLLECT);
    ASSERT_EQ(events.size(), 3u) << ToString(events);
    // This contour ends on its opening point (5, 5), which is therefore the last point seen when
    // the next one begins.
    EXPECT_EQ(events[0].points, (std::vector<int>{5, 5, 50, 0, 0, 0, 5, 5}));
    // (5, 5) is kept. A comparison with the last point of the previous contour would have dropped
    // it.
    EXPECT_EQ(events[1].points, (std::vector<int>{1, 1, 5, 5, 9, 1, 1, 1}));
    // The second (9, 9) equals the point the contour was opened at and is dropped.
    EXPECT_EQ(events[2].points, (std::vector<int>{9, 9, 9, 20, 9, 9}));
}

TEST_F(WalkTest, ZeroFromTheCallbackStopsTheWalkButTheCallStillSucceeds)
{
    struct Case {
        int flags;
        int stopAt;
    };
    // Stops inside the first contour, on its close, on the first collected contour and with
    // quadratics on. Each stop lies before the end of the walk, which would give 11 events, or 2
    // when collecting.
    for (Case c : {Case{0, 2}, Case{0, 6}, Case{GLYPH_COLLECT, 1}, Case{GLYPH_QUADRATICS, 2}}) {
        int result = 0;
        std::vector<Event> events = Walk(TwoLineContours(), c.flags, c.stopAt, &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(int(events.size()), c.stopAt) << "flags " << c.flags << ": " << ToString(events);
    }
}

// The flattened points of one big quadratic: collect mode, the contour's points less the two closing ones.
std::vector<int> FlattenedPoints(int level, double size)
{
    // Level 0 skips Init, so a test can measure the level that an earlier Init left behind.
    if (level != 0)
        Init(level);
    g_fake.outline = NativeBuilder().Polygon(Px(0, 0)).Quads({Px(0, size), Px(size, size)}).Bytes();
    Recorder r(GLYPH_COLLECT);
    RenderCharacter(nullptr, 'A', &r.sink);
    // One contour must give exactly one event. Anything else returns an empty list, which fails
    // the size checks of the callers.
    if (r.events.size() != 1 || r.events[0].points.size() < 4)
        return {};
    std::vector<int> pts = r.events[0].points;
    // Drops the polygon start and the repeated opening point, four numbers. At level 1 and size
    // 100, {25, 75, 100, 100, 0, 0, 25, 75} becomes {25, 75, 100, 100}.
    pts.resize(pts.size() - 4);
    return pts;
}

TEST_F(WalkTest, SubdivisionLevelGivesTwoToTheLevelPointsOnTheCurve)
{
    for (int level = 1; level <= 8; level++) {
        // Large enough to keep 256 points apart, the first of them already about 156 units up, and
        // still below 32768, where 16.16 coordinates end.
        const double size = 20000;
        std::vector<int> pts = FlattenedPoints(level, size);
        int n = 1 << level;
        ASSERT_EQ(int(pts.size()), 2 * n) << "level " << level;
        for (int k = 1; k <= n; k++) {
            double t = double(k) / n;
            // The curve from (0, 0) over (0, size) to (size, size). With k = 1 of 2, t is 0.5 and
            // the point (5000, 15000). The tolerance of 1 covers the conversion to whole units.
            double x = size * t * t, y = size * (2 * t * (1 - t) + t * t);
            EXPECT_NEAR(pts[2 * (k - 1)], x, 1.0) << "level " << level << " k " << k;
            EXPECT_NEAR(pts[2 * (k - 1) + 1], y, 1.0) << "level " << level << " k " << k;
        }
    }
}

TEST_F(WalkTest, InitSetsKeepsClampsAndRestoresTheLevel)
{
    EXPECT_EQ(Init(3), 1);
    // Level 3 gives 8 points of two numbers each.
    EXPECT_EQ(FlattenedPoints(0, 20000).size(), 2u * 8);
    EXPECT_EQ(Init(0), 1);
    EXPECT_EQ(FlattenedPoints(0, 20000).size(), 2u * 8);  // 0 keeps the level
    EXPECT_EQ(FlattenedPoints(9, 20000).size(), 2u * 256);  // beyond the deepest level: the deepest
    // The automatic level for this 100-pixel curve: r = 19200 in 1/64 units gives level 5.
    EXPECT_EQ(FlattenedPoints(-1, 100).size(), 2u * 32);
    EXPECT_EQ(FlattenedPoints(-7, 100).size(), 2u * 32);
}

TEST_F(WalkTest, LevelOneGivesTheCurveMidpointAndTheEnd)
{
    Init(1);
    // The middle of the curve is a quarter of start plus twice control plus end: x = (0 + 0 + 100)
    // / 4 = 25, y = (0 + 200 + 100) / 4 = 75.
    EXPECT_EQ(FlattenedPoints(0, 100), (std::vector<int>{25, 75, 100, 100}));
}

TEST_F(WalkTest, NearlyStraightQuadraticFlattensIntoTwoPointsAtTheAutomaticLevel)
{
    auto bytes = NativeBuilder().Polygon(Px(0, 0)).Quads({Px(50, 0.5), Px(100, 0)}).Bytes();
    // The middle of the curve is (50, 0.25), reported as (50, 0). It opens the contour, and the
    // curve's end follows as the first line.
    std::vector<Event> expected = {Ev(0, 50, 0), Ev(2, 100, 0), Ev(2, 0, 0), Ev(2, 50, 0), Ev(1, 50, 0)};
    EXPECT_EQ(Plain(Walk(bytes, 0)), expected);
}

TEST_F(WalkTest, NoOutlineGivesZeroAndNoEvents)
{
    struct Case {
        const char* name;
        DWORD failWith;
        DWORD fillAnswerExtra;
        // Tested for zero or not; the number is not the length of the outline that is built.
        size_t bytes;
    };
    for (Case c : {Case{"error", GDI_ERROR, 0, 32}, Case{"empty glyph", 0, 0, 0},
                   Case{"sizes differ", 0, 1, 32}}) {
        // Called by hand because gtest runs it once per test, not once per case; settings of the
        // previous case would otherwise remain.
        SetUp();
        g_fake.failWith = c.failWith;
        g_fake.fillAnswerExtra = c.fillAnswerExtra;
        std::vector<unsigned char> bytes =
            c.bytes ? NativeBuilder().Polygon(Px(0, 0)).Lines({Px(1, 0), Px(1, 1)}).Bytes() : std::vector<unsigned char>{};
        int result = -1;
        std::vector<Event> events = Walk(bytes, 0, 0, &result);
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
    }
}

TEST_F(WalkTest, CharacterCodeReachesTheSystemAsAnUnsignedByte)
{
    g_fake.outline = TwoLineContours();
    Recorder r(0);
    // Where char is signed this argument is negative, -23, and must still arrive as 0xE9. For
    // 0x141 the low byte 0x41 is what remains.
    RenderCharacter(nullptr, char(0xE9), &r.sink);
    EXPECT_EQ(g_fake.lastChar, 0xE9u);
    RenderCharacter(nullptr, 0x141, &r.sink);
    EXPECT_EQ(g_fake.lastChar, 0x41u);
}

TEST_F(WalkTest, MissingSinkGivesZero)
{
    g_fake.outline = TwoLineContours();
    EXPECT_EQ(RenderCharacter(nullptr, 'A', nullptr), 0);
    // A sink without a callback counts as no sink, even though the outline itself could be read.
    GlyphSink noCallback{0, nullptr, nullptr};
    EXPECT_EQ(RenderCharacter(nullptr, 'A', &noCallback), 0);
}

struct Malformed {
    const char* name;
    std::vector<unsigned char> bytes;
    // When empty, the events are not compared; the result and the kind of the last event are
    // checked all the same.
    std::vector<Event> expected;  // without flags
};

std::vector<Malformed> MalformedOutlines()
{
    const std::vector<Event> square = {Ev(0, 10, 0), Ev(2, 10, 10), Ev(2, 0, 0), Ev(2, 10, 0), Ev(1, 10, 0)};
    const std::vector<Event> second = {Ev(0, 30, 20), Ev(2, 20, 20), Ev(2, 30, 20), Ev(1, 30, 20)};
    std::vector<Event> squareThenSecond = square;
    squareThenSecond.insert(squareThenSecond.end(), second.begin(), second.end());
    std::vector<unsigned char> truncated = NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0), Px(10, 10)}).Bytes();
    // Ten bytes end inside the 16-byte polygon header.
    truncated.resize(10);
    std::vector<unsigned char> trailing = NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0), Px(10, 10)}).Bytes();
    // Twelve bytes are too few for another polygon header, so they must not start a contour.
    trailing.insert(trailing.end(), 12, 0xAB);
    // Corners of the 32-bit range: sums of two such coordinates, as a midpoint needs, can leave
    // it.
    const Fx lo{INT32_MIN, INT32_MIN}, hi{INT32_MAX, INT32_MAX}, mixed{INT32_MIN, INT32_MAX};
    // Counts that reach too far are cut to what is there: a record claiming 50 points yields the 2
    // inside its polygon, and the next polygon is still found. Records of other types and a
    // quadratic record of one point add nothing, but the walk goes on behind them. A polygon of
    // another type is passed over as a whole.
    return {
        {"byte count 0", NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0)}).SetPolygonBytes(0).Bytes(), {}},
        {"byte count below the header", NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0)}).SetPolygonBytes(8).Bytes(), {}},
        {"byte count past the end",
         NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0), Px(10, 10)}).SetPolygonBytes(1000).Bytes(), square},
        {"byte count of 4 GiB",
         NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0), Px(10, 10)}).SetPolygonBytes(0xFFFFFFFF).Bytes(), square},
        {"point count past the polygon",
         NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0), Px(10, 10)}).SetRecordCount(50)
             .Polygon(Px(20, 20)).Lines({Px(30, 20)}).Bytes(),
         squareThenSecond},
        {"point count 65535 at the end",
         NativeBuilder().Polygon(Px(0, 0)).Lines({Px(10, 0), Px(10, 10)}).SetRecordCount(0xFFFF).Bytes(), square},
        {"zero point counts and an empty polygon",
         NativeBuilder().Polygon(Px(0, 0)).Lines({}).Quads({}).Polygon(Px(77, 77))
             .Polygon(Px(20, 20)).Lines({Px(30, 20)}).Bytes(),
         second},
        {"quadratic record of one point",
         NativeBuilder().Polygon(Px(20, 20)).Quads({Px(25, 25)}).Lines({Px(30, 20)}).Bytes(), second},
        {"polygon of another type", NativeBuilder().Polygon(Px(0, 0), 7).Lines({Px(1, 1)})
             .Polygon(Px(20, 20)).Lines({Px(30, 20)}).Bytes(), second},
        {"cubic record", NativeBuilder().Polygon(Px(20, 20)).Record(3, {Px(1, 1), Px(2, 2), Px(3, 3)})
             .Lines({Px(30, 20)}).Bytes(), second},
        {"unknown record type", NativeBuilder().Polygon(Px(20, 20)).Record(0x7777, {Px(1, 1)})
             .Lines({Px(30, 20)}).Bytes(), second},
        {"truncated header", truncated, {}},
        {"trailing bytes", trailing, square},
        {"extreme coordinates", NativeBuilder().Polygon(lo).Quads({hi, mixed, lo}).Lines({hi, mixed}).Bytes(), {}},
    };
}

TEST_F(WalkTest, MalformedOutlinesNeitherHangNorOverrun)
{
    for (const Malformed& m : MalformedOutlines()) {
        for (int flags : {0, 1, 2, 4, 5, 7}) {
            int result = -1;
            std::vector<Event> events = Walk(m.bytes, flags, 0, &result);
            // Bytes were delivered, so the call succeeds even if no contour came of them.
            EXPECT_EQ(result, 1) << m.name;
            if (flags == 0 && !m.expected.empty()) {
                EXPECT_EQ(Plain(events), m.expected) << m.name << ": " << ToString(events);
            }
            // A contour that was opened must also be closed, whatever the bytes after it hold.
            if (!events.empty()) {
                EXPECT_TRUE(events.back().event == GLYPH_EV_CLOSE || events.back().event == GLYPH_EV_CLOSE_POINTS)
                    << m.name << " flags " << flags;
            }
        }
    }
}

}  // namespace
