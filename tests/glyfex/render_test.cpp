// RenderCharacter on real fonts selected into a memory DC: which codes have outlines,
// quadratic segments against FreeType's decomposition, and the flattened outlines'
// coverage against FreeType's own rendering of the same glyph.
#include "freetype_support.h"
#include "glyfex/glyfex.h"
#include "outline_support.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/font_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs once per face name. Each test gets its own memory DC with that face selected at height
// -288; GDI reads a negative height as the character height, matching the 288 pixels given to the
// reference face.
class RenderTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        LOGFONT lf = MakeLogFont(GetParam(), -288);
        font.CreateFontIndirect(&lf);
        old = dc.SelectObject(&font);
    }
    // Members are destroyed in reverse order, font before dc, so the old font goes back first and
    // the DC is not left holding a font that is gone.
    void TearDown() override { dc.SelectObject(old); }

    CDC dc;
    CFont font;
    CFont* old = nullptr;
};

TEST_P(RenderTest, EveryCodeWithAnOutlineIsWalkedAndNoOther)
{
    // FIXED holds the fraction before the whole part, so {0, 1} is 1.0.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (unsigned code = 0; code < 256; code++) {
        // A null buffer asks for the size alone: 0 is a glyph without an outline, GDI_ERROR a
        // failed query. Both must give result 0 and no events.
        DWORD size = GetGlyphOutlineA(&dc, code, GGO_NATIVE, nullptr, 0, nullptr, &identity);
        Recorder r(GLYPH_QUADRATICS);
        int result = RenderCharacter(&dc, int(code), &r.sink);
        bool hasOutline = size != 0 && size != GDI_ERROR;
        EXPECT_EQ(result, hasOutline ? 1 : 0) << code;
        EXPECT_EQ(!r.events.empty(), hasOutline) << code;
    }
    // Fixed codes beside the loop, which would also pass if the size query and RenderCharacter
    // went wrong in the same way. The three closes of 0xE9 are the body of the e, its counter and
    // the accent.
    Recorder space(0), missing(0), eAcute(0);
    EXPECT_EQ(RenderCharacter(&dc, ' ', &space.sink), 0);
    EXPECT_EQ(RenderCharacter(&dc, 0x81, &missing.sink), 0);
    EXPECT_EQ(RenderCharacter(&dc, 0xE9, &eAcute.sink), 1);
    EXPECT_TRUE(space.events.empty());
    EXPECT_TRUE(missing.events.empty());
    EXPECT_EQ(std::count_if(eAcute.events.begin(), eAcute.events.end(),
                            [](const Event& e) { return e.event == GLYPH_EV_CLOSE; }),
              3);
}

TEST_P(RenderTest, QuadraticSegmentsAreFreeTypesConicsInOrder)
{
    ReferenceFace ref(font, 288);
    ASSERT_TRUE(ref.ok());
    for (unsigned code = 0x21; code < 256; code++) {
        if (!ref.Load((unsigned char)code))
            continue;
        // Per contour, FreeType's conics with their points truncated to integers.
        std::vector<std::vector<Event>> expected;
        // Coordinates are 26.6 fixed point and >> 6 floors them: 10.75 is 688 and gives 10, -0.5
        // is -32 and gives -1.
        for (const Step& s : Normalised(FreeTypeSteps(ref.Slot()->outline))) {
            // Lines are left out on both sides of the comparison, but a contour without conics
            // still adds an empty entry, so the number and order of contours are compared too.
            if (s.kind == 'M')
                expected.emplace_back();
            else if (s.kind == 'Q')
                expected.back().push_back(Quad(int(s.a.x >> 6), int(s.a.y >> 6), int(s.b.x >> 6), int(s.b.y >> 6)));
        }
        Recorder r(GLYPH_QUADRATICS);
        RenderCharacter(&dc, int(code), &r.sink);
        std::vector<std::vector<Event>> got;
        for (const Event& e : r.events) {
            if (e.event == GLYPH_EV_MOVE)
                got.emplace_back();
            else if (e.event == GLYPH_EV_QUAD)
                got.back().push_back(Quad(e.ctrlX, e.ctrlY, e.x, e.y));
        }
        EXPECT_EQ(got, expected) << GetParam() << " code " << code;
    }
}

// Pixels whose centres lie inside the flattened contours (non-zero winding, as TrueType fills).
struct Mask {
    int left, top, width, height;  // top: y of the top row's upper edge, y upwards
    std::vector<unsigned char> on;
    bool At(int c, int r) const { return c >= 0 && r >= 0 && c < width && r < height && on[size_t(r) * width + c]; }
};

// Collects, per row, where contour edges cross the line through the pixel centres, then sums the
// crossing directions from left to right. The last point of a contour is joined to its first.
Mask Rasterise(const std::vector<std::vector<std::pair<int, int>>>& contours, int left, int top, int width,
               int height)
{
    Mask m{left, top, width, height, std::vector<unsigned char>(size_t(width) * height)};
    for (int r = 0; r < height; r++) {
        double y = top - r - 0.5;
        std::vector<std::pair<double, int>> crossings;
        for (const auto& c : contours) {
            for (size_t i = 0; i < c.size(); i++) {
                auto a = c[i], b = c[(i + 1) % c.size()];
                // Keeps the edges with one end on each side of y. Horizontal edges drop out here,
                // which also keeps the division below from dividing by zero.
                if ((a.second <= y) == (b.second <= y))
                    continue;
                // From (0, 0) up to (10, 20) with y = 9.5, x is 4.75 and the direction +1.
                double x = a.first + (y - a.second) * (b.first - a.first) / double(b.second - a.second);
                crossings.push_back({x, b.second > a.second ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        size_t k = 0;
        for (int col = 0; col < width; col++) {
            double x = left + col + 0.5;
            // x grows along the row, so k never goes back and a crossing is added at most once. An
            // inner contour running the other way brings the sum back to 0 and leaves a hole.
            while (k < crossings.size() && crossings[k].first < x)
                winding += crossings[k++].second;
            m.on[size_t(r) * width + col] = winding != 0;
        }
    }
    return m;
}

// At four times the renderer's height: points are whole device units, truncated on curves
// and rounded on lines, and at 288 pixels that unit alone costs curved glyphs 2 to 4 % of
// their pixels; here it stays well below the 2 % the comparison allows.
TEST_P(RenderTest, FlattenedOutlinesCoverWhatFreeTypeRenders)
{
    const int pixels = 4 * 288;
    CFont large;
    LOGFONT lf = MakeLogFont(GetParam(), -pixels);
    large.CreateFontIndirect(&lf);
    dc.SelectObject(&large);
    ReferenceFace ref(large, pixels);
    ASSERT_TRUE(ref.ok());
    std::string codes;
    for (char c = 'A'; c <= 'Z'; c++)
        codes += c;
    for (char c = 'a'; c <= 'z'; c++)
        codes += c;
    for (char c = '0'; c <= '9'; c++)
        codes += c;
    codes += char(0xE9);
    for (char ch : codes) {
        unsigned char code = static_cast<unsigned char>(ch);
        ASSERT_TRUE(ref.Load(code));
        ASSERT_EQ(FT_Render_Glyph(ref.Slot(), FT_RENDER_MODE_NORMAL), 0);
        const FT_Bitmap& bm = ref.Slot()->bitmap;
        const int margin = 4;
        // bitmap_top is the height of the bitmap's top row above the baseline, the same upward y
        // that Mask uses. The margin makes room to see pixels that stray beyond FreeType's bitmap.
        int left = ref.Slot()->bitmap_left - margin, top = ref.Slot()->bitmap_top + margin;
        int width = int(bm.width) + 2 * margin, height = int(bm.rows) + 2 * margin;

        Recorder r(0);
        ASSERT_EQ(RenderCharacter(&dc, code, &r.sink), 1);
        std::vector<std::vector<std::pair<int, int>>> contours;
        for (const Event& e : r.events) {
            if (e.event == GLYPH_EV_MOVE)
                contours.emplace_back();
            if (e.event == GLYPH_EV_MOVE || e.event == GLYPH_EV_LINE)
                contours.back().push_back({e.x, e.y});
        }
        Mask ours = Rasterise(contours, left, top, width, height);

        long both = 0, either = 0, outside = 0;
        for (int row = 0; row < height; row++) {
            for (int col = 0; col < width; col++) {
                int br = row - margin, bc = col - margin;
                // Grey levels run from 0 to 255, so 128 means about half covered. Rows are pitch
                // bytes apart, which may exceed the width.
                bool theirs = br >= 0 && bc >= 0 && br < int(bm.rows) && bc < int(bm.width) &&
                              bm.buffer[size_t(br) * bm.pitch + bc] >= 128;
                bool mine = ours.At(col, row);
                both += theirs && mine;
                either += theirs || mine;
                // Counts pixels on the outer border of the widened box, three clear pixels away
                // from FreeType's bitmap.
                outside += mine && (row == 0 || col == 0 || row == height - 1 || col == width - 1);
            }
        }
        ASSERT_GT(either, 0);
        double iou = double(both) / double(either);
        EXPECT_GE(iou, 0.98) << GetParam() << " '" << ch << "'";
        EXPECT_EQ(outside, 0) << GetParam() << " '" << ch << "'";
    }
    dc.SelectObject(&font);
}

TEST_P(RenderTest, DeselectedFontLeavesTheSystemFontWithoutOutlines)
{
    dc.SelectObject(old);
    Recorder r(0);
    EXPECT_EQ(RenderCharacter(&dc, 'A', &r.sink), 0);
    EXPECT_EQ(RenderCharacter(nullptr, 'A', &r.sink), 0);
    EXPECT_TRUE(r.events.empty());
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(&dc, &tm));
    // The height of the system font, which the DC falls back to; the ascent above 260 further down
    // shows that selecting the font again takes effect.
    EXPECT_EQ(tm.tmHeight, 16);
    dc.SelectObject(&font);
    ASSERT_TRUE(GetTextMetrics(&dc, &tm));
    EXPECT_GT(tm.tmAscent, 260);
}

INSTANTIATE_TEST_SUITE_P(Faces, RenderTest, ::testing::Values("Arial", "DejaVu Sans"));

}  // namespace
