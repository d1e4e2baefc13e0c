// Copy and paste through the private clipboard block "DVMCLIP": a 28-byte header and one
// record per top-level entity, written by the entities themselves and read back by one
// reader that knows every kind.
#pragma once

#include <cstddef>
#include <vector>

// The name under which the block is registered as a clipboard format.
constexpr char kClipboardFormatName[] = "DVMCLIP";

class CDatabase;
class CDBEntity;
class CLayer;
struct ClipRecord;
struct GeoList;

// The block of the entities of list. Empty, after the message, when it cannot be made.
std::vector<unsigned char> DbWriteClipboard(const CDatabase* db, const GeoList* entities);
// The entity of one parsed record (members included) and its layer, found in db by name
// or created there with the record's colour; 0 when the record gives no entity.
int DbReadClipboardRecord(const ClipRecord& record, CDatabase* db, CDBEntity** entity, CLayer** layer);
// Adds every record of the block to db with new ids. 0, with db unchanged, when the block
// is malformed (see ClipParseBlock).
int DbReadClipboard(const unsigned char* data, size_t size, CDatabase* db);
