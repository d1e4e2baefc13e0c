// The words and template lines of the NC writer: number text, when words are due, the
// template variables, sections and the job summary.
#include "cam/cam_tool_summary.h"
#include "cam/post_def.h"
#include "cam/post_number.h"
#include "cam/post_state.h"
#include "cam/post_template.h"
#include "cam/post_words.h"
#include "cam_support.h"
#include "kernel/geo_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(PostWords, NumberText)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2, 4, "2.0"},          {1.25, 4, "1.25"},      {-1.25, 4, "-1.25"},
        {0.123456, 4, "0.1235"}, {0.10004, 4, "0.1000"}, {1e-7, 4, "0.0"},
        {0.9999999, 4, "1.0"},  {-0.05, 4, "-0.05"},    {41.253, 1, "41.3"},
        {7639.44, 1, "7639.4"}, {-3.00001, 4, "-3.0000"}, {1e6, 4, "1000000.0"},
    };
    char out[POST_NUMBER_MAX];
    for (const Case& c : cases)
        EXPECT_STREQ(PostFormatNumber(c.value, c.decimals, out), c.text) << c.value;
}

// The number text equals the standard library's rounding of the exact binary value (ties
// to even) for values at and beside halves of the last decimal, tiny, huge, negative zero
// and random bit patterns, at every count of decimals.
TEST(PostWords, NumberTextMatchesToChars)
{
    auto fixed = [](double value, int decimals) {
        char text[POST_NUMBER_MAX];
        std::to_chars_result r = std::to_chars(text, text + sizeof text - 1, value,
                                               std::chars_format::fixed, decimals);
        *r.ptr = '\0';
        return std::string(std::isfinite(value) ? text : "0.0");
    };
    auto shortest = [&](double value, int most) {
        // at most `most` decimals, at least one, no trailing zeros beyond the first
        std::string text = fixed(value, 6);
        if (!std::isfinite(value))
            return text;
        const size_t dot = text.find('.');
        int k = 6;
        while (k > 0 && text[dot + size_t(k)] == '0')
            --k;
        const int d = std::max(1, std::min(k, most));
        return d < k ? fixed(value, d) : text.substr(0, dot + 1 + size_t(d));
    };
    std::mt19937_64 random(25);
    std::vector<double> values = {0.0, -0.0, 0.125, -0.375, 2.5, 0.00005, -0.00005, 0.9999996,
                                  -1e-7, 4503599627.370496, 1e15, -4.6e15, 1e300, 5e-324,
                                  std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < 200000; ++i) {
        const int decimals = i % 8;
        const double step = std::pow(10.0, -decimals);
        const double half = (double(int64_t(random() % 2000001) - 1000000) + 0.5) * step;
        values.push_back(half);
        values.push_back(std::nextafter(half, 1e300));
        values.push_back(std::nextafter(half, -1e300));
        const uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        values.push_back(std::ldexp(double(random() % 1000000), int(random() % 60) - 40));
    }
    char out[POST_NUMBER_MAX];
    int wrong = 0;
    for (size_t i = 0; i < values.size() && wrong < 5; ++i) {
        const double v = values[i];
        const int decimals = int(i % 10);
        if (fixed(v, decimals) != PostFormatFixed(v, decimals, out) ||
            shortest(v, decimals % 7) != PostFormatNumber(v, decimals % 7, out)) {
            ADD_FAILURE() << std::hexfloat << v << " with " << decimals << " decimals";
            ++wrong;
        }
    }
}

TEST(PostWords, DueRulesAndModalMemory)
{
    char w[POST_WORD_MAX];
    PostResetModal();
    EXPECT_EQ(PostXWord(99.0, w), nullptr);  // the reset memory stands for "unknown"
    EXPECT_STREQ(PostXWord(1.0, w), "X1.0");
    EXPECT_EQ(PostXWord(1.00005, w), nullptr);
    EXPECT_STREQ(PostXWord(1.0002, w), "X1.0002");
    EXPECT_STREQ(PostGCode(0, w), "G0");
    EXPECT_EQ(PostGCode(0, w), nullptr);
    EXPECT_STREQ(PostGCode(17, w), "G17");
    EXPECT_STREQ(PostMCode(3, w), "M03");
    EXPECT_STREQ(PostMCode(3, w), "M03");  // always written
    EXPECT_STREQ(PostMCode(30, w), "M30");
    EXPECT_STREQ(PostFWord(41.0, w), "F41.0");
    EXPECT_EQ(PostFWord(41.005, w), nullptr);
    EXPECT_STREQ(PostSWord(7639.0, w), "S7639.0");
    EXPECT_STREQ(PostLetterNumber('I', -0.25, 4, w), "I-0.25");
}

// Line numbers, G and M codes as printf writes them, to the ends of their ranges.
TEST(PostWords, IntegerWords)
{
    char w[POST_WORD_MAX], expected[POST_WORD_MAX];
    for (long long v : {0LL, 7LL, -7LL, 10LL, 1234567890123LL, LLONG_MAX, LLONG_MIN}) {
        std::snprintf(expected, sizeof expected, "%lld", v);
        EXPECT_STREQ(PostFormatInteger(v, w), expected);
    }
    struct Case {
        int code;
        const char* g;
        const char* m;
    };
    const Case cases[] = {{0, "G0", "M00"},   {9, "G9", "M09"},     {10, "G10", "M10"},
                          {-3, "G-3", "M-3"}, {INT_MAX, "G2147483647", "M2147483647"}};
    for (const Case& c : cases) {
        PostResetModal();
        EXPECT_STREQ(PostGCode(c.code, w), c.g);
        EXPECT_STREQ(PostMCode(c.code, w), c.m);
    }
}

// A controller takes F0 as "no feed" (LinuxCNC refuses the program): no such word is
// ever written; a small positive feed keeps the decimals it needs.
TEST(PostWords, NeverAZeroFeed)
{
    char w[POST_WORD_MAX];
    PostResetModal();
    EXPECT_EQ(PostFWord(0.0, w), nullptr);
    EXPECT_EQ(PostFWord(-5.0, w), nullptr);
    EXPECT_EQ(PostFWord(0.00001, w), nullptr);
    EXPECT_STREQ(PostFWord(0.04, w), "F0.04");
    EXPECT_STREQ(PostFWord(0.5, w), "F0.5");
}

// A writer state on a scratch file, with the given definition file.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PostDefInit(&def_);
        ASSERT_EQ(PostReadFile(ShippedPostPath().c_str(), &def_), 1);
        out_ = std::tmpfile();
        ASSERT_NE(out_, nullptr);
        for (int i = 0; i < 21; ++i) {
            tools_[i] = CamToolSummary{i, 1 + i % 4, 0.125, 2, 1, ""};
            std::snprintf(tools_[i].name, sizeof tools_[i].name, "Cutter %d", i);
        }
        tools_[5].slot = -1;
        Init();
    }
    void TearDown() override
    {
        std::fclose(out_);
        PostDefFree(&def_);
    }
    void Init()
    {
        PostStock stock = {0.0, 0.5, -1.0, 3.0, 2.0, 1.0};
        PostStateInit(&state_, &def_, tools_, 21, "Machinable Wax", &stock, 0, out_);
    }
    std::string Written()
    {
        std::fflush(out_);
        std::string text;
        std::rewind(out_);
        int c;
        while ((c = std::fgetc(out_)) != EOF)
            text += (char)c;
        return text;
    }
    std::string Expand(const char* line)
    {
        char out[POST_TEXT_MAX];
        return PostExpandTemplate(line, out, &state_);
    }
    PostDef def_;
    FILE* out_ = nullptr;
    CamToolSummary tools_[21];
    PostState state_;
};

TEST_F(TemplateTest, Variables)
{
    state_.x = 1.5;
    state_.y = -0.25;
    state_.z = 0.123456;
    EXPECT_EQ(Expand("G0X@XY@YZ@Z"), "G0X1.5Y-0.25Z0.1235");
    state_.tool = 103;
    EXPECT_EQ(Expand("T@T"), "T03");
    state_.tool = 6;
    EXPECT_EQ(Expand("T@t M06 (@O @N)"), "T06 M06 (03 Cutter 6)");
    state_.tool = 5;  // an empty slot
    EXPECT_EQ(Expand("[@O][@N]"), "[][]");
    state_.tool = 40;  // beyond the summary
    EXPECT_EQ(Expand("[@O][@N]"), "[][]");
    EXPECT_EQ(Expand("@D@Q@1 stays"), " stays");
    EXPECT_EQ(Expand("ends with @"), "ends with ");
    EXPECT_EQ(Expand("@U"), "G20");
    state_.metric = 1;
    EXPECT_EQ(Expand("@U"), "G21");
    EXPECT_EQ(Expand("@h"), "@H");
}

TEST_F(TemplateTest, FeedAndSpeedOnlyWhenDue)
{
    state_.feed = 3.0;
    EXPECT_EQ(Expand("G1Z-0.05F@F"), "G1Z-0.05F3.0");
    EXPECT_EQ(Expand("G1Z-0.05F@F"), "G1Z-0.05");
    state_.spindleSpeed = 12000;
    EXPECT_EQ(Expand("S@S M03"), "S12000.0 M03");
    EXPECT_EQ(Expand("S@S M03"), " M03");
    EXPECT_EQ(Expand("@S"), "");
}

TEST_F(TemplateTest, SectionsAndJobSummary)
{
    GeoList lines = {nullptr, nullptr, 0};
    char l1[] = "%";
    char l2[] = "(@H)";
    char l3[] = "";
    char l4[] = "@D";
    char l5[] = "G90 @U";
    for (char* l : {l1, l2, l3, l4, l5})
        LstAppend(&lines, l);
    def_.lineIncrement = state_.lineIncrement = 5;
    state_.lineNumber = 10;
    PostWriteSection(&state_, &lines);
    LstClear(&lines);
    EXPECT_EQ(Written(),
              "%\r\n"
              "N10(Post Processor: Etchelworks generic 3-axis engraver)\r\n"
              "N15(Material Type: Machinable Wax)\r\n"
              "N20(Material Size: X3.0000 Y2.0000 Z1.0000)\r\n"
              "N25(Material Origin: X0.0000 Y0.5000 Z-1.0000)\r\n"
              "N30(Units: Inch)\r\n"
              "N35G90 G20\r\n");
}

TEST_F(TemplateTest, BlanksAndEndOfBlock)
{
    ASSERT_EQ(PostReadFile(CamDataPath("v105_all.pst").c_str(), &def_), 1);
    Init();
    char g[POST_WORD_MAX], x[POST_WORD_MAX], f[POST_WORD_MAX];
    const char* words[] = {PostGCode(1, g), PostXWord(1.0, x), nullptr, PostFWord(10.0, f)};
    PostWriteBlock(&state_, words, 4);
    const char* none[] = {nullptr, PostXWord(1.0, x)};
    PostWriteBlock(&state_, none, 2);  // nothing due: no line, no line number used
    PostWriteNumberedText(&state_, "G90");
    EXPECT_EQ(Written(), "N100 G1 X1.0 F10.0  ;end\r\nN110 G90 ;end\r\n");
}

// Lines far longer than any block of words come out whole, in order, each with its
// number and end-of-block text.
TEST_F(TemplateTest, LongLinesWhole)
{
    ASSERT_EQ(PostReadFile(CamDataPath("v105_all.pst").c_str(), &def_), 1);
    Init();
    std::string expected;
    long long number = 100;
    for (size_t length : {1020u, 1021u, 1023u, 1500u, 3000u, POST_TEXT_MAX - 1u}) {
        const std::string text(length, 'x');
        PostWriteNumberedText(&state_, text.c_str());
        expected += "N" + std::to_string(number) + " " + text + " ;end\r\n";
        number += 10;
    }
    const std::string word(POST_WORD_MAX - 1, '9');
    const char* words[] = {word.c_str(), word.c_str(), word.c_str()};
    PostWriteBlock(&state_, words, 3);
    expected += "N" + std::to_string(number) + " " + word + " " + word + " " + word + "  ;end\r\n";
    EXPECT_EQ(Written(), expected);
}

// The job description is the user's text: written as it is, never expanded.
TEST_F(TemplateTest, DescriptionLinesAreLiteral)
{
    GeoList lines = {nullptr, nullptr, 0};
    char l1[] = "; Plate @H for @F";
    char l2[] = "; two\rlines";
    LstAppend(&lines, l1);
    LstAppend(&lines, l2);
    PostWriteLines(&state_, &lines);
    LstClear(&lines);
    EXPECT_EQ(Written(), "; Plate @H for @F\r\n; two lines\r\n");
}

TEST_F(TemplateTest, ModeStartSections)
{
    struct Case {
        int mode;
        int section;
    };
    const Case cases[] = {{1, POST_SEC_MODE1_7}, {7, POST_SEC_MODE1_7}, {2, POST_SEC_MODE2},
                          {3, POST_SEC_MODE3},   {4, POST_SEC_MODE4},   {5, POST_SEC_MODE5},
                          {6, POST_SEC_MODE6},   {8, POST_SEC_MODE8}};
    char text[POST_SECTION_COUNT][8];
    PostDefFree(&def_);
    for (int s = 0; s < POST_SECTION_COUNT; ++s) {
        std::snprintf(text[s], sizeof text[s], "(S%d)", s);
        LstAppend(&def_.sections[s], text[s]);
    }
    std::string expected;
    for (const Case& c : cases) {
        state_.mode = c.mode;
        PostWriteModeStart(&state_);
        expected += std::string("(S") + std::to_string(c.section) + ")\r\n";
    }
    state_.mode = 9;
    PostWriteModeStart(&state_);
    EXPECT_EQ(Written(), expected);
    for (int s = 0; s < POST_SECTION_COUNT; ++s)
        LstClear(&def_.sections[s]);  // the strings are not the definition's own
}

}  // namespace
