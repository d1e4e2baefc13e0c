// The program's one Windows-1252 ("ANSI") table. Texts, DXF files, the clipboard and the
// font character codes are bytes of this code page; Unicode is met at the Qt boundary, in
// the font files and in UTF-8 files of other programs.
#pragma once
#include "platform/windef.h"

#include <cstdint>

// The code point of a byte; 0 for the five bytes the code page leaves out.
uint32_t AfxUnicodeFromAnsi(unsigned char byte);
// The byte of a code point; 0 when the code page has none.
BYTE AfxAnsiFromUnicode(uint32_t code);
