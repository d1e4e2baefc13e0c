#include "dxf/dxf_caret.h"

namespace {

int NeedsCaret(unsigned char c) { return c < 0x20 || c == '^'; }

}  // namespace

void DxfCaretDecode(char* text)
{
    char* out = text;
    for (const char* s = text; *s; s++) {
        unsigned char next = (unsigned char)s[1];
        if (*s == '^' && next == ' ') {
            *out++ = '^';
            s++;
        } else if (*s == '^' && next > '@' && next <= '_') {
            *out++ = (char)(next - '@');
            s++;
        } else {
            *out++ = *s;
        }
    }
    *out = 0;
}

int DxfCaretEncodedLength(const char* text)
{
    int n = 0;
    for (const unsigned char* s = (const unsigned char*)text; *s; s++)
        n += NeedsCaret(*s) ? 2 : 1;
    return n;
}

int DxfCaretEncode(const char* text, char* out)
{
    int n = 0;
    for (const unsigned char* s = (const unsigned char*)text; *s; s++) {
        if (*s == '^') {
            out[n++] = '^';
            out[n++] = ' ';
        } else if (*s < 0x20) {
            out[n++] = '^';
            out[n++] = (char)(*s + '@');
        } else {
            out[n++] = (char)*s;
        }
    }
    out[n] = 0;
    return n;
}
