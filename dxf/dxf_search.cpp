// Forward searches for groups, and positioning on sections and blocks of a file being read.
#include <cstring>

#include "dxf/dxf_file.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

namespace {

int IsEndOfFile(int code, const char* value) { return (code == 0 || code == 9) && strcmp(value, "EOF") == 0; }

int Restore(DxfFile* f, long pos)
{
    DxfSeekPos(f, pos);
    return 0;
}

// Reads one group's value and tells whether it equals text (never for a numeric code).
// -1 when the value could not be read or the group is the end of the file.
int MatchValue(DxfFile* f, int code, const char* text)
{
    int type = DxfValueTypeOf(code);
    if (type == DXF_TYPE_REAL || type == DXF_TYPE_INT)
        return DxfSkipValue(f, code) ? 0 : -1;
    char value[DXF_TEXT_SIZE];
    if (!DxfReadString(f, value, sizeof value))
        return -1;
    if (IsEndOfFile(code, value))
        return -1;
    return text && strcmp(value, text) == 0;
}

int SeekSection(DxfFile* f, const char* name, long* known, int bit)
{
    if (f->state & bit)
        return DxfSeekPos(f, *known);
    long start = DxfTell(f);
    if (!DxfFindGroupPair(f, 0, "SECTION", 2, name)) {
        DxfRewind(f);
        if (!DxfFindGroupPair(f, 0, "SECTION", 2, name))
            return Restore(f, start);
    }
    *known = DxfTell(f);
    f->state |= bit;
    return 1;
}

}  // namespace

int DxfFindGroup(DxfFile* file, int code, const char* text, long* position)
{
    if (!file || !(file->mode & DXF_READ))
        return 0;
    long start = DxfTell(file);
    for (;;) {
        long at = DxfTell(file);
        int c = DxfReadGroupCode(file);
        if (c == DXF_END_OF_FILE)
            return Restore(file, start);
        if (position)
            *position = at;
        int type = DxfValueTypeOf(c);
        if (c == code && (type == DXF_TYPE_REAL || type == DXF_TYPE_INT))
            return DxfSkipValue(file, c) ? 1 : Restore(file, start);
        if (c == code && !text) {
            long value = DxfTell(file);
            if (MatchValue(file, c, nullptr) < 0)
                return Restore(file, start);
            return DxfSeekPos(file, value);
        }
        int match = c == code || c == 0 || c == 9 ? MatchValue(file, c, text) : (DxfSkipValue(file, c) ? 0 : -1);
        if (match < 0)
            return Restore(file, start);
        if (match && c == code)
            return 1;
    }
}

int DxfFindGroupPair(DxfFile* file, int code1, const char* text1, int code2, const char* text2)
{
    if (!file || !(file->mode & DXF_READ))
        return 0;
    long start = DxfTell(file);
    while (DxfFindGroup(file, code1, text1, nullptr)) {
        long after = DxfTell(file);
        int c = DxfReadGroupCode(file);
        if (c == code2) {
            int match = MatchValue(file, c, text2);
            if (match > 0)
                return 1;
            if (match < 0)
                break;
        }
        if (DxfFailed(file))
            break;
        DxfSeekPos(file, after);
    }
    return Restore(file, start);
}

int DxfSeekTables(DxfFile* file)
{
    if (!file || !(file->mode & DXF_READ))
        return 0;
    file->listContext = DXF_LIST_ANY;
    return SeekSection(file, "TABLES", &file->tablesPos, DXF_TABLES_BEGUN);
}

int DxfSeekBlocks(DxfFile* file)
{
    if (!file || !(file->mode & DXF_READ))
        return 0;
    file->listContext = DXF_LIST_SECTION;
    return SeekSection(file, "BLOCKS", &file->blocksPos, DXF_BLOCKS_BEGUN);
}

int DxfSeekEntities(DxfFile* file)
{
    if (!file || !(file->mode & DXF_READ))
        return 0;
    int ok = SeekSection(file, "ENTITIES", &file->entitiesPos, DXF_ENTITIES_BEGUN);
    file->listContext = ok ? DXF_LIST_SECTION : DXF_LIST_ANY;
    return ok;
}

int DxfIndexBlocks(DxfFile* file)
{
    if (!file || !(file->mode & DXF_READ))
        return 0;
    long start = DxfTell(file);
    int context = file->listContext;
    GeoList* index = LstCreate();
    if (!index || !DxfSeekBlocks(file)) {
        LstDestroy(index);
        file->listContext = context;
        return Restore(file, start);
    }
    char value[DXF_TEXT_SIZE];
    while (DxfFindGroup(file, 0, nullptr, nullptr) && DxfReadString(file, value, sizeof value)) {
        if (strcmp(value, "ENDSEC") == 0 || strcmp(value, "SECTION") == 0)
            break;
        if (strcmp(value, "BLOCK") != 0)
            continue;
        DxfBlockRef* ref = (DxfBlockRef*)MemAlloc(sizeof(DxfBlockRef));
        if (!ref || !LstAppend(index, ref)) {
            MemFree(ref);
            DxfFail(file);
            break;
        }
        memset(ref, 0, sizeof *ref);
        ref->pos = DxfTell(file);
        if (DxfFindGroup(file, 2, nullptr, nullptr))
            DxfReadString(file, ref->name, sizeof ref->name);
    }
    LstDestroyWith(file->blocks, MemFreeBlock);
    file->blocks = index;
    file->blockGraphDone = 0;
    file->listContext = context;
    DxfSeekPos(file, start);
    return !DxfFailed(file);
}

DxfBlockRef* DxfFindBlockRef(DxfFile* file, const char* name)
{
    if (!file || !name || !(file->mode & DXF_READ))
        return nullptr;
    if (!file->blocks && !DxfIndexBlocks(file))
        return nullptr;
    for (GeoListNode* n = LstHead(file->blocks); n; n = LstTail(n)) {
        DxfBlockRef* ref = (DxfBlockRef*)LstData(n);
        if (strcmp(ref->name, name) == 0) {
            // Drawings insert the same few blocks over and over; the first of equal names
            // stays the one found.
            LstMoveToFront(file->blocks, n);
            return ref;
        }
    }
    return nullptr;
}

int DxfSeekBlock(DxfFile* file, const char* name)
{
    if (!name)
        return DxfSeekEntities(file);
    DxfBlockRef* ref = DxfFindBlockRef(file, name);
    if (!ref || !DxfSeekPos(file, ref->pos))
        return 0;
    file->listContext = DXF_LIST_BLOCK;
    return 1;
}
