// The text entity: its box and rotated outline, picking and box selection, snaps,
// transforms, Query text, clone, duplicates and its clipboard record.
#include <gtest/gtest.h>

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/ent_text.h"
#include "model/pick_region.h"
#include "model/text_render.h"
#include "platform/resource_ids.h"
#include "tests/model/draw_test_support.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class TextEntity : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitTextRenderer(), 1); }
};

std::vector<GeoPt2> OutlinePoints(const CText& t)
{
    std::vector<GeoPt2> pts;
    const GeoCurve* o = t.GetOutline();
    EXPECT_TRUE(o);
    if (!o)
        return pts;
    for (int k = 0; k <= 4; ++k) {
        const GeoParam at = {double(k), 0};
        GeoPt2 p;
        CrvEvalAt(o, &at, &p);
        pts.push_back(p);
    }
    return pts;
}

TEST_F(TextEntity, BoxAndOutline)
{
    const CText upright(CPt2(1, 2), 10, 0, 0, "A", CFontAttr());
    EXPECT_EQ(upright.GetType(), DB_ITEM_TEXT);
    EXPECT_NEAR(upright.GetTextBox().xmin, 1, 1e-9);
    EXPECT_NEAR(upright.GetTextBox().ymin, 2, 1e-9);
    EXPECT_NEAR(upright.GetTextBox().xmax, 1 + 6.09, 0.005);
    EXPECT_NEAR(upright.GetTextBox().ymax, 2 + 10, 0.005);

    const CText turned(CPt2(1, 2), 10, kPi / 2, 0, "A", CFontAttr());
    const GeoBox& box = turned.GetTextBox();
    EXPECT_NEAR(box.xmax, upright.GetTextBox().xmax, 1e-9) << "the text box is laid out at angle 0";
    const std::vector<GeoPt2> pts = OutlinePoints(turned);
    ASSERT_EQ(pts.size(), 5u);
    const GeoPt2 expected[4] = {{1 - (box.ymin - 2), 2 + (box.xmin - 1)},
                                {1 - (box.ymin - 2), 2 + (box.xmax - 1)},
                                {1 - (box.ymax - 2), 2 + (box.xmax - 1)},
                                {1 - (box.ymax - 2), 2 + (box.xmin - 1)}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(pts[k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(pts[k].y, expected[k].y, 1e-9) << k;
    }
    EXPECT_NEAR(pts[4].x, pts[0].x, 1e-9) << "closed";
    EXPECT_NEAR(pts[4].y, pts[0].y, 1e-9);
    const GeoBox* extents = turned.GetExtentsBox();
    ASSERT_TRUE(extents);
    EXPECT_NEAR(extents->xmin, 1 - 10, 0.005) << "the extents are the outline's box";
    EXPECT_NEAR(extents->xmax, 1, 1e-9);
    EXPECT_NEAR(extents->ymax, 2 + 6.09, 0.005);
}

TEST_F(TextEntity, PickingAndBoxSelection)
{
    const CText t(CPt2(0, 0), 10, kPi / 4, 0, "AAA", CFontAttr());
    const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);
    const auto at = [&](double x, double y) { return CPt2(x * c - y * s, x * s + y * c); };

    double dist = 1;
    EXPECT_EQ(t.HitTest(at(5, 5), &dist), 1) << "inside the turned box";
    EXPECT_EQ(dist, 0);
    dist = 1;
    EXPECT_EQ(t.HitTest(at(5, 10.5), &dist), 1);
    EXPECT_NEAR(dist, 0.5, 0.01) << "above the top edge, in the text's frame";
    dist = 0.4;
    EXPECT_EQ(t.HitTest(at(5, 10.5), &dist), 0);
    EXPECT_EQ(dist, 0.4);
    dist = 1;
    EXPECT_EQ(t.HitTest(CPt2(8, 0), &dist), 0) << "inside the axis box of the outline, outside the text";

    CPickRegion click(nullptr, at(5, 5) , at(5, 5));
    click.SetCorners(CPt2(at(5, 5).x - 0.1, at(5, 5).y - 0.1), CPt2(at(5, 5).x + 0.1, at(5, 5).y + 0.1));
    EXPECT_EQ(t.IsInRegion(&click), 1) << "a small box inside the text";

    CPickRegion window(nullptr, CPt2(-20, -1), CPt2(30, 40));
    window.insideOnly = 1;
    EXPECT_EQ(t.IsInRegion(&window), 1) << "a window around the outline";
    CPickRegion crossing(nullptr, CPt2(-20, 5), CPt2(0, 6));
    EXPECT_EQ(t.IsInRegion(&crossing), 1) << "a crossing box across the outline";
    crossing.insideOnly = 1;
    EXPECT_EQ(t.IsInRegion(&crossing), 0);
    CPickRegion apart(nullptr, CPt2(50, 50), CPt2(60, 60));
    EXPECT_EQ(t.IsInRegion(&apart), 0);
    CPickRegion corner(nullptr, CPt2(7, -1), CPt2(9, 1));
    EXPECT_EQ(t.IsInRegion(&corner), 0) << "in the outline's axis box only";

    CPt2 snap;
    EXPECT_EQ(t.SnapPoint(CPt2(9, 9), snap), 1);
    EXPECT_EQ(snap.x, 0);
    EXPECT_EQ(snap.y, 0);
    CPt2 dir;
    EXPECT_EQ(t.GetDirection(dir), 1);
    EXPECT_NEAR(dir.x, c, 1e-12);
    EXPECT_NEAR(dir.y, s, 1e-12);
}

TEST_F(TextEntity, Transforms)
{
    CText t(CPt2(2, 3), 10, 0.5, 0, "AB", CFontAttr());
    const GeoBox before = t.GetTextBox();
    t.Rotate(CPt2(2, 3), 0.25);
    CPt2 ins;
    double h, a;
    int m;
    t.GetProperties(nullptr, &ins, &h, &a, &m);
    EXPECT_EQ(ins.x, 2) << "turning about the insertion point changes only the angle";
    EXPECT_EQ(ins.y, 3);
    EXPECT_DOUBLE_EQ(a, 0.75);
    EXPECT_NEAR(t.GetTextBox().xmax, before.xmax, 1e-12);

    t.Rotate(CPt2(0, 0), kPi);
    t.GetProperties(nullptr, &ins, nullptr, &a, nullptr);
    EXPECT_NEAR(ins.x, -2, 1e-12);
    EXPECT_NEAR(ins.y, -3, 1e-12);
    EXPECT_NEAR(a, 0.75 + kPi, 1e-12) << "not normalised";

    t.Move(CPt2(2, 3));
    t.GetProperties(nullptr, &ins, nullptr, nullptr, nullptr);
    EXPECT_NEAR(ins.x, 0, 1e-12);
    EXPECT_NEAR(t.GetTextBox().xmin, 0, 1e-9);
    const GeoBox moved = *t.GetExtentsBox();
    t.Recalc();
    EXPECT_NEAR(t.GetExtentsBox()->xmin, moved.xmin, 1e-9) << "moving keeps box and outline in step";
    EXPECT_NEAR(t.GetExtentsBox()->ymax, moved.ymax, 1e-9);

    CText s(CPt2(2, 2), 10, 0, 0, "A", CFontAttr());
    s.Scale(CPt2(1, 1), 2);
    s.GetProperties(nullptr, &ins, &h, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(ins.x, 3);
    EXPECT_DOUBLE_EQ(h, 20);
    EXPECT_NEAR(s.GetTextBox().xmax, 3 + 2 * 6.09, 0.01);
}

TEST_F(TextEntity, Mirror)
{
    CText t(CPt2(5, 1), 10, 0, 0, "A", CFontAttr());
    const CPt2 vertical[2] = {CPt2(5, 0), CPt2(5, 7)};
    ASSERT_EQ(t.Mirror(vertical), 1);
    CPt2 ins;
    double a;
    int m;
    t.GetProperties(nullptr, &ins, nullptr, &a, &m);
    EXPECT_NEAR(ins.x, 5, 1e-12) << "on the line: it stays";
    EXPECT_NEAR(ins.y, 1, 1e-12);
    EXPECT_EQ(m, 1);
    EXPECT_NEAR(a, 2 * kPi, 1e-12);
    const GeoBox* e = t.GetExtentsBox();
    EXPECT_NEAR(e->xmin, 5 - 6.09, 0.005) << "the glyphs run left of the insertion point";
    EXPECT_NEAR(e->xmax, 5, 1e-9);

    ASSERT_EQ(t.Mirror(vertical), 1);
    t.GetProperties(nullptr, &ins, nullptr, &a, &m);
    EXPECT_EQ(m, 0) << "twice is the original again";
    EXPECT_NEAR(std::fmod(a, 2 * kPi), 0, 1e-9);
    EXPECT_NEAR(t.GetExtentsBox()->xmax, 5 + 6.09, 0.005);

    // Across a horizontal line: upside down, still running right.
    CText h(CPt2(0, 2), 10, 0, 0, "A", CFontAttr());
    const CPt2 horizontal[2] = {CPt2(-3, 0), CPt2(4, 0)};
    ASSERT_EQ(h.Mirror(horizontal), 1);
    const GeoBox* hb = h.GetExtentsBox();
    EXPECT_NEAR(hb->xmin, 0, 1e-6);
    EXPECT_NEAR(hb->xmax, 6.09, 0.005);
    EXPECT_NEAR(hb->ymax, -2, 1e-6);
    EXPECT_NEAR(hb->ymin, -12, 0.005);

    // Two equal points make no line: nothing changes.
    CText same(CPt2(5, 1), 10, 0.3, 0, "A", CFontAttr());
    const CPt2 point[2] = {CPt2(2, 2), CPt2(2, 2)};
    EXPECT_EQ(same.Mirror(point), 0);
    same.GetProperties(nullptr, &ins, nullptr, &a, &m);
    EXPECT_EQ(ins.x, 5);
    EXPECT_EQ(a, 0.3);
    EXPECT_EQ(m, 0);
}

TEST_F(TextEntity, QueryText)
{
    struct Case {
        double degrees;
        const char* shown;
    };
    const Case cases[] = {{45.6, "46 deg"}, {-10, "-9 deg"}, {0, "0 deg"}, {359.4, "359 deg"}, {720, "720 deg"}};
    for (const Case& c : cases) {
        const CText t(CPt2(1.5, -2.25), 3, c.degrees * kPi / 180, 0, "x", CFontAttr("Arial", 0));
        std::string text;
        ASSERT_EQ(t.GetInfoText(0, text), 1);
        EXPECT_NE(text.find("Type:\tTEXT\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Angle:\t") + c.shown), std::string::npos) << text;
        EXPECT_NE(text.find("Font:\tArial"), std::string::npos) << text;
        EXPECT_NE(text.find("Ins Pt:\t(1.5"), std::string::npos) << text;
        std::string one;
        EXPECT_EQ(t.GetInfoText(1, one), 1);
        EXPECT_EQ(one, text);
        EXPECT_EQ(t.GetInfoText(2, one), 0);
    }
    const CText wild(CPt2(0, 0), 1, 1e300, 0, "x", CFontAttr());
    std::string text;
    EXPECT_EQ(wild.GetInfoText(0, text), 1);
    const CText longName(CPt2(0, 0), 1, 0, 0, "x", CFontAttr(std::string(300, 'F').c_str(), 0));
    EXPECT_EQ(longName.GetInfoText(0, text), 1);
    EXPECT_LE(text.size(), 200u);
}

TEST_F(TextEntity, TextCommandsAndCurves)
{
    CText t(CPt2(0, 0), 10, 0, 0, "A", CFontAttr());
    CWordArray ids;
    EXPECT_EQ(t.AddContextCommands(ids), 1);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], ID_MODIFY_EXPLODE);
    EXPECT_EQ(ids[1], ID_MODIFY_TEXT);
    EXPECT_EQ(ids[2], ID_MODIFY_DELETE);

    GeoList* curves = t.BuildStrokeCurves();
    ASSERT_TRUE(curves);
    EXPECT_EQ(curves->count, 3);
    LstDestroyWith(curves, CrvFreeItem);

    ASSERT_EQ(t.SetText("AA\nA"), 1);
    EXPECT_STREQ(t.GetText(), "AA\nA");
    std::string s;
    t.GetTextString(s);
    EXPECT_EQ(s, "AA\nA");
    EXPECT_NEAR(t.GetTextBox().ymin, -13, 0.01) << "recalculated";
    curves = t.BuildStrokeCurves();
    EXPECT_EQ(curves->count, 9);
    LstDestroyWith(curves, CrvFreeItem);

    t.SetFont(CFontAttr("Arial", 0));
    EXPECT_TRUE(t.GetFont()->IsTrueType());
    EXPECT_NEAR(t.GetTextBox().ymax, 10, 0.6) << "the TrueType A is about as high";

    const CText empty;
    EXPECT_EQ(empty.GetText(), nullptr);
    EXPECT_TRUE(empty.GetFont());
    EXPECT_FALSE(empty.GetFont()->IsTrueType()) << "a new text has the default font";
}

TEST_F(TextEntity, CloneAndDuplicates)
{
    CText t(CPt2(1, 2), 4, 0.5, 1, "Abc", CFontAttr("Liberation Sans", 2));
    t.SetColor(9);
    CDBEntity* c = t.Clone(nullptr);
    ASSERT_TRUE(c && c->IsKindOf(RUNTIME_CLASS(CText)));
    CText* copy = static_cast<CText*>(c);
    EXPECT_STREQ(copy->GetText(), "Abc");
    EXPECT_STREQ(copy->GetFont()->GetName(), "Liberation Sans");
    EXPECT_EQ(copy->GetFont()->GetAttr(), 2u);
    EXPECT_EQ(copy->GetColor(), 9);
    EXPECT_NEAR(copy->GetExtentsBox()->xmax, t.GetExtentsBox()->xmax, 1e-12);
    EXPECT_EQ(copy->IsDuplicateOf(&t), 1);

    struct Case {
        const char* what;
        CPt2 at;
        double height, angle;
        int mirror;
        const char* text;
        const char* font;
        unsigned attr;
        int duplicate;
    };
    const Case cases[] = {
        {"font names in another case, another mirror flag", CPt2(1, 2), 4, 0.5, 0, "Abc", "LIBERATION sans", 2, 1},
        {"the string in another case", CPt2(1, 2), 4, 0.5, 1, "abc", "Liberation Sans", 2, 0},
        {"another weight", CPt2(1, 2), 4, 0.5, 1, "Abc", "Liberation Sans", 3, 0},
        {"height within the zero tolerance", CPt2(1, 2), 4 + 1e-7, 0.5, 1, "Abc", "Liberation Sans", 2, 1},
        {"another height", CPt2(1, 2), 4.01, 0.5, 1, "Abc", "Liberation Sans", 2, 0},
        {"another angle", CPt2(1, 2), 4, 0.6, 1, "Abc", "Liberation Sans", 2, 0},
        {"insertion within the point tolerance", CPt2(1 + 5e-6, 2), 4, 0.5, 1, "Abc", "Liberation Sans", 2, 1},
        {"another insertion point", CPt2(1.1, 2), 4, 0.5, 1, "Abc", "Liberation Sans", 2, 0},
    };
    for (const Case& k : cases) {
        const CText other(k.at, k.height, k.angle, k.mirror, k.text, CFontAttr(k.font, k.attr));
        EXPECT_EQ(other.IsDuplicateOf(&t), k.duplicate) << k.what;
    }
    delete c;
}

TEST_F(TextEntity, ClipboardRecord)
{
    const CText t(CPt2(1.5, -2), 3, 0.25, 1, "Hi\nthere", CFontAttr("Arial", 7));
    const int size = t.WriteClipRecord(nullptr);
    const int L = 9, F = 6;
    ASSERT_EQ(size, 40 + 56 + L + F);
    std::vector<unsigned char> buf(size_t(size), 0xCD);
    ASSERT_EQ(t.WriteClipRecord(buf.data()), size);
    const unsigned char* b = buf.data() + 40;
    EXPECT_EQ(b[0] | b[1] << 8, 4) << "kind";
    EXPECT_EQ(b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24, 56 + L + F);
    EXPECT_EQ(std::memcmp(b + 8, "EXTT", 4), 0);
    double v[4];
    for (int k = 0; k < 4; ++k)
        std::memcpy(&v[k], b + 12 + 8 * k, 8);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v[3], 0.25);
    EXPECT_EQ(b[44], 1) << "mirror";
    EXPECT_EQ(b[48], L);
    EXPECT_EQ(b[49], F);
    EXPECT_EQ(b[50] | b[51], 0);
    EXPECT_EQ(b[52], 7) << "attribute word";
    EXPECT_STREQ(reinterpret_cast<const char*>(b + 56), "Hi\nthere");
    EXPECT_STREQ(reinterpret_cast<const char*>(b + 56 + L), "Arial");

    // Lengths past one byte would corrupt the block: no record at all.
    const CText longText(CPt2(0, 0), 1, 0, 0, std::string(254, 'x').c_str(), CFontAttr());
    EXPECT_EQ(longText.WriteClipRecord(nullptr), 40 + 56 + 255 + 8);
    const CText tooLong(CPt2(0, 0), 1, 0, 0, std::string(255, 'x').c_str(), CFontAttr());
    EXPECT_EQ(tooLong.WriteClipRecord(nullptr), 0);
    std::vector<unsigned char> untouched(200, 0xCD);
    EXPECT_EQ(tooLong.WriteClipRecord(untouched.data()), 0);
    EXPECT_EQ(untouched[0], 0xCD) << "nothing written";
    const CText longFont(CPt2(0, 0), 1, 0, 0, "x", CFontAttr(std::string(255, 'F').c_str(), 0));
    EXPECT_EQ(longFont.WriteClipRecord(nullptr), 0);
}

TEST_F(TextEntity, DrawingPens)
{
    PixelView pv;
    CText t(CPt2(10, 80), 40, 0.2, 0, "ABC", CFontAttr());
    const auto inked = [&](int colour) {
        pv.Clear();
        t.Draw(&pv.view, VP_DRAW);
        return CountOf(pv.harness.Window().ClientImage(), Rgb(colour));
    };
    t.SetColor(12);
    const int solid = inked(12);
    EXPECT_GT(solid, 200);
    t.SetFlags(DB_FLAG_TOOLPATH, 1);
    EXPECT_GT(inked(12), solid * 3 / 2) << "used by a toolpath: a pen two pixels wide";
    t.SetFlags(DB_FLAG_TOOLPATH, 0);
    t.SetSelected(1);
    const int dotted = inked(12);
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, solid * 3 / 4) << "marked: the dotted pen";
    t.SetSelected(0);
    t.SetColor(8);
    EXPECT_EQ(inked(7), solid) << "the background's colour is drawn as 15 minus it";
    EXPECT_EQ(pv.view.GetPenColor(), 0) << "the pen is given back";
    EXPECT_EQ(pv.view.IsDottedPen(), 0);
}

}  // namespace
