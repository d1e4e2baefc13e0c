// Binary resources compiled into the program, found by (type, id).
//
// A generated source registers its bytes with a static registrar; the resource sources are
// linked whole into libplatform, so the registrar needs no other reference:
//
//   #include "platform/resource.h"
//   static const unsigned char kStrokeFont[] = {0x..., ...};
//   static const AfxResourceRegistrar kRegister("StrokeFont", 161, kStrokeFont, sizeof kStrokeFont);
//
// The bytes must stay valid for the life of the process (static storage).
#pragma once
#include "platform/windef.h"

#include <cstddef>

struct AfxResource {
    const char* type;
    UINT id;
    const void* data;
    DWORD size;
};
typedef const AfxResource* HRSRC;

struct AfxResourceRegistrar {
    AfxResourceRegistrar(const char* type, UINT id, const void* data, size_t size);
};

// The resource of that type (compared without regard to case, as resource type names
// are) and id, or null.
HRSRC FindResource(UINT nID, LPCSTR lpType);
// Its bytes and their count (null and 0 for a null handle).
const void* LockResource(HRSRC hRes);
DWORD SizeofResource(HRSRC hRes);
