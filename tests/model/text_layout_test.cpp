// Laying out stroke-font text: placement, spacing, line feeds, mirror and angle, the
// extents and curve sinks and the arc helpers behind them.
#include <gtest/gtest.h>

#include "kernel/geo_box.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/font_attr.h"
#include "model/pt2.h"
#include "model/text_arc.h"
#include "model/text_layout.h"
#include "model/text_render.h"
#include "tests/model/text_record_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class StrokeLayout : public ::testing::Test {
protected:
    // Runs once, before the suite's first test; the tests then share the one global renderer.
    static void SetUpTestSuite() { ASSERT_EQ(InitTextRenderer(), 1); }

    // Height comes first here because most tests vary it, while TextLayout takes the width factor
    // before the height.
    std::vector<PlacedPoint> Lay(const std::string& text, double height = 10, double angle = 0, int mirror = 0,
                                 double width = 1, CPt2 at = CPt2(0, 0))
    {
        std::vector<PlacedPoint> pts;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_EQ(TextLayout(width, height, angle, mirror, at, text.c_str(), nullptr, RecordPlacedPoint, &pts,
                             &m_font),
                  1);
        return pts;
    }

    // Where each glyph that placed points started, in order.
    static std::vector<GeoPt2> Pens(const std::vector<PlacedPoint>& pts)
    {
        // Points of one glyph carry the same pen, so a run of equal pens counts as one glyph.
        // Spaces and characters without a glyph place no points and leave no entry; two glyphs in
        // a row at the same pen would merge into one.
        std::vector<GeoPt2> pens;
        for (const PlacedPoint& p : pts)
            if (pens.empty() || pens.back().x != p.pen.x || pens.back().y != p.pen.y)
                pens.push_back(p.pen);
        return pens;
    }

    CFontAttr m_font;  // the default: the stroke font
};

TEST_F(StrokeLayout, LetterAAtHeightTen)
{
    ASSERT_TRUE(GetTextRenderer().GetEngine().IsLoaded());
    const std::vector<PlacedPoint> pts = Lay("AA");
    ASSERT_FALSE(pts.empty());
    // An advance shows only in the pen of the glyph that follows, hence the second A.
    const std::vector<GeoPt2> pens = Pens(pts);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_NEAR(pens[1].x, 7.09, 0.005) << "pen after A: its right foot plus the spacing 0.1 x 10";
    EXPECT_EQ(pens[1].y, 0);

    PlacedPoint apex = pts[0], foot = pts[0];
    for (const PlacedPoint& p : pts) {
        // The first A starts at x = 0, so this leaves out the points of the second one.
        if (p.pen.x != 0)
            continue;
        if (p.y > apex.y)
            apex = p;
        // The right foot is the point on the baseline with the largest x; the left foot is on the
        // baseline too.
        if (std::fabs(p.y) < 1e-9 && p.x > foot.x)
            foot = p;
    }
    EXPECT_NEAR(apex.x, 3.05, 0.005);
    EXPECT_NEAR(apex.y, 10, 0.005);
    EXPECT_NEAR(foot.x, 6.09, 0.005);

    GeoBox box;
    // The extents end at the ink, 6.09, and not at the next pen position, 7.09: the spacing after
    // the last glyph is not part of the box.
    TextComputeExtents(&m_font, 1, 10, 0, 0, CPt2(0, 0), "A", nullptr, box);
    EXPECT_NEAR(box.xmin, 0, 1e-9);
    EXPECT_NEAR(box.ymin, 0, 1e-9);
    EXPECT_NEAR(box.xmax, 6.09, 0.005);
    EXPECT_NEAR(box.ymax, 10, 0.005);
}

TEST_F(StrokeLayout, AdvancesOfSpacesAndCharactersWithoutGlyphs)
{
    struct Case {
        const char* what;
        std::string text;  // ends in "A", whose pen is checked
        double pen;
    };
    // At height 10 a white space character advances by 2.5 with no spacing on top, so two give
    // 5.0. A character without a glyph adds just the spacing, 0.1 x 10 = 1.0. The hex escapes are
    // separate literals from "A" because A is a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"space", " A", 2.5},
        {"two spaces", "  A", 5.0},
        {"tab (white space)", "\tA", 2.5},
        {"form feed and vertical tab", "\f\vA", 5.0},
        {"CR without LF is skipped", "\rA", 0.0},
        {"byte 0x80 has no glyph", "\x80" "A", 1.0},
        {"byte 0xE9 has no glyph", "\xE9" "A", 1.0},
        {"0xA0 is not white space in the C locale", "\xA0" "A", 1.0},
        {"a control character", "\x01" "A", 1.0},
        {"DEL", "\x7F" "A", 1.0},
    };
    for (const Case& c : cases) {
        const std::vector<GeoPt2> pens = Pens(Lay(c.text));
        ASSERT_EQ(pens.size(), 1u) << c.what;
        EXPECT_NEAR(pens[0].x, c.pen, 1e-6) << c.what;  // the spacing is a float
        EXPECT_NEAR(pens[0].y, 0, 1e-9) << c.what;
    }
}

TEST_F(StrokeLayout, LineFeedsRestartAtTheInsertionPoint)
{
    struct Case {
        const char* what;
        double angle;
        int mirror;
        GeoPt2 third;  // where the third line starts, insertion at (5, 5)
    };
    // Two line feeds move the start by 26, that is 13 or 1.3 times the height for each. The move
    // is at right angles to the baseline: mirroring leaves it alone, and a turn by 90 degrees
    // changes (0, -26) into (26, 0).
    const Case cases[] = {
        {"upright", 0, 0, {5, 5 - 26}},
        {"mirrored", 0, 1, {5, 5 - 26}},
        {"at 90 degrees", kPi / 2, 0, {5 + 26, 5}},
        {"CR LF pairs", 0, 0, {5, 5 - 26}},
    };
    for (const Case& c : cases) {
        // The text is picked by comparing the label, so rewording that label would quietly run the
        // case with plain line feeds.
        const std::string text = std::string(c.what) == "CR LF pairs" ? "A\r\n\r\nA" : "A\n\nA";
        const std::vector<GeoPt2> pens = Pens(Lay(text, 10, c.angle, c.mirror, 1, CPt2(5, 5)));
        // The empty second line places no points, so the second pen found is that of the third
        // line.
        ASSERT_EQ(pens.size(), 2u) << c.what;
        EXPECT_NEAR(pens[0].x, 5, 1e-9) << c.what;
        EXPECT_NEAR(pens[0].y, 5, 1e-9) << c.what;
        EXPECT_NEAR(pens[1].x, c.third.x, 1e-9) << c.what;
        EXPECT_NEAR(pens[1].y, c.third.y, 1e-9) << c.what;
    }
}

TEST_F(StrokeLayout, MirroredTextRunsLeft)
{
    const std::vector<PlacedPoint> pts = Lay("A A", 10, 0, 1);
    for (const PlacedPoint& p : pts)
        EXPECT_LE(p.x, 1e-9) << "every point left of the insertion point";
    const std::vector<GeoPt2> pens = Pens(pts);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_NEAR(pens[1].x, -(7.09 + 2.5), 0.005) << "the glyph's advance and the space, both leftwards";

    GeoBox box;
    // The box is the upright one, 0 to 6.09, reflected about the insertion point.
    TextComputeExtents(&m_font, 1, 10, 0, 1, CPt2(0, 0), "A", nullptr, box);
    EXPECT_NEAR(box.xmin, -6.09, 0.005);
    EXPECT_NEAR(box.xmax, 0, 1e-9);
}

TEST_F(StrokeLayout, AngleAndWidthFactor)
{
    GeoBox box;
    // A turn by 90 degrees takes a glyph point (x, y) to (1 - y, 2 + x). The height 10 therefore
    // reaches left to x = -9 and the width 6.09 reaches up to y = 8.09.
    TextComputeExtents(&m_font, 1, 10, kPi / 2, 0, CPt2(1, 2), "A", nullptr, box);
    EXPECT_NEAR(box.xmin, 1 - 10, 0.005);
    EXPECT_NEAR(box.xmax, 1, 1e-9);
    EXPECT_NEAR(box.ymin, 2, 1e-9);
    EXPECT_NEAR(box.ymax, 2 + 6.09, 0.005);

    const std::vector<GeoPt2> pens = Pens(Lay("AA", 10, 0, 0, 2));
    ASSERT_EQ(pens.size(), 2u);
    // 2 x 6.09 + 1 = 13.18; were the spacing stretched as well, it would be 14.18.
    EXPECT_NEAR(pens[1].x, 2 * 6.09 + 1.0, 0.01) << "the width factor stretches the glyph, not the spacing";
}

TEST_F(StrokeLayout, ExtentsHoldTheArcsOfRoundGlyphs)
{
    const CFontAttr trueType("Arial", 0);
    const CFontAttr* fonts[] = {&m_font, &trueType};
    for (const CFontAttr* font : fonts) {
        // At an angle of 0.3 the outermost points of round strokes generally fall between the
        // placed points, so a box of those points alone would come out too small. The boxes of the
        // finished curves serve as the reference.
        for (const char* text : {"O", "o", "S", "8", "()", "@"}) {
            GeoBox box;
            TextComputeExtents(font, 1, 10, 0.3, 0, CPt2(0, 0), text, nullptr, box);
            GeoList* curves = LstCreate();
            TextToCurves(font, 1, 10, 0.3, 0, CPt2(0, 0), text, nullptr, curves);
            ASSERT_GT(curves->count, 0) << text;
            GeoBox curveBox;
            const GeoPt2 origin = {0, 0};
            GeoBoxFromPt(&curveBox, &origin);  // the extents start from the insertion point
            for (GeoListNode* n = LstHead(curves); n; n = LstTail(n))
                GeoBoxUnion(&curveBox, &static_cast<GeoCurve*>(LstData(n))->box);
            EXPECT_NEAR(box.xmin, curveBox.xmin, 1e-6) << text;
            EXPECT_NEAR(box.ymin, curveBox.ymin, 1e-6) << text;
            EXPECT_NEAR(box.xmax, curveBox.xmax, 1e-6) << text;
            EXPECT_NEAR(box.ymax, curveBox.ymax, 1e-6) << text;
            // The test owns both the list and the curves in it; CrvFreeItem is called to free the
            // curves along with the list.
            LstDestroyWith(curves, CrvFreeItem);
        }
    }
}

TEST_F(StrokeLayout, CurvesFollowThePlacedPoints)
{
    GeoList* curves = LstCreate();
    TextToCurves(&m_font, 1, 10, 0, 0, CPt2(0, 0), "A", nullptr, curves);
    ASSERT_EQ(curves->count, 3) << "the A is three strokes";
    for (GeoListNode* n = LstHead(curves); n; n = LstTail(n))
        EXPECT_EQ(static_cast<GeoCurve*>(LstData(n))->type, CRV_LINE);
    LstDestroyWith(curves, CrvFreeItem);

    // Every arc runs from the point before its mid point, through it, to its end.
    const std::vector<PlacedPoint> pts = Lay("Og", 10, 0.7);
    curves = LstCreate();
    TextToCurves(&m_font, 1, 10, 0.7, 0, CPt2(0, 0), "Og", nullptr, curves);
    GeoListNode* n = LstHead(curves);
    for (size_t k = 1; k < pts.size(); ++k) {
        // Moves and control points make no curve of their own, so n stays where it is for them.
        if (pts[k].isMove || pts[k].state == TEXT_SEG_CONTROL)
            continue;
        ASSERT_TRUE(n);
        const GeoCurve* c = static_cast<GeoCurve*>(LstData(n));
        // An arc takes three placed points: its start at k - 2, a point on the arc at k - 1 and
        // its end at k. A line runs straight from k - 1 to k.
        const size_t from = pts[k].state == TEXT_SEG_ARC ? k - 2 : k - 1;
        GeoPt2 s, e;
        CrvStartPoint(c, &s);
        CrvEndPoint(c, &e);
        EXPECT_NEAR(s.x, pts[from].x, 1e-9);
        EXPECT_NEAR(s.y, pts[from].y, 1e-9);
        EXPECT_NEAR(e.x, pts[k].x, 1e-9);
        EXPECT_NEAR(e.y, pts[k].y, 1e-9);
        if (pts[k].state == TEXT_SEG_ARC) {
            EXPECT_EQ(c->type, CRV_ARC);
            GeoParam p;
            double d = 1;
            const GeoPt2 mid = {pts[k - 1].x, pts[k - 1].y};
            EXPECT_TRUE(CrvDistanceWithin(c, &mid, 1e-6, &p, &d)) << "the arc passes its mid point";
        }
        n = LstTail(n);
    }
    EXPECT_FALSE(n) << "one curve per stroke piece";
    LstDestroyWith(curves, CrvFreeItem);
}

TEST(TextCurves, AQuadraticBecomesAnArcThroughItsMidPointOrALine)
{
    struct Case {
        const char* what;
        GeoPt2 control, end;
        int type;
    };
    // In the last case the quadratic itself overshoots its end, reaching 2.25 on both axes at
    // parameter 0.75, yet the line has to stop at (2, 2).
    const Case cases[] = {
        {"bent", {1, 1}, {2, 0}, CRV_ARC},
        {"control point in the chord's row", {1, 0}, {2, 0}, CRV_LINE},
        {"control point beyond the end, in a row", {3, 3}, {2, 2}, CRV_LINE},
    };
    for (const Case& c : cases) {
        GeoList* curves = LstCreate();
        // The record is filled by hand to feed the sink the two calls that make up a quadratic:
        // the control point with last at the start, then the end with last at the control point.
        // Both calls must use the same record, and only one curve may come out of them.
        TextLayoutRec t = {};
        t.user = curves;
        t.last = {0, 0};
        t.segState = TEXT_SEG_CONTROL;
        TextCurveSink(&t, &c.control, 0);
        t.last = c.control;
        t.segState = TEXT_SEG_QUAD;
        TextCurveSink(&t, &c.end, 0);
        ASSERT_EQ(curves->count, 1) << c.what;
        const GeoCurve* curve = static_cast<GeoCurve*>(LstFirstData(curves));
        EXPECT_EQ(curve->type, c.type) << c.what;
        GeoPt2 s, e;
        CrvStartPoint(curve, &s);
        CrvEndPoint(curve, &e);
        EXPECT_NEAR(s.x, 0, 1e-12) << c.what;
        EXPECT_NEAR(e.x, c.end.x, 1e-12) << c.what;
        EXPECT_NEAR(e.y, c.end.y, 1e-12) << c.what;
        if (c.type == CRV_ARC) {
            // The point at parameter one half is (start + 2 x control + end) / 4, here x = (0 + 2
            // + 2) / 4 = 1 and y = (0 + 2 + 0) / 4 = 0.5.
            const GeoPt2 mid = QuadMidPoint({0, 0}, c.control, c.end);  // (1, 0.5)
            double d = 1;
            GeoParam p;
            EXPECT_TRUE(CrvDistanceWithin(curve, &mid, 1e-9, &p, &d)) << "through the quadratic's mid point";
        }
        LstDestroyWith(curves, CrvFreeItem);
    }
}

TEST(TextArcs, CircleFrom3Points)
{
    GeoPt2 c;
    // The three points form a right angle at the origin, so the centre is the middle of the side
    // from (0, 1) to (1, 0).
    ASSERT_EQ(CircleFrom3Points({0, 0}, {0, 1}, {1, 0}, c), 1);
    EXPECT_NEAR(c.x, 0.5, 1e-12);
    EXPECT_NEAR(c.y, 0.5, 1e-12);
    ASSERT_EQ(CircleFrom3Points({2, 3}, {5, 7}, {2, 11}, c), 1);
    EXPECT_NEAR(std::hypot(2 - c.x, 3 - c.y), std::hypot(5 - c.x, 7 - c.y), 1e-9);
    EXPECT_NEAR(std::hypot(2 - c.x, 3 - c.y), std::hypot(2 - c.x, 11 - c.y), 1e-9);
    // There is no circle through points in a row, nor a single one when two points coincide; both
    // cases return 0.
    EXPECT_EQ(CircleFrom3Points({0, 0}, {1, 1}, {3, 3}, c), 0);
    EXPECT_EQ(CircleFrom3Points({1, 1}, {1, 1}, {3, 3}, c), 0);
}

TEST(TextArcs, ExtremePointsOnlyInsideTheArc)
{
    struct Case {
        const char* what;
        GeoPt2 s, m, e;
        GeoBox expected;  // the box of s and e grown by the arc's quadrant points
    };
    const double h = std::sqrt(0.5);
    // Only quadrant points passed on the way from s through m to e may widen the box. The arc from
    // 45 through 180 to 315 degrees passes 90, 180 and 270 but not 0, so its xmax stays at h,
    // about 0.707, while the other three sides reach 1.
    const Case cases[] = {
        {"quarter from 0 to 90 degrees", {1, 0}, {h, h}, {0, 1}, {0, 0, 1, 1}},
        {"upper half, counter-clockwise", {1, 0}, {0, 1}, {-1, 0}, {-1, 0, 1, 1}},
        {"upper half, clockwise", {-1, 0}, {0, 1}, {1, 0}, {-1, 0, 1, 1}},
        {"lower half", {1, 0}, {0, -1}, {-1, 0}, {-1, -1, 1, 0}},
        {"three quarters through 180", {h, h}, {-1, 0}, {h, -h}, {-1, -1, h, 1}},
        {"small arc across 0 degrees", {h, -h}, {1, 0}, {h, h}, {h, -h, 1, h}},
        {"small arc away from the axes", {std::cos(0.2), std::sin(0.2)}, {std::cos(0.4), std::sin(0.4)},
         {std::cos(0.6), std::sin(0.6)}, {std::cos(0.6), std::sin(0.2), std::cos(0.2), std::sin(0.6)}},
    };
    for (const Case& c : cases) {
        // The second centre shows that the quadrant points are taken around the arc's own centre
        // and not around the origin.
        for (const GeoPt2& centre : {GeoPt2{0, 0}, GeoPt2{10, -4}}) {
            const GeoPt2 s = {c.s.x + centre.x, c.s.y + centre.y}, m = {c.m.x + centre.x, c.m.y + centre.y},
                         e = {c.e.x + centre.x, c.e.y + centre.y};
            GeoBox box;
            // The box has to hold both ends beforehand, because AddArcExtremePoints is expected to
            // contribute the quadrant points and nothing else.
            GeoBoxFromPt(&box, &s);
            GeoBoxAddPt(&box, &e);
            AddArcExtremePoints(s, m, e, box);
            EXPECT_NEAR(box.xmin, c.expected.xmin + centre.x, 1e-9) << c.what;
            EXPECT_NEAR(box.ymin, c.expected.ymin + centre.y, 1e-9) << c.what;
            EXPECT_NEAR(box.xmax, c.expected.xmax + centre.x, 1e-9) << c.what;
            EXPECT_NEAR(box.ymax, c.expected.ymax + centre.y, 1e-9) << c.what;
        }
    }
    GeoBox box = {0, 0, 0, 0};
    AddArcExtremePoints({0, 0}, {1, 1}, {2, 2}, box);
    EXPECT_EQ(box.xmax, 0) << "points in a row add nothing";
}

// Fonts made to measure, run through a renderer of the test's own.
class MadeFontLayout : public ::testing::Test {
protected:
    std::vector<PlacedPoint> Lay(TextRenderContext& rc, const char* text, double height = 1)
    {
        std::vector<PlacedPoint> pts;
        TextLayoutWith(rc, 1, height, 0, 0, CPt2(0, 0), text, nullptr, RecordPlacedPoint, &pts, nullptr);
        return pts;
    }
};

TEST_F(MadeFontLayout, AFlatArcBecomesALine)
{
    // Both arcs start at (1, 0) and turn around the origin, so they end at (cos, sin) of the
    // sweep. With 0.0002 the arc rises only about 5e-9 above its chord and counts as straight;
    // with 1.5 it rises about 0.27.
    std::vector<unsigned char> flat, round;
    ProgMove(flat, 1, 0);
    ProgArc(flat, 0, 0, 0.0002f);
    ProgEnd(flat);
    ProgMove(round, 1, 0);
    ProgArc(round, 0, 0, 1.5f);
    ProgEnd(round);
    TextRenderContext rc;
    // The font is built twice in this call, once for its bytes and once for its size, so the two
    // glyph lists must be kept the same.
    ASSERT_EQ(rc.GetEngine().LoadFromMemory(MakeStrokeFont({{'f', flat}, {'r', round}}).data(),
                                            unsigned(MakeStrokeFont({{'f', flat}, {'r', round}}).size())),
              1);
    for (const char* text : {"f", "r"}) {
        GeoList* curves = LstCreate();
        TextLayoutWith(rc, 1, 1, 0, 0, CPt2(0, 0), text, nullptr, TextCurveSink, curves, nullptr);
        ASSERT_EQ(curves->count, 1) << text;
        const GeoCurve* c = static_cast<GeoCurve*>(LstFirstData(curves));
        EXPECT_EQ(c->type, *text == 'f' ? CRV_LINE : CRV_ARC) << text;
        GeoPt2 s, e;
        CrvStartPoint(c, &s);
        CrvEndPoint(c, &e);
        EXPECT_NEAR(s.x, 1, 1e-9) << text;
        EXPECT_NEAR(s.y, 0, 1e-9) << text;
        const double sweep = *text == 'f' ? 0.0002 : 1.5;
        EXPECT_NEAR(e.x, std::cos(sweep), 2e-4) << text;
        EXPECT_NEAR(e.y, std::sin(sweep), 2e-4) << text;
        LstDestroyWith(curves, CrvFreeItem);
    }
}

TEST_F(MadeFontLayout, AdvanceCountsTheGlyphsLargestXOnly)
{
    // The advance takes the largest x of the points, an arc's mid point included, and
    // never less than 0.
    std::vector<unsigned char> left, bulge;
    ProgMove(left, -0.5f, 0);
    ProgLine(left, -0.2f, 1);
    ProgEnd(left);
    ProgMove(bulge, 0, 0);
    ProgArc(bulge, 0, 0.5f, 3.1f);
    ProgEnd(bulge);
    const std::vector<unsigned char> font = MakeStrokeFont({{'l', left}, {'b', bulge}, {'x', {1}}});
    TextRenderContext rc;
    ASSERT_EQ(rc.GetEngine().LoadFromMemory(font.data(), unsigned(font.size())), 1);
    struct Case {
        const char* text;
        double pen;  // of the trailing "b", height 10
    };
    // The arc starts at the bottom of a circle around (0, 0.5) and ends at x = 0.5 sin 3.1, about
    // 0.02, so its mid point is what sets the advance: 4.9989 at height 10. The circle's true
    // rightmost x, 5.0, is off by 0.00108, just outside the tolerance of 1e-3.
    const double bulgeMid = 0.5 * std::sin(3.1 / 2) * 10;  // x of the arc's mid point
    // "l" lies wholly left of its pen, with a largest x of -0.2, so its advance is held at 0 and
    // just the spacing of 1.0 remains. "x" likewise adds nothing but the spacing.
    const Case cases[] = {{"lb", 1.0}, {"bb", bulgeMid + 1.0}, {"xb", 1.0}};
    for (const Case& c : cases) {
        const std::vector<PlacedPoint> pts = Lay(rc, c.text, 10);
        ASSERT_FALSE(pts.empty());
        // The last point belongs to the trailing "b", so its pen is the advance of the first
        // glyph.
        EXPECT_NEAR(pts.back().pen.x, c.pen, 1e-3) << c.text;
    }
}

TEST_F(StrokeLayout, BadInputNeverBreaksTheLayout)
{
    std::string all;
    // Starts at 1 because a zero byte would end the C string at once.
    for (int c = 1; c < 256; ++c)
        all += char(c);
    const std::string longText(20000, 'W');
    std::string longLines;
    for (int k = 0; k < 2000; ++k)
        longLines += "ab\n";
    const std::string texts[] = {"", all, longText, longLines, "\r\r\r", "\n", "\t\t", "A\rB"};
    const double heights[] = {10, 0, -10, 1e-300, 1e300, std::nan("")};
    CFontAttr trueType("Arial", 0);
    const CFontAttr* fonts[] = {&m_font, &trueType, nullptr};
    for (const CFontAttr* font : fonts) {
        for (const std::string& text : texts) {
            for (double height : heights) {
                // The 20000 W's and the 6000 characters of short lines run at height 10 only; the
                // string of all 255 byte values is short enough to meet every height.
                if (text.size() > 1000 && height != 10)
                    continue;
                GeoBox box;
                TextComputeExtents(font, 1, height, 0.5, 0, CPt2(3, 4), text.c_str(), nullptr, box);
                GeoList* curves = LstCreate();
                TextToCurves(font, 1, height, 0.5, 1, CPt2(3, 4), text.c_str(), nullptr, curves);
                for (GeoListNode* n = LstHead(curves); n; n = LstTail(n)) {
                    const GeoCurve* c = static_cast<GeoCurve*>(LstData(n));
                    ASSERT_TRUE(c->type == CRV_LINE || c->type == CRV_ARC);
                }
                // With nothing inked the box stays at the insertion point (3, 4), for each of the
                // fonts, null included. Line feeds and tabs move the pen but do not widen the box,
                // and an empty string gives npos here too.
                if (height == 0 || text.find_first_not_of("\r\n\t") == std::string::npos) {
                    EXPECT_EQ(box.xmin, 3);
                    EXPECT_EQ(box.xmax, 3);
                    EXPECT_EQ(box.ymin, 4);
                    EXPECT_EQ(box.ymax, 4);
                } else if (std::isfinite(height) && std::fabs(height) < 1e100) {
                    // Checked for 10, -10 and 1e-300. At 1e300 and NaN the box may hold anything;
                    // there the layout just has to return, with nothing but lines and arcs in the
                    // list.
                    EXPECT_TRUE(std::isfinite(box.xmin) && std::isfinite(box.ymax));
                }
                LstDestroyWith(curves, CrvFreeItem);
            }
        }
    }
    GeoBox box;
    // A null text gives the same box as an empty one: the insertion point alone.
    TextComputeExtents(&m_font, 1, 10, 0, 0, CPt2(1, 1), nullptr, nullptr, box);
    EXPECT_EQ(box.xmax, 1) << "no text";
}

}  // namespace
