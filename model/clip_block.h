// Little-endian writers of the type blocks of the private clipboard block.
#pragma once

#include "model/le_bytes.h"

#include <cstdint>
#include <cstring>

inline void ClipPutDouble(unsigned char* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        p[i] = (unsigned char)((bits >> (8 * i)) & 0xFF);
}

// The kind and size of a type block (its first 8 bytes), the rest zeroed.
inline void ClipPutTypeBlock(unsigned char* p, int kind, int size)
{
    std::memset(p, 0, size_t(size));
    LePutU16(p, uint16_t(kind));
    LePutI32(p + 4, size);
}

// Writes the doubles at +8 of the block; an entity's record with the header before it.
inline void ClipPutDoubles(unsigned char* block, const double* values, int n)
{
    for (int i = 0; i < n; ++i)
        ClipPutDouble(block + 8 + 8 * i, values[i]);
}

#include "model/db_entity.h"

// The entity's header followed by a type block of kind with n doubles and, when dir is
// given, an int32 after them; returns the record's size (only measured when buf is null).
inline int ClipWriteEntityRecord(const CDBEntity& entity, void* buf, int kind, const double* values, int n,
                                 const int* dir)
{
    const int size = 8 + 8 * n + (dir ? 4 : 0);
    if (buf) {
        entity.CDBEntity::WriteClipRecord(buf);
        unsigned char* block = static_cast<unsigned char*>(buf) + DB_CLIP_HEADER_SIZE;
        ClipPutTypeBlock(block, kind, size);
        ClipPutDoubles(block, values, n);
        if (dir)
            LePutI32(block + 8 + 8 * n, *dir);
    }
    return DB_CLIP_HEADER_SIZE + size;
}
