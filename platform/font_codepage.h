// Character codes of the fonts: Windows-1252 bytes.
#pragma once
#include <cstdint>

// The Unicode code point of a Windows-1252 byte; 0 for the five bytes the code page leaves out.
uint32_t FontCodeToUnicode(unsigned char code);
