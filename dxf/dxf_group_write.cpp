// Writing single groups in the ASCII form: one line for the code, one for the value,
// CR LF line ends, numbers in "C" conventions whatever the locale.
#include <charconv>
#include <cmath>
#include <cstring>

#include "dxf/dxf_caret.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_stream.h"
#include "kernel/geo_tol.h"

namespace {

const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

int Writable(const DxfFile* f) { return f && (f->mode & DXF_WRITE); }

int PutLine(DxfFile* f, const char* text, int length)
{
    return DxfPutText(f, text, length) && DxfPutText(f, "\r\n", 2);
}

// Right-aligned in width characters, as printf's "%*d" does.
int PutAligned(DxfFile* f, int value, int width)
{
    char digits[16];
    auto r = std::to_chars(digits, digits + sizeof digits, value);
    int n = (int)(r.ptr - digits);
    char line[32];
    int pad = width > n ? width - n : 0;
    memset(line, ' ', (size_t)pad);
    memcpy(line + pad, digits, (size_t)n);
    return PutLine(f, line, pad + n);
}

}  // namespace

int DxfRealDecimals(double x, int maxDecimals)
{
    if (maxDecimals <= 1)
        return maxDecimals < 0 ? 0 : maxDecimals;
    if (maxDecimals > 16)
        maxDecimals = 16;
    for (int p = 1; p < maxDecimals; p++) {
        double m = x * kPow10[p];
        if (m < -2147483648.0 || m > 2147483647.0)
            continue;
        if (std::fabs(m - (double)(int)m) <= g_geoZeroTol)
            return p;
    }
    return maxDecimals;
}

int DxfFormatReal(double x, int maxDecimals, char* out, int size)
{
    const char* big = nullptr;
    if (!(x < 1e18))
        big = "1.000000E+20";
    else if (!(x > -1e18))
        big = "-1.000000E+20";
    if (big) {
        int n = (int)strlen(big);
        if (n >= size)
            return 0;
        memcpy(out, big, (size_t)n + 1);
        return n;
    }
    auto r = std::to_chars(out, out + size - 1, x, std::chars_format::fixed, DxfRealDecimals(x, maxDecimals));
    if (r.ec != std::errc())
        return 0;
    *r.ptr = 0;
    return (int)(r.ptr - out);
}

int DxfWriteGroupCode(DxfFile* file, int code)
{
    return Writable(file) && PutAligned(file, code, code <= 99 ? 3 : 0);
}

int DxfWriteIntValue(DxfFile* file, int value) { return Writable(file) && PutAligned(file, value, 6); }

int DxfWriteStringValue(DxfFile* file, const char* text)
{
    if (!Writable(file))
        return 0;
    if (!text)
        text = "";
    int n = DxfCaretEncodedLength(text);
    char local[2 * DXF_TEXT_SIZE];
    char* line = n < (int)sizeof local ? local : new char[(size_t)n + 1];
    DxfCaretEncode(text, line);
    int ok = PutLine(file, line, n);
    if (line != local)
        delete[] line;
    return ok;
}

int DxfWriteRealValue(DxfFile* file, int code, double value)
{
    if (!Writable(file))
        return 0;
    int e = code >= 201 && code <= 999 ? 16 : file->precision;
    char text[64];
    int n = DxfFormatReal(value, e, text, sizeof text);
    return n > 0 && PutLine(file, text, n);
}

int DxfWriteInt(DxfFile* file, int code, int value)
{
    return DxfWriteGroupCode(file, code) && DxfWriteIntValue(file, value);
}

int DxfWriteString(DxfFile* file, int code, const char* text)
{
    if (!text)
        return Writable(file);
    return DxfWriteGroupCode(file, code) && DxfWriteStringValue(file, text);
}

int DxfWriteReal(DxfFile* file, int code, double value)
{
    return DxfWriteGroupCode(file, code) && DxfWriteRealValue(file, code, value);
}

int DxfWriteValue(DxfFile* file, int code, const void* value)
{
    if (!value)
        return 0;
    switch (DxfValueTypeOf(code)) {
    case DXF_TYPE_STRING:
        return DxfWriteString(file, code, (const char*)value);
    case DXF_TYPE_REAL:
        return DxfWriteReal(file, code, *(const double*)value);
    case DXF_TYPE_INT:
        return DxfWriteInt(file, code, *(const int*)value);
    default:
        return 0;
    }
}

int DxfWriteRawLine(DxfFile* file, const char* text)
{
    return Writable(file) && text && PutLine(file, text, (int)strlen(text));
}
