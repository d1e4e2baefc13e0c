#include "platform/windows_1252.h"

namespace {

// 0x80 to 0x9F; the rest of the code page is the same as Unicode.
const uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

uint32_t AfxUnicodeFromAnsi(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

BYTE AfxAnsiFromUnicode(uint32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return BYTE(code);
    for (unsigned i = 0; i < 32; ++i)
        if (kHighControls[i] == code)
            return BYTE(0x80 + i);
    return 0;
}
