// Records laid out by descriptors: int arrays of group codes and markers, ending with -1002.
// One engine initialises, sizes, reads, writes and frees every record from its descriptor.
#pragma once

struct DxfFile;
struct GeoList;

typedef const int* DxfDescriptor;

enum DxfMarker {
    DXF_D_END = -1002,
    DXF_D_HIDDEN = -1003,       // pointer field without a code (vertex or attribute list)
    DXF_D_DEFAULT0 = -1006,     // 0 / empty not written
    DXF_D_DEFAULT1 = -1007,     // starts at 1, not written when 1
    DXF_D_PLAIN = -1008,        // always written
    DXF_D_LAYER0 = -1009,       // empty string written as "0"
    DXF_D_STANDARD = -1010,     // empty string written as "STANDARD"
    DXF_D_HIDDEN8 = -1011,      // 8-byte field without a code, both halves -1
    DXF_D_NOTE12 = -1012,       // no effect
    DXF_D_NOTE13 = -1013,       // no effect
    DXF_D_DEFAULTM1 = -1014,    // starts at -1, not written when -1
    DXF_D_REPEATED = -1015,     // prefix: n codes that may occur several times
    DXF_D_STRINGLIST = -1016,   // the following codes append to one string list
    DXF_D_NOTE17 = -1017,       // no effect
    DXF_D_HANDLE = -1018,       // handle written even when handles are off
};

int DxfRecordSize(DxfDescriptor descriptor);
void DxfInitRecord(void* record, DxfDescriptor descriptor);
void* DxfNewRecord(DxfDescriptor descriptor);
// Frees the string lists of a record, not the record.
void DxfFreeRecordParts(void* record, DxfDescriptor descriptor);
void DxfFreeRecord(void* record, DxfDescriptor descriptor);

// The n-th (from 0) field with the code, or null.
void* DxfFieldAddress(void* record, DxfDescriptor descriptor, int code, int n);
// Stores a value by the code's type (a double, an int or a string cut to the field's width).
int DxfSetField(void* record, DxfDescriptor descriptor, int code, int n, const void* value);
// Typed reads of a field; the fallback when the record has no such field.
double DxfGetReal(const void* record, DxfDescriptor descriptor, int code, int n, double fallback);
int DxfGetInt(const void* record, DxfDescriptor descriptor, int code, int n, int fallback);
const char* DxfGetString(const void* record, DxfDescriptor descriptor, int code, int n);

// Reads groups into the record until one ends it: returns 0 or 9 (the file stands before that
// group), 1001 (extended data follows; the file stands before it), or -1001 (end of file or
// a read error; DxfFailed tells them apart).
int DxfReadRecord(DxfFile* file, void* record, DxfDescriptor descriptor, int* linetypeSeen, int* colorSeen);
int DxfWriteRecord(DxfFile* file, const void* record, DxfDescriptor descriptor, int writeLinetype, int writeColor);
int DxfWriteField(DxfFile* file, int code, int mode, const void* field);

// Header variables.
DxfDescriptor DxfHeaderVarDescriptor(const char* name);
int DxfReadHeaderVar(DxfFile* file, const char* name, void* value);
