#include "shell/settings/cad_settings.h"
#include "shell/settings/number_format.h"

#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>

namespace {

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

const NumberCase kNumbers[] = {
    {1.5, 6, "1.5"},       {2, 6, "2.0"},       {100, 6, "100.0"},     {0.0001, 6, "0.0001"},
    {0, 6, "0.0"},         {-0.25, 6, "-0.25"}, {1.23456789, 6, "1.234568"},
    {0.6, 0, "1.0"},       {20, 0, "20.0"},     {19.999999, 4, "20.0"}, {-3.05, 1, "-3.0"},
    {1234.7, -1, "1235.0"}, {0.000001, 6, "0.000001"}, {0.0000004, 6, "0.0"},
    {123456789012.25, 2, "123456789012.25"},
};

struct PrecisionCase {
    int precision;
    const char* format;
    double value;
    const char* text;
};

const PrecisionCase kPrecisions[] = {
    {3, "Radius: %.^lf", 2.5, "Radius: 2.500"},
    {4, "X: %.^lf", -1.0 / 3, "X: -0.3333"},
    {0, "%.^f", 2.5, "2"},
    {9, "%.^f", 0.1, "0.100000000"},
    {3, "%^.2f ^", 1.25, "%^.2f ^"}, // a "^" not after "." is left alone (and "%^" prints itself)
    {3, "^%.2f.^", 1.25, "^1.25.3"},
    {12, "%.^f", 1.0, "1.000000000"}, // out of range: clamped to 9
    {-4, "%.^f", 1.5, "2"},           // clamped to 0
};

class WithPrecision {
public:
    explicit WithPrecision(int p) : m_saved(GetCadSettings().statusTextPrecision)
    {
        GetCadSettings().statusTextPrecision = p;
    }
    ~WithPrecision() { GetCadSettings().statusTextPrecision = m_saved; }

private:
    int m_saved;
};

void ExpectAllCases()
{
    for (const NumberCase& c : kNumbers) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
        char buf[64];
        EXPECT_STREQ(FormatNumber(c.value, c.decimals, buf, sizeof buf), c.text);
    }
    for (const PrecisionCase& c : kPrecisions) {
        WithPrecision p(c.precision);
        char out[128];
        EXPECT_STREQ(FormatPrecision(out, sizeof out, c.format, c.value), c.text) << c.format;
    }
}

} // namespace

TEST(FormatNumber, TrimsTrailingZerosButKeepsOneDigit)
{
    ExpectAllCases();
}

TEST(FormatNumber, HugeValuesTakeTheExponentFormWithinBounds)
{
    for (double v : {1e55, -1e60, 1e62, 1e300, -1.7976931348623157e308}) {
        const std::string text = FormatNumber(v, 6);
        EXPECT_LE(text.size(), size_t(kFormatNumberMax)) << v;
        EXPECT_NEAR(std::strtod(text.c_str(), nullptr) / v, 1.0, 1e-6) << text;
    }
    EXPECT_EQ(FormatNumber(1e65, 6), "1.0e+65");
    EXPECT_EQ(FormatNumber(-2.5e70, 3), "-2.5e+70");
    EXPECT_EQ(FormatNumber(1e20, 6), "100000000000000000000.0");

    char tiny[8]; // the output buffer is never overrun
    EXPECT_STREQ(FormatNumber(1234567.125, 3, tiny, sizeof tiny), "1234567");
    EXPECT_EQ(FormatNumber(1.0, 500), "1.0");
}

TEST(FormatPrecision, StaysInItsBuffersAndRefusesLongFormats)
{
    WithPrecision p(9);
    char out[16];
    std::memset(out, 'x', sizeof out);
    FormatPrecision(out, 8, "%.^lf", 1e300);
    EXPECT_EQ(std::strlen(out), 7u);
    EXPECT_EQ(out[8], 'x');

    const std::string longFormat(128, 'a');
    char big[256] = "unchanged";
    EXPECT_STREQ(FormatPrecision(big, sizeof big, longFormat.c_str()), "");
    const std::string fits(127, 'a');
    EXPECT_EQ(std::string(FormatPrecision(big, sizeof big, fits.c_str())), fits);
}

TEST(NumberFormatting, IgnoresACommaDecimalLocale)
{
    if (!UseCommaDecimalLocale())
        GTEST_SKIP() << "no comma-decimal locale can be made here";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale is active";
    ExpectAllCases();
    std::setlocale(LC_ALL, "C");
}
