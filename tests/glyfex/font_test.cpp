// Logical fonts: fontconfig mapping, text metrics, the Qt equivalent, stock fonts and the
// size protocol of the native outline query.
#include "freetype_support.h"
#include "platform/font.h"
#include "platform/font_face.h"
#include "platform/font_outline.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

struct Mapping {
    const char* face;
    LONG weight;
    bool italic;
    const char* file;
    const char* family;
};

TEST(FontMapping, FaceWeightAndItalicChooseTheFile)
{
    const Mapping cases[] = {
        {"Arial", FW_NORMAL, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
        {"arial", FW_DONTCARE, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
        {"Arial", FW_BOLD, false, "LiberationSans-Bold.ttf", "Liberation Sans"},
        {"Arial", FW_NORMAL, true, "LiberationSans-Italic.ttf", "Liberation Sans"},
        {"Arial", FW_BOLD, true, "LiberationSans-BoldItalic.ttf", "Liberation Sans"},
        {"Times New Roman", FW_NORMAL, false, "LiberationSerif-Regular.ttf", "Liberation Serif"},
        {"Courier New", FW_NORMAL, false, "LiberationMono-Regular.ttf", "Liberation Mono"},
        {"DejaVu Sans", FW_NORMAL, false, "DejaVuSans.ttf", "DejaVu Sans"},
        {"DEJAVU SANS", FW_BOLD, false, "DejaVuSans-Bold.ttf", "DejaVu Sans"},
        {"No Such Face At All", FW_NORMAL, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
        {"Small Fonts", FW_NORMAL, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
        {"MS Sans Serif", FW_MEDIUM, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
        {"", FW_NORMAL, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
    };
    for (const Mapping& m : cases) {
        CFont font;
        LOGFONT lf = MakeLogFont(m.face, -288, m.weight, m.italic);
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        const FontFace* face = font.GetFace();
        ASSERT_NE(face, nullptr) << m.face;
        EXPECT_EQ(FileName(face->file), m.file) << m.face << " " << m.weight << " " << m.italic;
        EXPECT_EQ(face->family, m.family) << m.face;
        EXPECT_FALSE(face->embolden) << m.face;
        EXPECT_FALSE(face->hasMatrix) << m.face;
    }
}

TEST(FontMapping, SameChoiceSharesOneFace)
{
    CFont a, b;
    LOGFONT la = MakeLogFont("Arial", -288), lb = MakeLogFont("ARIAL", -12);
    a.CreateFontIndirect(&la);
    b.CreateFontIndirect(&lb);
    EXPECT_EQ(a.GetFace(), b.GetFace());
}

TEST(FontObject, KeepsItsLogFontUntilDeleted)
{
    CFont font;
    LOGFONT out{};
    EXPECT_EQ(font.GetLogFont(&out), 0);
    EXPECT_EQ(font.GetFace(), nullptr);
    LOGFONT lf = MakeLogFont("Arial", -40, FW_BOLD);
    std::memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName);  // no terminating zero
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    ASSERT_EQ(font.GetLogFont(&out), int(sizeof(LOGFONT)));
    EXPECT_EQ(out.lfHeight, -40);
    EXPECT_EQ(out.lfWeight, FW_BOLD);
    EXPECT_EQ(std::strlen(out.lfFaceName), size_t(LF_FACESIZE - 1));
    EXPECT_TRUE(font.HasOutlines());
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_FALSE(font.DeleteObject());
    EXPECT_EQ(font.GetLogFont(&out), 0);
    EXPECT_EQ(FontOrDefault(&font), GetStockFont(SYSTEM_FONT));
    EXPECT_FALSE(font.CreateFontIndirect(nullptr));
}

TEST(FontMetrics, AscentAtTheTextRenderersHeight)
{
    struct Case {
        const char* face;
        LONG ascent;
        LONG descent;
    };
    // usWinAscent 1854 / 2048 and 1901 / 2048 of the em, at 288 pixels.
    for (Case c : {Case{"Arial", 261, 61}, Case{"DejaVu Sans", 267, 68}}) {
        CFont font;
        LOGFONT lf = MakeLogFont(c.face, -288);
        font.CreateFontIndirect(&lf);
        TEXTMETRIC tm;
        ASSERT_TRUE(FontGetTextMetrics(&font, &tm)) << c.face;
        EXPECT_EQ(tm.tmAscent, c.ascent) << c.face;
        EXPECT_EQ(tm.tmDescent, c.descent) << c.face;
        EXPECT_EQ(tm.tmHeight, c.ascent + c.descent) << c.face;
        EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 288) << c.face;
        EXPECT_EQ(tm.tmWeight, FW_NORMAL) << c.face;
        EXPECT_TRUE(tm.tmPitchAndFamily & 0x04) << c.face;  // TrueType
    }
}

TEST(FontMetrics, PositiveHeightIsTheCellHeight)
{
    for (LONG height : {12, 16, 40, 322, 1000}) {
        CFont font;
        LOGFONT lf = MakeLogFont("Arial", height);
        font.CreateFontIndirect(&lf);
        TEXTMETRIC tm;
        ASSERT_TRUE(FontGetTextMetrics(&font, &tm));
        EXPECT_NEAR(tm.tmHeight, height, 1) << height;
    }
}

TEST(FontMetrics, NoFontMeansTheSystemFont)
{
    TEXTMETRIC tm;
    ASSERT_TRUE(FontGetTextMetrics(nullptr, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 13);
    EXPECT_FALSE(tm.tmPitchAndFamily & 0x04);  // a bitmap font
    EXPECT_FALSE(FontGetTextMetrics(nullptr, nullptr));
}

TEST(StockFonts, AreBitmapFontsWithoutOutlines)
{
    for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                      SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
        CFont* stock = GetStockFont(index);
        ASSERT_NE(stock, nullptr) << index;
        EXPECT_EQ(stock, GetStockFont(index));
        EXPECT_TRUE(stock->IsCreated());
        EXPECT_FALSE(stock->HasOutlines());
        CFont copy;
        EXPECT_TRUE(copy.CreateStockObject(index));
        LOGFONT a, b;
        stock->GetLogFont(&a);
        copy.GetLogFont(&b);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
        TEXTMETRIC tm;
        EXPECT_TRUE(FontGetTextMetrics(stock, &tm)) << index;
    }
    EXPECT_EQ(GetStockFont(3), nullptr);
    CFont none;
    EXPECT_FALSE(none.CreateStockObject(99));
    EXPECT_TRUE(FT_IS_FIXED_WIDTH(GetStockFont(ANSI_FIXED_FONT)->GetFace()->face));
    EXPECT_FALSE(FT_IS_FIXED_WIDTH(GetStockFont(SYSTEM_FONT)->GetFace()->face));
}

TEST(QtEquivalent, SameFamilySizeAndStyle)
{
    CFont font;
    LOGFONT lf = MakeLogFont("Arial", -288, FW_BOLD, true);
    lf.lfUnderline = 1;
    font.CreateFontIndirect(&lf);
    QFont q = QFontFromCFont(&font);
    EXPECT_EQ(q.families(), QStringList{"Liberation Sans"});
    EXPECT_EQ(q.pixelSize(), 288);
    EXPECT_EQ(q.weight(), QFont::Bold);
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.strikeOut());
    EXPECT_FALSE(q.kerning());

    CFont cell;
    LOGFONT lc = MakeLogFont("DejaVu Sans", 16);
    cell.CreateFontIndirect(&lc);
    QFont qc = QFontFromCFont(&cell);
    EXPECT_EQ(qc.families(), QStringList{"DejaVu Sans"});
    EXPECT_EQ(qc.pixelSize(), 14);  // 16 * 2048 / (1901 + 483) = 13.7
    EXPECT_EQ(qc.weight(), QFont::Normal);

    QFont system = QFontFromCFont(nullptr);
    EXPECT_EQ(system.pixelSize(), 14);
    EXPECT_EQ(system.weight(), QFont::Bold);
}

class OutlineQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        LOGFONT lf = MakeLogFont("Arial", -288);
        font.CreateFontIndirect(&lf);
    }
    DWORD Query(UINT ch, GLYPHMETRICS* gm = nullptr, DWORD cb = 0, void* buffer = nullptr,
                const MAT2* mat = &identity, UINT format = GGO_NATIVE)
    {
        return FontGetGlyphOutline(&font, ch, format, gm, cb, buffer, mat);
    }
    CFont font;
    static constexpr MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
};

TEST_F(OutlineQuery, SizeThenFillWithTheSameAnswer)
{
    GLYPHMETRICS gm{};
    DWORD size = Query('A', &gm);
    ASSERT_NE(size, 0u);
    ASSERT_NE(size, GDI_ERROR);
    EXPECT_EQ(gm.gmCellIncX, 192);  // 1366 / 2048 of 288
    EXPECT_EQ(gm.gmCellIncY, 0);
    EXPECT_GT(gm.gmBlackBoxX, 150u);
    EXPECT_GT(gm.gmBlackBoxY, 190u);
    EXPECT_EQ(gm.gmptGlyphOrigin.y, LONG(gm.gmBlackBoxY));  // the letter stands on the base line

    std::vector<unsigned char> buffer(size + 8, 0xCD);
    EXPECT_EQ(Query('A', nullptr, size - 1, buffer.data()), GDI_ERROR);
    EXPECT_EQ(buffer[0], 0xCD);
    EXPECT_EQ(Query('A', nullptr, size, buffer.data()), size);
    EXPECT_EQ(buffer[size], 0xCD);
    std::vector<unsigned char> larger(size + 8);
    EXPECT_EQ(Query('A', nullptr, DWORD(larger.size()), larger.data()), size);
    EXPECT_EQ(std::memcmp(buffer.data(), larger.data(), size), 0);
}

TEST_F(OutlineQuery, SpaceHasNoOutline)
{
    unsigned char buffer[64];
    EXPECT_EQ(Query(' '), 0u);
    EXPECT_EQ(Query(' ', nullptr, sizeof buffer, buffer), 0u);
    EXPECT_EQ(Query(0xA0), 0u);  // no-break space
}

TEST_F(OutlineQuery, CodesWithoutAGlyphAreErrors)
{
    for (UINT ch : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du, 0x141u, 0x1E9u})
        EXPECT_EQ(Query(ch), GDI_ERROR) << ch;
}

TEST_F(OutlineQuery, HighCodesAreWindows1252)
{
    // é is e with an acute: two contours and one; the euro sign exists only through the code page.
    std::vector<unsigned char> buffer(Query(0xE9));
    ASSERT_FALSE(buffer.empty());
    Query(0xE9, nullptr, DWORD(buffer.size()), buffer.data());
    int polygons = 0;
    for (size_t pos = 0; pos + 16 <= buffer.size(); polygons++) {
        uint32_t cb;
        std::memcpy(&cb, buffer.data() + pos, 4);
        ASSERT_GE(cb, 16u);
        pos += cb;
    }
    EXPECT_EQ(polygons, 3);
    DWORD euro = Query(0x80);
    EXPECT_NE(euro, 0u);
    EXPECT_NE(euro, GDI_ERROR);
}

TEST_F(OutlineQuery, OnlyTheNativeFormatWithTheIdentity)
{
    const MAT2 doubled = {{0, 2}, {0, 0}, {0, 0}, {0, 2}};
    EXPECT_EQ(Query('A', nullptr, 0, nullptr, nullptr), GDI_ERROR);
    EXPECT_EQ(Query('A', nullptr, 0, nullptr, &doubled), GDI_ERROR);
    EXPECT_EQ(Query('A', nullptr, 0, nullptr, &identity, GGO_METRICS), GDI_ERROR);
}

TEST_F(OutlineQuery, BitmapFontsHaveNoOutlines)
{
    EXPECT_EQ(FontGetGlyphOutline(nullptr, 'A', GGO_NATIVE, nullptr, 0, nullptr, &identity), GDI_ERROR);
    EXPECT_EQ(FontGetGlyphOutline(GetStockFont(ANSI_VAR_FONT), 'A', GGO_NATIVE, nullptr, 0, nullptr, &identity),
              GDI_ERROR);
}

TEST_F(OutlineQuery, ExtremeHeightsStayInTheNativeRange)
{
    for (LONG height : {LONG(INT32_MIN), LONG(-100000), LONG(-1), LONG(0), LONG(1), LONG(INT32_MAX)}) {
        CFont f;
        LOGFONT lf = MakeLogFont("Arial", height);
        f.CreateFontIndirect(&lf);
        DWORD size = FontGetGlyphOutline(&f, 'W', GGO_NATIVE, nullptr, 0, nullptr, &identity);
        EXPECT_NE(size, 0u) << height;
        TEXTMETRIC tm;
        EXPECT_TRUE(FontGetTextMetrics(&f, &tm)) << height;
        EXPECT_GT(tm.tmHeight, 0) << height;
    }
}

}  // namespace
