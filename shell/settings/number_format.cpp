#include "shell/settings/number_format.h"

#include "platform/c_locale.h"
#include "shell/settings/cad_settings.h"

#include <charconv>
#include <cstdarg>
#include <cstring>

namespace {

constexpr int kMaxDecimals = 100; // far below the point a double has no digits left

// Trailing zeros go, but one digit stays after the point.
void TrimZeros(std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    const size_t last = text.find_last_not_of('0');
    text.erase(last + 1);
    if (last == point)
        text += '0';
}

std::string ExponentForm(double value, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                 decimals > 16 ? 16 : decimals);
    std::string text(buf, r.ptr);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') == std::string::npos)
        mantissa += ".0";
    TrimZeros(mantissa);
    return mantissa + text.substr(e);
}

} // namespace

std::string FormatNumber(double value, int decimals)
{
    decimals = decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return ExponentForm(value, decimals);
    std::string text(buf, r.ptr);
    if (text.find_first_of("ni") != std::string::npos)
        return text; // inf and nan have no digits to trim
    if (text.find('.') == std::string::npos)
        text += '.';
    TrimZeros(text);
    return text.size() > size_t(kFormatNumberMax) ? ExponentForm(value, decimals) : text;
}

const char* FormatNumber(double value, int decimals, char* out, size_t outSize)
{
    if (outSize == 0)
        return out;
    const std::string text = FormatNumber(value, decimals);
    const size_t n = text.size() < outSize ? text.size() : outSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return out;
}

const char* FormatPrecision(char* out, size_t outSize, const char* format, ...)
{
    if (outSize == 0)
        return out;
    out[0] = '\0';
    char expanded[128];
    const size_t length = std::strlen(format);
    if (length >= sizeof expanded)
        return out;
    int precision = GetCadSettings().statusTextPrecision;
    precision = precision < 0 ? 0 : precision > 9 ? 9 : precision;
    for (size_t i = 0; i <= length; ++i)
        expanded[i] = (format[i] == '^' && i > 0 && format[i - 1] == '.') ? char('0' + precision) : format[i];

    va_list args;
    va_start(args, format);
    if (VFormatC(out, outSize, expanded, args) < 0)
        out[0] = '\0';
    va_end(args);
    return out;
}
