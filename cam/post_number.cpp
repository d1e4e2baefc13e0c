#include "cam/post_number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

// The NC writer formats millions of coordinates, so values in reach are rounded to one
// integer and written from it, several times faster than to_chars and to the same text.
namespace {

const uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
const int kMostDecimals = 9;  // the fraction's digits stay in 32 bits
// Below this every integer and half-integer is a double, so the scaled value's distance to
// its nearest integer is exact.
const double kExactBelow = 4503599627370496.0;  // 2^52

// |value| * 10^decimals rounded as to_chars rounds it: the exact binary value, ties to
// even. 0 when out of reach.
int RoundScaled(double value, int decimals, uint64_t* whole)
{
    if (decimals < 0 || decimals > kMostDecimals)
        return 0;
    const double scale = double(kPow10[decimals]);
    const double scaled = std::fabs(value) * scale;
    if (!(scaled < kExactBelow))
        return 0;
    // Adding and taking away 2^52 rounds to the nearest integer, ties to even.
    double nearest = (scaled + kExactBelow) - kExactBelow;
    const double off = scaled - nearest;
    // Only a product at a half can belong to the other side: its own rounding error,
    // exactly, decides it; with no error the even neighbour stands.
    if (std::fabs(off) == 0.5) {
        const double error = std::fma(std::fabs(value), scale, -scaled);
        if (error != 0.0 && (off > 0) == (error > 0))
            nearest += 2 * off;
    }
    *whole = uint64_t(nearest);
    return 1;
}

// The integer part of a rounded value scaled by 10^decimals: a division by a constant for
// each count, several times faster than by a variable.
uint64_t IntegerPart(uint64_t whole, int decimals)
{
    switch (decimals) {
    case 1: return whole / 10;
    case 2: return whole / 100;
    case 3: return whole / 1000;
    case 4: return whole / 10000;
    case 5: return whole / 100000;
    case 6: return whole / 1000000;
    case 7: return whole / 10000000;
    case 8: return whole / 100000000;
    case 9: return whole / 1000000000;
    default: return whole;
    }
}

// A rounded value as text: its integer part, then its fraction as that many digits. The
// sign is written for every negative value, "-0.0000" included, as to_chars writes it.
// The sign when negative and the digits of integer; returns the end.
char* WriteInteger(bool negative, uint64_t integer, char* out)
{
    char* p = out;
    if (negative)
        *p++ = '-';
    char digits[20];
    int n = 0;
    do {
        digits[n++] = char('0' + integer % 10);
        integer /= 10;
    } while (integer);
    while (n > 0)
        *p++ = digits[--n];
    return p;
}

const char* WriteRounded(bool negative, uint64_t integer, uint32_t fraction, int decimals, char* out)
{
    char* p = WriteInteger(negative, integer, out);
    if (decimals > 0) {
        *p++ = '.';
        for (int i = decimals; i > 0; --i) {
            p[i - 1] = char('0' + fraction % 10);
            fraction /= 10;
        }
        p += decimals;
    }
    *p = '\0';
    return out;
}

// The decimals shown of a fraction that needs `needed`: at most maxDecimals, at least one.
int ShownDecimals(int needed, int maxDecimals)
{
    const int d = needed >= maxDecimals ? maxDecimals : needed;
    return d < 1 ? 1 : d;
}

}  // namespace

const char* PostFormatInteger(long long value, char* out)
{
    // The magnitude taken in unsigned arithmetic, which also holds that of LLONG_MIN.
    const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    *WriteInteger(value < 0, magnitude, out) = '\0';
    return out;
}

// to_chars never looks at the locale.
const char* PostFormatFixed(double value, int decimals, char* out)
{
    uint64_t whole = 0;
    if (RoundScaled(value, decimals, &whole)) {
        const uint64_t integer = IntegerPart(whole, decimals);
        const uint32_t fraction = uint32_t(whole - integer * kPow10[decimals]);
        return WriteRounded(std::signbit(value), integer, fraction, decimals, out);
    }
    std::to_chars_result r = std::to_chars(out, out + POST_NUMBER_MAX - 1, value,
                                           std::chars_format::fixed, decimals);
    if (r.ec != std::errc() || !std::isfinite(value))
        std::strcpy(out, "0.0");
    else
        *r.ptr = '\0';
    return out;
}

const char* PostFormatNumber(double value, int maxDecimals, char* out)
{
    // The decimals the fraction needs are counted in the value rounded to six. When they
    // are few enough that value, cut short after them, is the value rounded to them: the
    // cut digits are zeros.
    uint64_t whole = 0;
    if (RoundScaled(value, 6, &whole)) {
        const uint64_t integer = whole / 1000000;
        uint32_t fraction = uint32_t(whole - integer * 1000000);
        int k = fraction ? 6 : 0;
        for (; k > 0 && fraction % 10 == 0; --k)
            fraction /= 10;
        const int d = ShownDecimals(k, maxDecimals);
        if (d < k)
            return PostFormatFixed(value, d, out);
        // d is k, or 1 for a whole number (fraction 0)
        return WriteRounded(std::signbit(value), integer, fraction, d, out);
    }
    PostFormatFixed(value, 6, out);
    if (!std::isfinite(value))
        return out;
    char* dot = std::strchr(out, '.');
    int k = 6;
    while (k > 0 && dot[k] == '0')
        --k;
    const int d = ShownDecimals(k, maxDecimals);
    if (d < k)
        return PostFormatFixed(value, d, out);
    dot[d + 1] = '\0';
    return out;
}
int PostParseNumber(const char* text, double* value)
{
    *value = 0.0;
    while (*text == ' ' || *text == '\t')
        ++text;
    const char* p = text;
    if (*p == '+' && p[1] != '-')
        ++p;
    const char* end = p + std::strlen(p);
    double v = 0.0;
    std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v))
        return 0;
    *value = v;
    return 1;
}

int PostTruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    double t = std::trunc(value);
    if (t >= (double)INT_MAX)
        return INT_MAX;
    if (t <= (double)INT_MIN)
        return INT_MIN;
    return (int)t;
}
