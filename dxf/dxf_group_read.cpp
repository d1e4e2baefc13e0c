// Reading single groups: a code and its value, in the ASCII and the binary form.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dxf/dxf_caret.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_stream.h"

namespace {

// How a binary file stores the value of a code. The record types cover only what records
// keep; skipping needs every code that release 12 and later binary files carry.
enum BinaryKind { BIN_NONE, BIN_STRING, BIN_CHUNK, BIN_BOOL, BIN_INT16, BIN_INT32, BIN_INT64, BIN_REAL };

BinaryKind BinaryKindOf(int code)
{
    if (code == 1004 || (code >= 310 && code <= 319))
        return BIN_CHUNK;
    if (code == 1071 || (code >= 90 && code <= 99) || (code >= 420 && code <= 459))
        return BIN_INT32;
    if ((code >= 0 && code <= 9) || (code >= 100 && code <= 109) || (code >= 300 && code <= 369) ||
        (code >= 390 && code <= 399) || (code >= 410 && code <= 419) || (code >= 430 && code <= 439) ||
        (code >= 470 && code <= 481) || (code >= 999 && code <= 1009))
        return BIN_STRING;
    if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
        (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
        return BIN_REAL;
    if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
        (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
        return BIN_INT16;
    if (code >= 160 && code <= 169)
        return BIN_INT64;
    if (code >= 290 && code <= 299)
        return BIN_BOOL;
    return BIN_NONE;
}

const char* SkipBlanks(const char* s)
{
    while (*s == ' ' || *s == '\t')
        s++;
    return s;
}

int OnlyBlanks(const char* s) { return *SkipBlanks(s) == 0; }

// A whole line of len characters as a decimal integer within int range, blanks around it
// allowed.
int ParseInt(const char* line, int len, int* out)
{
    const char* s = SkipBlanks(line);
    if (*s == '+')
        s++;
    long long v = 0;
    const char* end = line + len;
    auto r = std::from_chars(s, end, v);
    if (r.ec != std::errc() || r.ptr == s || !OnlyBlanks(r.ptr) || v < INT32_MIN || v > INT32_MAX)
        return 0;
    *out = (int)v;
    return 1;
}

// A whole line as a finite decimal number; "C" conventions whatever the locale.
int ParseReal(const char* line, int len, double* out)
{
    const char* s = SkipBlanks(line);
    if (*s == '+')
        s++;
    double v = 0;
    const char* end = line + len;
    auto r = std::from_chars(s, end, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr == s || !OnlyBlanks(r.ptr) || !std::isfinite(v))
        return 0;
    *out = v;
    return 1;
}

int Fail(DxfFile* f)
{
    f->failed = 1;
    return 0;
}

// The value line of an ASCII group and its length; a missing line is a cut-off file (-1).
int ValueLine(DxfFile* f, char* line)
{
    int len = DxfGetLine(f, line, DXF_TEXT_SIZE);
    if (len < 0)
        Fail(f);
    return len;
}

// A binary string: bytes up to and including a NUL, CR or LF, at most 512 of them.
int BinaryString(DxfFile* f, char* buffer, int size)
{
    int len = 0;
    for (int n = 0; n < DXF_TEXT_SIZE; n++) {
        int c = DxfGetByte(f);
        if (c < 0)
            return Fail(f);
        if (c == 0 || c == '\r' || c == '\n') {
            if (buffer)
                buffer[len] = 0;
            return 1;
        }
        if (buffer && len < size - 1)
            buffer[len++] = (char)c;
    }
    return Fail(f);
}

// A length byte and that many bytes.
int BinaryChunk(DxfFile* f, char* buffer, int size)
{
    int n = DxfGetByte(f);
    unsigned char bytes[256];
    if (n < 0 || !DxfGetBytes(f, bytes, n))
        return Fail(f);
    if (buffer) {
        int len = 0;
        while (len < n && len < size - 1 && bytes[len])
            len++;
        memcpy(buffer, bytes, (size_t)len);
        buffer[len] = 0;
    }
    return 1;
}

int BinaryInteger(DxfFile* f, BinaryKind kind, long long* out)
{
    unsigned char b[8];
    int n = kind == BIN_BOOL ? 1 : kind == BIN_INT16 ? 2 : kind == BIN_INT32 ? 4 : 8;
    if (!DxfGetBytes(f, b, n))
        return Fail(f);
    uint64_t u = 0;
    for (int i = n - 1; i >= 0; i--)
        u = (u << 8) | b[i];
    if (n == 1)
        *out = (long long)u;
    else if (n == 2)
        *out = (int16_t)(uint16_t)u;
    else if (n == 4)
        *out = (int32_t)(uint32_t)u;
    else
        *out = (long long)u;
    return 1;
}

int BinaryReal(DxfFile* f, double* out)
{
    unsigned char b[8];
    if (!DxfGetBytes(f, b, 8))
        return Fail(f);
    uint64_t u = 0;
    for (int i = 7; i >= 0; i--)
        u = (u << 8) | b[i];
    double v;
    memcpy(&v, &u, sizeof v);
    if (!std::isfinite(v))
        return Fail(f);
    *out = v;
    return 1;
}

}  // namespace

int DxfValueTypeOf(int code)
{
    if ((code >= 0 && code <= 9) || (code >= 999 && code <= 1009))
        return DXF_TYPE_STRING;
    if ((code >= 10 && code <= 59) || (code >= 210 && code <= 239) || (code >= 1010 && code <= 1059))
        return DXF_TYPE_REAL;
    if ((code >= 60 && code <= 79) || (code >= 1060 && code <= 1079))
        return DXF_TYPE_INT;
    return DXF_TYPE_NONE;
}

int DxfStringWidth(int code) { return code == 1 || code == 1004 ? DXF_TEXT_SIZE : DXF_NAME_SIZE; }

int DxfReadGroupCode(DxfFile* file)
{
    if (!file || !(file->mode & DXF_READ) || file->failed)
        return DXF_END_OF_FILE;
    int code;
    if (file->mode & DXF_BINARY) {
        int c = DxfGetByte(file);
        if (c < 0)
            return DXF_END_OF_FILE;
        if (file->wideCodes || c == 255) {
            int lo = file->wideCodes ? c : DxfGetByte(file);
            int hi = DxfGetByte(file);
            if (lo < 0 || hi < 0) {
                Fail(file);
                return DXF_END_OF_FILE;
            }
            code = (int)(int16_t)(uint16_t)(lo | (hi << 8));
        } else {
            code = c;
        }
    } else {
        char line[DXF_TEXT_SIZE];
        int len = DxfGetLine(file, line, sizeof line);
        if (len < 0)
            return DXF_END_OF_FILE;
        if (!ParseInt(line, len, &code)) {
            Fail(file);
            return DXF_END_OF_FILE;
        }
    }
    if (code < 0) {
        Fail(file);
        return DXF_END_OF_FILE;
    }
    file->lastCode = code;
    return code;
}

int DxfReadString(DxfFile* file, char* buffer, int size)
{
    if (!file || file->failed)
        return 0;
    if (buffer && size <= 0)
        buffer = nullptr;
    int ok;
    if (file->mode & DXF_BINARY) {
        ok = BinaryKindOf(file->lastCode) == BIN_CHUNK ? BinaryChunk(file, buffer, size)
                                                       : BinaryString(file, buffer, size);
    } else {
        char line[DXF_TEXT_SIZE];
        int len = ValueLine(file, line);
        ok = len >= 0;
        if (ok && buffer) {
            size_t keep = strnlen(line, (size_t)(len < size - 1 ? len : size - 1));
            memcpy(buffer, line, keep);
            buffer[keep] = 0;
            if (char* cr = strchr(buffer, '\r'))
                *cr = 0;
        }
    }
    if (ok && buffer && file->utf8 && DxfUtf8To1252(buffer) && file->lastCode == 1)
        file->changedTexts += file->unreadWeight;
    if (ok && buffer)
        DxfCaretDecode(buffer);
    return ok;
}

int DxfReadInt(DxfFile* file, int* out)
{
    if (!file || file->failed)
        return 0;
    int v = 0;
    if (file->mode & DXF_BINARY) {
        BinaryKind kind = BinaryKindOf(file->lastCode);
        long long w = 0;
        if (kind != BIN_BOOL && kind != BIN_INT16 && kind != BIN_INT32 && kind != BIN_INT64)
            kind = BIN_INT16;
        if (!BinaryInteger(file, kind, &w))
            return 0;
        v = w < INT32_MIN ? INT32_MIN : w > INT32_MAX ? INT32_MAX : (int)w;
    } else {
        char line[DXF_TEXT_SIZE];
        int len = ValueLine(file, line);
        if (len < 0 || !ParseInt(line, len, &v))
            return Fail(file);
    }
    if (out)
        *out = v;
    return 1;
}

int DxfReadReal(DxfFile* file, double* out)
{
    if (!file || file->failed)
        return 0;
    double v = 0;
    if (file->mode & DXF_BINARY) {
        if (!BinaryReal(file, &v))
            return 0;
    } else {
        char line[DXF_TEXT_SIZE];
        int len = ValueLine(file, line);
        if (len < 0 || !ParseReal(line, len, &v))
            return Fail(file);
    }
    if (out)
        *out = v;
    return 1;
}

int DxfReadValue(DxfFile* file, int code, void* destination)
{
    switch (DxfValueTypeOf(code)) {
    case DXF_TYPE_STRING:
        return DxfReadString(file, (char*)destination, DxfStringWidth(code));
    case DXF_TYPE_REAL:
        return DxfReadReal(file, (double*)destination);
    case DXF_TYPE_INT:
        return DxfReadInt(file, (int*)destination);
    default:
        return DxfSkipValue(file, code);
    }
}

int DxfSkipValue(DxfFile* file, int code)
{
    if (!file || file->failed)
        return 0;
    if (!(file->mode & DXF_BINARY)) {
        char line[DXF_TEXT_SIZE];
        return ValueLine(file, line) >= 0;
    }
    long long ignored;
    double real;
    switch (BinaryKindOf(code)) {
    case BIN_STRING:
        return BinaryString(file, nullptr, 0);
    case BIN_CHUNK:
        return BinaryChunk(file, nullptr, 0);
    case BIN_REAL:
        return BinaryReal(file, &real);
    case BIN_NONE:
        return Fail(file);
    default:
        return BinaryInteger(file, BinaryKindOf(code), &ignored);
    }
}
