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
    // The decimals the fraction needs are counted in the value's own six-decimal text
    // (any finite double fits out). When they are few enough that text, cut short after
    // them, is the value rounded to them: the cut digits are zeros.
    PostFormatFixed(value, 6, out);
    if (!std::isfinite(value))
        return out;
    char* dot = std::strchr(out, '.');
    int k = 6;
    while (k > 0 && dot[k] == '0')
        --k;
    int d = k >= maxDecimals ? maxDecimals : k;
    if (d < 1)
        d = 1;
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
