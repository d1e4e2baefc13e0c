// Entity and table types of the release-11 records, with their names and descriptors.
#pragma once

#include "dxf/dxf_record.h"

enum DxfEntityType {
    DXF_POINT = 1,
    DXF_VERTEX = 2,
    DXF_LINE = 4,
    DXF_CIRCLE = 8,
    DXF_ARC = 16,
    DXF_TRACE = 32,
    DXF_SOLID = 64,
    DXF_POLYLINE = 128,
    DXF_3DLINE = 256,
    DXF_3DFACE = 512,
    DXF_TEXT = 1024,
    DXF_SHAPE = 2048,
    DXF_INSERT = 4096,
    DXF_ATTDEF = 8192,
    DXF_ATTRIB = 16384,
    DXF_DIMENSION = 32768,
    DXF_VIEWPORT = 65536,
    DXF_LWPOLYLINE = 131072,  // read as the POLYLINE it is; no record of its own
};

enum DxfTableType {
    DXF_TABLE_LTYPE = 1,
    DXF_TABLE_LAYER = 2,
    DXF_TABLE_STYLE = 3,
    DXF_TABLE_VIEW = 4,
    DXF_TABLE_UCS = 5,
    DXF_TABLE_VPORT = 6,
    DXF_TABLE_DIMSTYLE = 7,
    DXF_TABLE_APPID = 8,
};

// 0 for a name without a type (among them "SEQEND").
int DxfEntityTypeFromName(const char* name);
const char* DxfEntityTypeName(int type);
DxfDescriptor DxfEntityDescriptor(int type);

int DxfTableTypeFromName(const char* name);
const char* DxfTableName(int type);
// Only the LAYER table has a descriptor.
DxfDescriptor DxfTableDescriptor(int type);
