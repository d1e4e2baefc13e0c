// Entity and table-entry records: allocation with a small pool, reading one at a time with
// their sub-entities, and typed access to their fields.
#pragma once

#include "dxf/dxf_types.h"

struct DxfFile;
struct GeoList;

struct DxfEntity {
    int type;             // DxfEntityType
    int linetypeByLayer;  // 1 when the entity carries no group 6
    int colorByLayer;     // 1 when the entity carries no group 62
    int reserved;
    // the body, laid out by the type's descriptor, follows
};

struct DxfTableEntry {
    int type;  // DxfTableType
    int reserved;
    // the body follows
};

inline void* DxfEntityBody(DxfEntity* e) { return e + 1; }
inline const void* DxfEntityBody(const DxfEntity* e) { return e + 1; }
inline void* DxfTableEntryBody(DxfTableEntry* t) { return t + 1; }
inline const void* DxfTableEntryBody(const DxfTableEntry* t) { return t + 1; }

// Results of reading one entity's header or the entity itself.
enum DxfReadStatus {
    DXF_READ_OK = 1,
    DXF_READ_SKIPPED = 0,  // a name without a type: its groups are passed over
    DXF_READ_END = -1,     // the group 0 that closes the list
    DXF_READ_ERROR = -2,   // malformed or cut-off input; the file is marked failed
};

DxfEntity* DxfNewEntity(int type);
void DxfFreeEntity(DxfEntity* entity);
void DxfDestroyEntity(DxfEntity* entity);
void DxfFlushEntityPool(void);
// Release function for lists of entity records.
void DxfFreeEntityItem(void* entity);

// The next entity of the current section or block, or null at its end or on a read error
// (DxfFailed tells which).
DxfEntity* DxfReadEntity(DxfFile* file);
// Counts one passed-over entity of the kind name with the file's unread weight.
void DxfNoteUnread(DxfFile* file, const char* name);
// All entities passed over so far.
double DxfUnreadTotal(const DxfFile* file);
// 1 the list ends here, 0 it does not, -1 a list end that does not belong here.
int DxfIsListEnd(const char* name, int context);
int DxfReadEntityHeader(DxfFile* file, int context, int* type);
int DxfReadEntityBody(DxfFile* file, int type, DxfEntity** entity);
int DxfReadEntityRaw(DxfFile* file, int context, int only, DxfEntity** entity);
int DxfReadVertices(DxfFile* file, DxfEntity* polyline);
// The groups of an LWPOLYLINE (its group 0 read) as a POLYLINE with its vertices.
int DxfReadLightPolyline(DxfFile* file, DxfEntity** entity);
int DxfReadAttributes(DxfFile* file, DxfEntity* insert);
// The VERTEX list of a POLYLINE or the ATTRIB list of an INSERT (may be null).
GeoList* DxfSubEntities(const DxfEntity* entity);
int DxfSetSubEntities(DxfEntity* entity, GeoList* list);

// Field access by code (n-th field with the code, from 0).
double DxfEntityReal(const DxfEntity* e, int code, int n = 0, double fallback = 0);
int DxfEntityInt(const DxfEntity* e, int code, int n = 0, int fallback = 0);
const char* DxfEntityString(const DxfEntity* e, int code, int n = 0);
int DxfEntitySetReal(DxfEntity* e, int code, int n, double value);
int DxfEntitySetInt(DxfEntity* e, int code, int n, int value);
int DxfEntitySetString(DxfEntity* e, int code, int n, const char* value);

DxfTableEntry* DxfNewTableEntry(int type);
// The next entry of the current table, or null at its end (ENDTAB) or on a read error.
DxfTableEntry* DxfReadTableEntry(DxfFile* file);
void DxfFreeTableEntry(DxfTableEntry* entry);
