// The program's string table, compiled in from resources/strings/strings.txt.
#pragma once
#include "platform/windef.h"

#include <string>

struct AfxStringEntry {
    UINT id;
    const char* text;
};

// Defined by the generated source.
extern const AfxStringEntry g_afxStringTable[];
extern const unsigned g_afxStringTableCount;

// The text of a string id (from the resource bundle while one is loaded, else compiled
// in), or null when there is none.
const char* AfxFindString(UINT nID);

// The text of a string id; "" when there is none.
std::string LoadString(UINT nID);
// Windows form: copies at most cchBufferMax - 1 bytes and a NUL; returns the bytes copied,
// 0 when the id has no text.
int LoadString(UINT nID, LPSTR lpBuffer, int cchBufferMax);
