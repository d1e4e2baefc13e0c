// The writer's section order: HEADER, TABLES (with tables), BLOCKS (with blocks), ENTITIES, EOF.
#include <cstring>
#include <strings.h>

#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

namespace {

constexpr int kAfterHeader = DXF_TABLES_BEGUN | DXF_BLOCKS_BEGUN | DXF_ENTITIES_BEGUN | DXF_TABLES_ENDED |
                             DXF_BLOCKS_ENDED | DXF_ENTITIES_ENDED;
constexpr int kAfterTables = DXF_BLOCKS_BEGUN | DXF_ENTITIES_BEGUN | DXF_BLOCKS_ENDED | DXF_ENTITIES_ENDED;

int Writing(const DxfFile* f) { return f && (f->mode & DXF_WRITE); }
int Has(const DxfFile* f, int bits) { return (f->state & bits) != 0; }

int Section(DxfFile* f, const char* name, int bit)
{
    if (!DxfWriteString(f, 0, "SECTION") || !DxfWriteString(f, 2, name))
        return 0;
    f->state |= bit;
    return 1;
}

int EndSection(DxfFile* f, int bit)
{
    if (!DxfWriteString(f, 0, "ENDSEC"))
        return 0;
    f->state |= bit;
    return 1;
}

int PayOwedSeqend(DxfFile* f) { return !Has(f, DXF_SEQEND_OWED) || DxfWriteSeqend(f); }

// TABLES may still begin, or has begun and not ended, with nothing after it begun.
int TablesOpenable(const DxfFile* f) { return !Has(f, kAfterTables | DXF_TABLES_ENDED); }

int EnsureTables(DxfFile* f) { return Has(f, DXF_TABLES_BEGUN) || DxfBeginTables(f); }

int BlocksOpenable(const DxfFile* f) { return !Has(f, DXF_BLOCKS_ENDED | DXF_ENTITIES_BEGUN | DXF_ENTITIES_ENDED); }

int CloseOpenBlock(DxfFile* f) { return !Has(f, DXF_BLOCK_OPEN) || DxfEndBlock(f); }

}  // namespace

int DxfBeginHeader(DxfFile* file)
{
    if (!Writing(file) || Has(file, 0xFF))
        return 0;
    return Section(file, "HEADER", DXF_HEADER_BEGUN);
}

int DxfEndHeader(DxfFile* file)
{
    if (!Writing(file) || !Has(file, DXF_HEADER_BEGUN) || Has(file, DXF_HEADER_ENDED | kAfterHeader))
        return 0;
    return EndSection(file, DXF_HEADER_ENDED);
}

int DxfBeginTables(DxfFile* file)
{
    if (!Writing(file) || Has(file, kAfterHeader))
        return 0;
    if (!Has(file, DXF_HEADER_BEGUN) && !DxfBeginHeader(file))
        return 0;
    if (!Has(file, DXF_HEADER_ENDED) && !DxfEndHeader(file))
        return 0;
    return Section(file, "TABLES", DXF_TABLES_BEGUN);
}

int DxfBeginTable(DxfFile* file, int tableType, int entryCount)
{
    const char* name = DxfTableName(tableType);
    if (!Writing(file) || !name || !TablesOpenable(file) || !EnsureTables(file))
        return 0;
    if (Has(file, DXF_TABLE_OPEN) && !DxfEndTable(file))
        return 0;
    if (!DxfWriteString(file, 0, "TABLE") || !DxfWriteString(file, 2, name))
        return 0;
    if (entryCount >= 0 && !DxfWriteInt(file, 70, entryCount))
        return 0;
    file->state |= DXF_TABLE_OPEN;
    return 1;
}

int DxfWriteTableEntry(DxfFile* file, const DxfTableEntry* entry)
{
    if (!Writing(file) || !entry || !DxfTableDescriptor(entry->type) || !TablesOpenable(file) || !EnsureTables(file))
        return 0;
    return DxfWriteString(file, 0, DxfTableName(entry->type)) &&
           DxfWriteRecord(file, DxfTableEntryBody(entry), DxfTableDescriptor(entry->type), 1, 1);
}

int DxfEndTable(DxfFile* file)
{
    if (!Writing(file) || !Has(file, DXF_TABLES_BEGUN) || Has(file, DXF_TABLES_ENDED | kAfterTables) ||
        !Has(file, DXF_TABLE_OPEN))
        return 0;
    if (!DxfWriteString(file, 0, "ENDTAB"))
        return 0;
    file->state &= ~DXF_TABLE_OPEN;
    return 1;
}

int DxfEndTables(DxfFile* file)
{
    if (!Writing(file) || !Has(file, DXF_TABLES_BEGUN) || Has(file, DXF_TABLES_ENDED | kAfterTables))
        return 0;
    if (Has(file, DXF_TABLE_OPEN) && !DxfEndTable(file))
        return 0;
    return EndSection(file, DXF_TABLES_ENDED);
}

DxfTableEntry* DxfNewLayerEntry(const char* name, int color, int flags, const char* linetype)
{
    DxfTableEntry* t = DxfNewTableEntry(DXF_TABLE_LAYER);
    if (!t)
        return nullptr;
    DxfDescriptor d = DxfTableDescriptor(DXF_TABLE_LAYER);
    int flag = flags ? 1 : 0;
    DxfSetField(DxfTableEntryBody(t), d, 2, 0, name ? name : "");
    DxfSetField(DxfTableEntryBody(t), d, 70, 0, &flag);
    DxfSetField(DxfTableEntryBody(t), d, 62, 0, &color);
    DxfSetField(DxfTableEntryBody(t), d, 6, 0, linetype ? linetype : "");
    return t;
}

int DxfBeginBlocks(DxfFile* file)
{
    if (!Writing(file) || !BlocksOpenable(file) || Has(file, DXF_BLOCKS_BEGUN))
        return 0;
    if (!Has(file, DXF_TABLES_BEGUN) && !DxfBeginTables(file))
        return 0;
    if (!Has(file, DXF_TABLES_ENDED) && !DxfEndTables(file))
        return 0;
    return Section(file, "BLOCKS", DXF_BLOCKS_BEGUN);
}

int DxfBeginBlock(DxfFile* file, const char* name, const char* layer, int flags, const double* basePoint)
{
    if (!Writing(file) || !name || !BlocksOpenable(file))
        return 0;
    if (!Has(file, DXF_BLOCKS_BEGUN) && !DxfBeginBlocks(file))
        return 0;
    if (!CloseOpenBlock(file))
        return 0;
    size_t len = strnlen(name, DXF_NAME_SIZE - 1);
    char* copy = (char*)MemAlloc(len + 1);
    if (!file->blocks)
        file->blocks = LstCreate();
    if (!copy || !file->blocks || !LstAppend(file->blocks, copy)) {
        MemFree(copy);
        return 0;
    }
    memcpy(copy, name, len);
    copy[len] = 0;
    const double origin[3] = {0, 0, 0};
    const double* b = basePoint ? basePoint : origin;
    if (!DxfWriteString(file, 0, "BLOCK") || !DxfWriteString(file, 8, layer && *layer ? layer : "0") ||
        !DxfWriteString(file, 2, copy) || !DxfWriteInt(file, 70, flags) || !DxfWriteReal(file, 10, b[0]) ||
        !DxfWriteReal(file, 20, b[1]) || !DxfWriteReal(file, 30, b[2]))
        return 0;
    file->state |= DXF_BLOCK_OPEN;
    return 1;
}

int DxfEndBlock(DxfFile* file)
{
    if (!Writing(file) || !Has(file, DXF_BLOCKS_BEGUN) || Has(file, DXF_BLOCKS_ENDED | DXF_ENTITIES_BEGUN))
        return 0;
    if (!PayOwedSeqend(file) || !DxfWriteString(file, 0, "ENDBLK"))
        return 0;
    file->state &= ~DXF_BLOCK_OPEN;
    return 1;
}

int DxfEndBlocks(DxfFile* file)
{
    if (!Writing(file) || !Has(file, DXF_BLOCKS_BEGUN) || Has(file, DXF_BLOCKS_ENDED | DXF_ENTITIES_BEGUN))
        return 0;
    return CloseOpenBlock(file) && EndSection(file, DXF_BLOCKS_ENDED);
}

int DxfIsBlockDefined(DxfFile* file, const char* name)
{
    if (!Writing(file) || !name)
        return 0;
    for (GeoListNode* n = LstHead(file->blocks); n; n = LstTail(n))
        if (strcmp((const char*)LstData(n), name) == 0)
            return 1;
    return 0;
}

int DxfBeginEntities(DxfFile* file)
{
    if (!Writing(file) || Has(file, DXF_ENTITIES_BEGUN | DXF_ENTITIES_ENDED))
        return 0;
    if (!Has(file, DXF_BLOCKS_BEGUN) && !DxfBeginBlocks(file))
        return 0;
    if (!Has(file, DXF_BLOCKS_ENDED) && !DxfEndBlocks(file))
        return 0;
    return Section(file, "ENTITIES", DXF_ENTITIES_BEGUN);
}

int DxfEndEntities(DxfFile* file)
{
    if (!Writing(file) || !Has(file, DXF_ENTITIES_BEGUN) || Has(file, DXF_ENTITIES_ENDED))
        return 0;
    return PayOwedSeqend(file) && EndSection(file, DXF_ENTITIES_ENDED);
}

int DxfCompleteFile(DxfFile* file)
{
    if (!Writing(file))
        return 0;
    int ok = 1;
    if (!Has(file, 0xFF))
        ok = DxfBeginHeader(file);
    if (ok && Has(file, DXF_HEADER_BEGUN) && !Has(file, DXF_HEADER_ENDED | kAfterHeader))
        ok = DxfEndHeader(file);
    if (ok && !Has(file, DXF_ENTITIES_BEGUN))
        ok = DxfBeginEntities(file);
    if (ok && !Has(file, DXF_ENTITIES_ENDED))
        ok = DxfEndEntities(file);
    return ok && DxfWriteString(file, 0, "EOF");
}

int DxfWriteHeaderVar(DxfFile* file, const char* name, const void* value)
{
    DxfDescriptor d = DxfHeaderVarDescriptor(name);
    if (!Writing(file) || !d || !value || Has(file, DXF_HEADER_ENDED | kAfterHeader))
        return 0;
    if (!Has(file, DXF_HEADER_BEGUN) && !DxfBeginHeader(file))
        return 0;
    if (strcasecmp(name, "$HANDLING") == 0 && DxfGetInt(value, d, 70, 0, 0) != 0)
        file->state |= DXF_HANDLES_ON;
    return DxfWriteString(file, 9, name) && DxfWriteRecord(file, value, d, 1, 1);
}
