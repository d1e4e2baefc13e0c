#include "platform/c_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

int VFormatC(char* out, size_t size, const char* format, va_list args)
{
    const locale_t previous = uselocale(CLocale());
    const int n = std::vsnprintf(out, size, format, args);
    uselocale(previous);
    return n;
}

int FormatC(char* out, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = VFormatC(out, size, format, args);
    va_end(args);
    return n;
}

double ParseDoubleC(const char* text, char** end)
{
    return strtod_l(text, end, CLocale());
}
