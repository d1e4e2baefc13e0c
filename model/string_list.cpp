/*
 * Cuts a text into lines and appends a prefixed heap copy of each to a list. A call either appends
 * every line or removes what it added, using the tail it started from as the mark.
 */
#include "model/string_list.h"

#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

#include <cstring>

namespace {

char* PrefixedCopy(const char* prefix, size_t prefixLen, const char* line, size_t lineLen)
{
    char* copy = static_cast<char*>(MemAlloc(prefixLen + lineLen + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, prefix, prefixLen);
    std::memcpy(copy + prefixLen, line, lineLen);
    copy[prefixLen + lineLen] = '\0';
    return copy;
}

// Takes back the entries appended after mark (the list's last node before the call).
void DropAppended(GeoList* list, GeoListNode* mark)
{
    while (LstTail(list) != mark) {
        // The string goes before its node, since the list leads to it only through that node.
        MemFree(LstLastData(list));
        LstRemoveTail(list);
    }
}

}  // namespace

GeoList* SplitLinesToList(const char* text, GeoList* list, const char* prefix)
{
    if (!text || !*text)
        return nullptr;
    GeoList* out = list ? list : LstCreate();
    if (!out)
        return nullptr;
    if (!prefix)
        prefix = "";
    const size_t prefixLen = std::strlen(prefix);
    GeoListNode* mark = LstTail(out);

    const char* line = text;
    for (;;) {
        const char* lf = std::strchr(line, '\n');
        // For "AB\r\n" end is at the line feed, so the length drops from 3 to 2; testing end >
        // line keeps end[-1] off the byte before an empty line.
        const char* end = lf ? lf : line + std::strlen(line);
        // Only a carriage return goes with its line feed: a bare LF keeps the last character.
        const size_t len = size_t((lf && end > line && end[-1] == '\r') ? end - 1 - line : end - line);
        char* copy = PrefixedCopy(prefix, prefixLen, line, len);
        if (!copy || !LstAppend(out, copy)) {
            // This copy never entered the list, so the rollback would miss it.
            MemFree(copy);
            DropAppended(out, mark);
            if (!list)
                LstDestroy(out);
            return nullptr;
        }
        if (!lf)
            return out;
        line = lf + 1;
    }
}

void FreeStringList(GeoList* list)
{
    LstDestroyWith(list, MemFreeBlock);
}
