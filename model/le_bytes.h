// Little-endian byte writers for the private clipboard block (never a struct copy).
#pragma once

#include <cstdint>

inline void LePutU16(unsigned char* p, uint16_t v)
{
    p[0] = (unsigned char)(v & 0xFF);
    p[1] = (unsigned char)(v >> 8);
}

inline void LePutI32(unsigned char* p, int32_t v)
{
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        p[i] = (unsigned char)((u >> (8 * i)) & 0xFF);
}
