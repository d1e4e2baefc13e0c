// Writing the private clipboard block.
#include "model/clip_block_io.h"

#include "kernel/geo_list.h"
#include "model/clip_block_parse.h"
#include "model/db_entity.h"
#include "model/le_bytes.h"
#include "platform/ui_services.h"

#include <climits>
#include <cstring>
#include <new>

std::vector<unsigned char> DbWriteClipboard(const CDatabase*, const GeoList* entities)
{
    long long total = CLIP_BLOCK_HEADER_SIZE;
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n))
        total += static_cast<const CDBEntity*>(LstData(n))->WriteClipRecord(nullptr);
    std::vector<unsigned char> block;
    // The header's size field is 32 bits.
    if (total <= INT_MAX) {
        try {
            block.assign(size_t(total), 0);
        } catch (const std::bad_alloc&) {
        }
    }
    if (block.empty()) {
        AfxMessageBox("Not enough memory to copy\nto the clipboard");
        return block;
    }
    LePutI32(block.data(), int32_t(total));
    LePutI32(block.data() + 4, CLIP_BLOCK_HEADER_SIZE);
    LePutI32(block.data() + 8, CLIP_BLOCK_MARK);
    size_t at = CLIP_BLOCK_HEADER_SIZE;
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n))
        at += size_t(static_cast<const CDBEntity*>(LstData(n))->WriteClipRecord(block.data() + at));
    return block;
}
