#include "cam/post_number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

// to_chars never looks at the locale.
const char* PostFormatFixed(double value, int decimals, char* out)
{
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
    // Count the decimals the fraction needs, from its six-decimal text.
    char frac[POST_NUMBER_MAX];
    PostFormatFixed(std::fabs(value - std::trunc(value)), 6, frac);
    int len = (int)std::strlen(frac);
    while (len > 0 && (frac[len - 1] == '0' || frac[len - 1] == ' '))
        --len;
    const char* dot = (const char*)std::memchr(frac, '.', (size_t)len);
    int k = dot ? (int)(frac + len - dot - 1) : 0;
    int d = k >= maxDecimals ? maxDecimals : k;
    if (d < 1)
        d = 1;
    return PostFormatFixed(value, d, out);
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
