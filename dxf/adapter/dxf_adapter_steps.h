// The inner steps of the drawing-file adapter, shared by its reading and writing halves.
#pragma once

#include <string>

#include "dxf/dxf_file.h"

class CDatabase;
class CDBEntity;
class CDBItem;
class CLayer;
class CText;
struct DxfEntity;
struct GeoList;

// Reading.
// Adds a layer for every LAYER table entry (a name that exists is not added twice); the file
// position is kept. 0 when the table is malformed.
int DxfReadLayers(DxfFile* file, CDatabase* db);
// Makes the layer named by "$CLAYER" current when the database has it.
void DxfApplyCurrentLayer(DxfFile* file, CDatabase* db);
// The database layer of the entity's name, made and added when there is none; null only when
// memory ran out.
CLayer* DxfLayerFor(const DxfEntity* entity, CDatabase* db);
// Converts entity records of the section or block being read until its end; 0 at the first
// refusal or read error.
int DxfReadEntities(DxfFile* file, CDatabase* db);
// Converts one record into database entities and frees it; *created (may be null) receives the
// entity made, null when the record makes none.
int DxfConvertEntity(DxfFile* file, DxfEntity* entity, CDatabase* db, CDBEntity** created);
// The entities of an INSERT's block, converted in turn; the made ones are appended to members.
int DxfConvertBlock(DxfFile* file, const DxfEntity* insert, CDatabase* db, GeoList* members);
// Every record other than an INSERT.
int DxfEntityCallback(DxfEntity* entity, CDatabase* db, CDBEntity** created);
// Tells the user, once for the file, that it expands too far, or, when it was read, which
// entities it holds that were not read and how many texts lost characters.
void DxfTellReadNotes(const DxfFile* file, const char* path, int read);

// Writing.
// The layer name as the files carry it (cut to the library's name width).
std::string DxfLayerName(const CLayer* layer);
// The DXF colour of a layer entry: negative when off.
int DxfLayerColor(const CLayer* layer);
// A real as "%.6lf" does in "C" conventions, on a line of its own.
int DxfWriteFixedLine(DxfFile* file, double value);
// Lines written directly, outside the library's records, first settle what the library owes.
int DxfBeginRawEntity(DxfFile* file, const char* name);
int DxfWriteCurrentLayer(DxfFile* file, const CDatabase* db);
int DxtWriteGridUnit(DxfFile* file, double spacing);
int DxtWriteDescription(DxfFile* file, const char* description);
int DxfWriteLayerTable(DxfFile* file, const CDatabase* db);
// The style a text names in group 7: its font as "name\t[word]".
std::string DxfTextStyleName(const CText* text);
// A STYLE entry for every style the texts to be written name; no table when they name none.
int DxfWriteStyleTable(DxfFile* file, const CDatabase* db);
int DxfWriteBlocks(DxfFile* file, CDatabase* db);
int DxfWriteGroupBlock(DxfFile* file, CDBItem* group);
int DxfWriteEntityList(DxfFile* file, const GeoList* items);
int DxfWriteDbEntity(DxfFile* file, CDBItem* item);

// Writes through write into the temporary file of a safe save of path (see CSafeSave), which
// replaces path only when every write, the close and the sync succeeded.
int DxfSaveReplacing(const char* path, int (*write)(DxfFile* file, void* context), void* context);
