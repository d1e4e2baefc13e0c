#include "model/font_attr.h"
#include "model/pt2.h"

#include "kernel/geo_pt.h"
#include "platform/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Pt2, IsAKernelPointInPlace)
{
    CPt2 a(1, 2);
    CPt2 b(4, 6);
    // Kernel functions take the point as it is; its pair is the GeoPt2 base.
    EXPECT_DOUBLE_EQ(GeoDist(&a, &b), 5.0);
    const GeoPt2* raw = &a;
    EXPECT_EQ(static_cast<const void*>(&raw->x), static_cast<const void*>(&a.x));
    EXPECT_EQ(&a.y, &a.x + 1);
    CPt2 c = b;
    c.x = 9;
    EXPECT_EQ(b.x, 4);
}

TEST(FontAttr, DefaultIsTheStrokeFontWithArialBehindIt)
{
    CFontAttr font;
    EXPECT_STREQ(font.GetName(), "Default");
    EXPECT_STREQ(font.GetFaceName(), "Arial");
    EXPECT_EQ(font.GetAttr(), 0x100u);
    EXPECT_EQ(font.IsTrueType(), 0);
    std::string text;
    EXPECT_STREQ(font.Format(text), "Default\t[256]");

    font.SetFont("Courier", 7);
    font.SetDefault();
    EXPECT_STREQ(font.Format(text), "Default\t[256]");
    EXPECT_STREQ(font.GetFaceName(), "Arial");
}

TEST(FontAttr, SetFontStoresTheNameByTheStrokeBit)
{
    CFontAttr font;
    EXPECT_EQ(font.SetFont("Times", 7), 1);
    EXPECT_STREQ(font.GetFaceName(), "Times");
    EXPECT_STREQ(font.GetStrokeName(), "Default");
    EXPECT_EQ(font.IsTrueType(), 1);

    EXPECT_EQ(font.SetFont("Script", 0x100), 1);
    EXPECT_STREQ(font.GetStrokeName(), "Script");
    EXPECT_STREQ(font.GetFaceName(), "Times");

    EXPECT_EQ(font.SetFont(nullptr, 0x100), 0);
    EXPECT_STREQ(font.GetName(), "");
    EXPECT_STREQ(font.GetFaceName(), "Times");

    CFontAttr named(nullptr, 3);
    EXPECT_STREQ(named.GetName(), "");
    EXPECT_EQ(named.GetAttr(), 3u);
}

TEST(FontAttr, AssignCarriesOnlyTheCurrentName)
{
    CFontAttr stroke("Gothic", 0x100);
    CFontAttr trueType("Verdana", 2);
    stroke.Assign(trueType);
    EXPECT_EQ(stroke.IsTrueType(), 1);
    EXPECT_STREQ(stroke.GetName(), "Verdana");
    EXPECT_STREQ(stroke.GetStrokeName(), "Gothic");

    CFontAttr copy(stroke);
    EXPECT_EQ(copy.IsEqual(stroke), 1);
    EXPECT_STREQ(copy.GetStrokeName(), "");  // the copy starts from empty names

    copy = copy;  // self-assignment keeps the record
    EXPECT_STREQ(copy.GetName(), "Verdana");
}

TEST(FontAttr, WeightIsClampedToTheDefinedHundreds)
{
    struct Case {
        unsigned attr;
        int weight;
    } cases[] = {{0x100, 4}, {0x000, 4}, {0x001, 1}, {0x107, 7}, {0x009, 9}, {0x10A, 9}, {0x10F, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(CFontAttr("x", c.attr).GetWeight(), c.weight) << std::hex << c.attr;
}

TEST(FontAttr, IsEqualComparesCurrentNameExactlyAndTheWord)
{
    EXPECT_EQ(CFontAttr("Arial", 4).IsEqual(CFontAttr("Arial", 4)), 1);
    EXPECT_EQ(CFontAttr("Arial", 4).IsEqual(CFontAttr("arial", 4)), 0);
    EXPECT_EQ(CFontAttr("Arial", 4).IsEqual(CFontAttr("Arial", 5)), 0);
    EXPECT_EQ(CFontAttr("Arial", 4).IsEqual(CFontAttr("Arial", 0x104)), 0);
}

TEST(FontAttr, ParseTable)
{
    struct Case {
        const char* text;
        const char* name;
        unsigned attr;
        int trueType;
    } cases[] = {
        {"Default\t[256]", "Default", 256, 0},
        {"Arial\t[4]", "Arial", 4, 1},
        // 404 carries the stroke bit 0x100, so this is a stroke font named Arial.
        {"Arial\t[404]", "Arial", 404, 0},
        {"Default", "Default", 0, 1},  // no tab: all name, TrueType, word 0
        {"  Times New Roman \t[7]", "Times New Roman", 7, 1},
        {"Arial\t7", "Arial", 0, 1},          // no "[": word 0
        {"Arial\t[", "Arial", 0, 1},
        {"Arial\t[abc]", "Arial", 0, 1},
        {"Arial\t[ 12x]", "Arial", 12, 1},    // read as atoi reads it
        {"Arial\t[-5]", "Arial", 0, 1},       // negative words set undefined bits: refused
        {"Arial\t[99999999999]", "Arial", 0, 1},  // past 32 bits: refused
        {"Arial\t[4294967295]", "Arial", 4294967295u, 0},
        {"a\tb\t[3]", "a\tb", 3, 1},          // the last tab splits
        {"", "", 0, 1},
        {"\t[256]", "", 256, 0},
    };
    for (const Case& c : cases) {
        CFontAttr font("Keep", 0x100);
        EXPECT_EQ(font.Parse(c.text), 1) << c.text;
        EXPECT_STREQ(font.GetName(), c.name) << c.text;
        EXPECT_EQ(font.GetAttr(), c.attr) << c.text;
        EXPECT_EQ(font.IsTrueType(), c.trueType) << c.text;
    }
    CFontAttr font;
    EXPECT_EQ(font.Parse(nullptr), 1);
    EXPECT_STREQ(font.GetFaceName(), "");
}

TEST(FontAttr, FormatAndParseRoundTrip)
{
    const CFontAttr fonts[] = {CFontAttr(), CFontAttr("Liberation Sans", 7), CFontAttr("My Stroke", 0x109)};
    for (const CFontAttr& font : fonts) {
        std::string text;
        CFontAttr back;
        back.Parse(font.Format(text));
        EXPECT_EQ(back.IsEqual(font), 1) << text;
    }
}

TEST(FontAttr, FillLogFontAsksForTheCurrentFaceAtProofQuality)
{
    LOGFONT lf;
    std::memset(&lf, 0x5A, sizeof lf);
    EXPECT_EQ(CFontAttr("Verdana", 7).FillLogFont(&lf), 1);
    EXPECT_EQ(lf.lfHeight, -72);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, 0);
    EXPECT_EQ(lf.lfClipPrecision, 0);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, 0);
    EXPECT_STREQ(lf.lfFaceName, "Verdana");

    EXPECT_EQ(CFontAttr().FillLogFont(&lf), 0);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_STREQ(lf.lfFaceName, "Default");

    const std::string longName(40, 'n');
    CFontAttr(longName.c_str(), 0).FillLogFont(&lf);
    EXPECT_EQ(std::string(lf.lfFaceName), longName.substr(0, 31));
    EXPECT_EQ(CFontAttr().FillLogFont(nullptr), 0);
}

TEST(FontAttr, TheDefaultFontIsOneRecordThatSetDefaultAssignsInto)
{
    CFontAttr* font = GetDefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetDefaultFont(), font);
    EXPECT_STREQ(font->GetName(), "Default");
    SetDefaultFont(CFontAttr("Verdana", 2));
    EXPECT_STREQ(GetDefaultFont()->GetName(), "Verdana");
    EXPECT_STREQ(GetDefaultFont()->GetStrokeName(), "Default");
    font->SetDefault();
}

}  // namespace
