// Texts of release 2007 and later files are UTF-8; the program's texts are Windows-1252.
#include <cstring>

#include "dxf/dxf_file.h"
#include "platform/windows_1252.h"

namespace {

// The first release that writes UTF-8.
const char kFirstUtf8Release[] = "AC1021";

// The code point of the UTF-8 sequence at s (its length in *length), or -1 for a malformed one
// (*length then covers the bytes passed over).
long DecodeUtf8(const unsigned char* s, int* length)
{
    int n = s[0] < 0x80 ? 1 : (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0) {
        *length = 1;
        return -1;
    }
    long u = n == 1 ? s[0] : s[0] & (0x7F >> n);
    for (int i = 1; i < n; i++) {
        if ((s[i] & 0xC0) != 0x80) {
            *length = i;
            return -1;
        }
        u = (u << 6) | (s[i] & 0x3F);
    }
    *length = n;
    static const long kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return u < kShortest[n] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) ? -1 : u;
}

// The value of "$ACADVER" when the file begins with a HEADER section that holds it.
int ReadRelease(DxfFile* f, char* release, int size)
{
    char value[DXF_NAME_SIZE];
    if (DxfReadGroupCode(f) != 0 || !DxfReadString(f, value, sizeof value) || strcmp(value, "SECTION") != 0 ||
        DxfReadGroupCode(f) != 2 || !DxfReadString(f, value, sizeof value) || strcmp(value, "HEADER") != 0)
        return 0;
    for (;;) {
        int code = DxfReadGroupCode(f);
        if (code == 0 || code == DXF_END_OF_FILE)
            return 0;
        if (code != 9) {
            if (!DxfSkipValue(f, code))
                return 0;
            continue;
        }
        if (!DxfReadString(f, value, sizeof value))
            return 0;
        if (strcmp(value, "$ACADVER") == 0)
            return DxfReadGroupCode(f) == 1 && DxfReadString(f, release, size);
    }
}

}  // namespace

void DxfDetectTextEncoding(DxfFile* file)
{
    long at = DxfTell(file);
    char release[DXF_NAME_SIZE] = "";
    int found = ReadRelease(file, release, sizeof release);
    file->failed = 0;  // a header that does not parse fails the reading proper, not this look
    DxfSeekPos(file, at);
    file->utf8 = found && strlen(release) == strlen(kFirstUtf8Release) && strcmp(release, kFirstUtf8Release) >= 0;
}

int DxfUtf8To1252(char* text)
{
    int lossy = 0;
    unsigned char* in = (unsigned char*)text;
    char* out = text;
    while (*in) {
        int length;
        long u = DecodeUtf8(in, &length);
        unsigned char b = u < 0 ? 0 : u < 0x80 ? (unsigned char)u : AfxAnsiFromUnicode((uint32_t)u);
        if (!b)
            lossy = 1;
        *out++ = b ? (char)b : '?';
        in += length;
    }
    *out = 0;
    return lossy;
}
