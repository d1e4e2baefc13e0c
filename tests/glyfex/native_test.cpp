// FreeType outlines in the native format: hand-made outlines for the contour shapes real
// fonts rarely have, and every Windows-1252 glyph of two real fonts checked against
// FreeType's own decomposition of the same glyph.
#include "freetype_support.h"
#include "outline_support.h"
#include "platform/font.h"
#include "platform/font_native.h"
#include "platform/font_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char ON = FT_CURVE_TAG_ON, CONIC = FT_CURVE_TAG_CONIC, CUBIC = FT_CURVE_TAG_CUBIC;

struct HandOutline {
    std::vector<FT_Vector> points;  // 26.6
    std::vector<char> tags;
    std::vector<short> contours;

    FT_Outline View()
    {
        FT_Outline o{};
        o.n_points = short(points.size());
        o.n_contours = short(contours.size());
        o.points = points.data();
        o.tags = tags.data();
        o.contours = contours.data();
        return o;
    }
};

// 26.6 pixels to 16.16.
Fx Fx26(FT_Pos x, FT_Pos y)
{
    return {int32_t(x * 1024), int32_t(y * 1024)};
}

std::vector<unsigned char> Convert(HandOutline& h, bool* ok)
{
    std::vector<unsigned char> out;
    FT_Outline o = h.View();
    *ok = FontOutlineToNative(o, &out);
    return out;
}

TEST(NativeConversion, OnCurveRunsBecomeLinesAndOffCurveRunsSplinesWithTheirEnd)
{
    HandOutline h{{{0, 0}, {640, 0}, {640, 640}, {320, 960}, {0, 640}}, {ON, ON, CONIC, CONIC, ON}, {4}};
    bool ok = false;
    auto bytes = Convert(h, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes, NativeBuilder().Polygon(Fx26(0, 0)).Lines({Fx26(640, 0)})
                         .Quads({Fx26(640, 640), Fx26(320, 960), Fx26(0, 640)}).Bytes());
}

TEST(NativeConversion, ContourStartingOffCurveStartsAtItsLastPointWhenThatIsOnCurve)
{
    HandOutline h{{{0, 640}, {640, 640}, {640, 0}, {0, 0}}, {CONIC, ON, ON, ON}, {3}};
    bool ok = false;
    auto bytes = Convert(h, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes, NativeBuilder().Polygon(Fx26(0, 0)).Quads({Fx26(0, 640), Fx26(640, 640)})
                         .Lines({Fx26(640, 0)}).Bytes());
}

TEST(NativeConversion, ContourOfOnlyOffCurvePointsStartsAtTheMidpointOfItsEnds)
{
    // The odd 26.6 sums give a start half way between two 1/64 steps, exact in 16.16.
    HandOutline h{{{641, 0}, {640, 640}, {0, 640}, {0, 1}}, {CONIC, CONIC, CONIC, CONIC}, {3}};
    bool ok = false;
    auto bytes = Convert(h, &ok);
    ASSERT_TRUE(ok);
    Fx start{641 * 512, 1 * 512};
    EXPECT_EQ(bytes, NativeBuilder().Polygon(start)
                         .Quads({Fx26(641, 0), Fx26(640, 640), Fx26(0, 640), Fx26(0, 1), start}).Bytes());
}

TEST(NativeConversion, SplineEndingTheContourClosesOnItsStart)
{
    HandOutline h{{{0, 0}, {640, 0}, {640, 640}}, {ON, ON, CONIC}, {2}};
    bool ok = false;
    auto bytes = Convert(h, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes, NativeBuilder().Polygon(Fx26(0, 0)).Lines({Fx26(640, 0)})
                         .Quads({Fx26(640, 640), Fx26(0, 0)}).Bytes());
}

TEST(NativeConversion, SinglePointContoursAreLeftOut)
{
    HandOutline h{{{5, 5}, {0, 0}, {64, 0}, {64, 64}, {9, 9}}, {ON, ON, ON, ON, CONIC}, {0, 3, 4}};
    bool ok = false;
    auto bytes = Convert(h, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes, NativeBuilder().Polygon(Fx26(0, 0)).Lines({Fx26(64, 0), Fx26(64, 64)}).Bytes());
}

TEST(NativeConversion, CubicRunsBecomeCubicRecords)
{
    HandOutline h{{{0, 0}, {0, 640}, {640, 640}, {640, 0}}, {ON, CUBIC, CUBIC, ON}, {3}};
    bool ok = false;
    auto bytes = Convert(h, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes, NativeBuilder().Polygon(Fx26(0, 0))
                         .Record(TT_PRIM_CSPLINE, {Fx26(0, 640), Fx26(640, 640), Fx26(640, 0)}).Bytes());
}

TEST(NativeConversion, MalformedOutlinesAreRefused)
{
    struct Case {
        const char* name;
        HandOutline outline;
    };
    Case cases[] = {
        {"contour end beyond the points", {{{0, 0}, {64, 0}}, {ON, ON}, {5}}},
        {"contour ends going backwards", {{{0, 0}, {64, 0}, {64, 64}}, {ON, ON, ON}, {2, 1}}},
        {"quadratic run meeting a cubic one", {{{0, 0}, {0, 64}, {64, 64}, {64, 0}}, {ON, CONIC, CUBIC, ON}, {3}}},
        {"beyond the 16.16 range", {{{0, 0}, {64 * 40000, 0}}, {ON, ON}, {1}}},
    };
    for (Case& c : cases) {
        bool ok = true;
        Convert(c.outline, &ok);
        EXPECT_FALSE(ok) << c.name;
    }
}

bool Same(const FT_Vector& a, const FT_Vector& b)
{
    return a.x == b.x && a.y == b.y;
}

uint32_t U32(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t U16(const unsigned char* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

FT_Vector To26(const unsigned char* p)
{
    int32_t x = int32_t(U32(p)), y = int32_t(U32(p + 4));
    EXPECT_EQ(x % 1024, 0);
    EXPECT_EQ(y % 1024, 0);
    return {x / 1024, y / 1024};
}

// Parses native bytes, checking that every polygon and record is whole and typed, and
// expands the splines' implied on-curve points the way FreeType does.
std::vector<Step> NativeSteps(const std::vector<unsigned char>& bytes, const std::string& what)
{
    std::vector<Step> steps;
    size_t pos = 0;
    while (pos < bytes.size()) {
        EXPECT_GE(bytes.size() - pos, 16u) << what;
        if (bytes.size() - pos < 16)
            break;
        uint32_t cb = U32(&bytes[pos]);
        EXPECT_EQ(U32(&bytes[pos + 4]), TT_POLYGON_TYPE) << what;
        EXPECT_GE(cb, 16u + 12u) << what;  // at least one record of one point
        EXPECT_LE(cb, bytes.size() - pos) << what;
        if (cb < 16 || cb > bytes.size() - pos)
            break;
        FT_Vector start = To26(&bytes[pos + 8]);
        steps.push_back({'M', start, {}, {}});
        FT_Vector pen = start;
        size_t rec = pos + 16, end = pos + cb;
        while (rec < end) {
            EXPECT_GE(end - rec, 4u) << what;
            if (end - rec < 4)
                break;
            uint16_t type = U16(&bytes[rec]);
            size_t n = U16(&bytes[rec + 2]);
            EXPECT_LE(4 + 8 * n, end - rec) << what;
            if (4 + 8 * n > end - rec)
                break;
            const unsigned char* p = &bytes[rec + 4];
            if (type == TT_PRIM_LINE) {
                EXPECT_GE(n, 1u) << what;
                for (size_t i = 0; i < n; i++)
                    steps.push_back({'L', pen = To26(p + 8 * i), {}, {}});
            } else {
                EXPECT_EQ(type, TT_PRIM_QSPLINE) << what;
                EXPECT_GE(n, 2u) << what;
                for (size_t i = 0; i + 1 < n; i++) {
                    FT_Vector control = To26(p + 8 * i), next = To26(p + 8 * (i + 1));
                    FT_Vector to = i + 2 == n ? next : FT_Vector{(control.x + next.x) / 2, (control.y + next.y) / 2};
                    steps.push_back({'Q', control, pen = to, {}});
                }
            }
            rec += 4 + 8 * n;
        }
        if (!Same(pen, start))
            steps.push_back({'L', start, {}, {}});
        pos += cb;
    }
    return steps;
}

class RealFonts : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFonts, EveryGlyphMatchesFreeTypesDecomposition)
{
    CFont font;
    LOGFONT lf = MakeLogFont(GetParam(), -288);
    font.CreateFontIndirect(&lf);
    ReferenceFace ref(font, 288);
    ASSERT_TRUE(ref.ok());

    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    int outlines = 0;
    for (unsigned code = 0; code < 256; code++) {
        std::string what = std::string(GetParam()) + " code " + std::to_string(code);
        DWORD size = FontGetGlyphOutline(&font, code, GGO_NATIVE, nullptr, 0, nullptr, &identity);
        if (!ref.Load((unsigned char)code)) {
            EXPECT_EQ(size, GDI_ERROR) << what;
            continue;
        }
        std::vector<Step> expected = Normalised(FreeTypeSteps(ref.Slot()->outline));
        ASSERT_NE(size, GDI_ERROR) << what;
        if (expected.empty()) {
            EXPECT_EQ(size, 0u) << what;
            continue;
        }
        std::vector<unsigned char> bytes(size);
        ASSERT_EQ(FontGetGlyphOutline(&font, code, GGO_NATIVE, nullptr, size, bytes.data(), &identity), size);
        std::vector<Step> got = Normalised(NativeSteps(bytes, what));
        EXPECT_EQ(Describe(got), Describe(expected)) << what;
        outlines++;
    }
    EXPECT_GT(outlines, 200);
}

INSTANTIATE_TEST_SUITE_P(Faces, RealFonts, ::testing::Values("Arial", "DejaVu Sans"));

}  // namespace
