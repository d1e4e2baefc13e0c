// Writing an ASCII DXF file in the order the format asks for. The section state lives in the
// file, so callers may skip sections: whatever is missing is completed, empty, when needed.
#pragma once

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"

struct GeoCurve;

// The common properties applied to every entity written through them.
struct DxfEntityAttrs {
    char layer[DXF_NAME_SIZE];
    char handle[DXF_NAME_SIZE];
    int linetypeByLayer;
    char linetype[DXF_NAME_SIZE];
    double elevation;
    double thickness;
    int colorByLayer;
    int color;
    double extrusion[3];
};

// No linetype (null or empty) means by layer, a negative colour means by layer.
DxfEntityAttrs DxfNewEntityAttrs(const char* layer, const char* linetype, int color, double elevation,
                                 const double* extrusion);

int DxfBeginHeader(DxfFile* file);
int DxfEndHeader(DxfFile* file);
int DxfBeginTables(DxfFile* file);
int DxfEndTables(DxfFile* file);
int DxfBeginBlocks(DxfFile* file);
int DxfEndBlocks(DxfFile* file);
int DxfBeginEntities(DxfFile* file);
int DxfEndEntities(DxfFile* file);
// Writes every section still missing and the final EOF (DxfClose calls it).
int DxfCompleteFile(DxfFile* file);

int DxfBeginTable(DxfFile* file, int tableType, int entryCount);
int DxfWriteTableEntry(DxfFile* file, const DxfTableEntry* entry);
int DxfEndTable(DxfFile* file);
DxfTableEntry* DxfNewLayerEntry(const char* name, int color, int flags, const char* linetype);

int DxfBeginBlock(DxfFile* file, const char* name, const char* layer, int flags, const double* basePoint);
int DxfEndBlock(DxfFile* file);
int DxfIsBlockDefined(DxfFile* file, const char* name);

int DxfWriteHeaderVar(DxfFile* file, const char* name, const void* value);

int DxfWriteEntity(DxfFile* file, const DxfEntity* entity);
int DxfWriteVertices(DxfFile* file, const DxfEntity* polyline);
int DxfWriteAttributes(DxfFile* file, const DxfEntity* insert);
int DxfWriteSeqend(DxfFile* file);
void DxfApplyAttrs(DxfEntity* entity, const DxfEntityAttrs* attrs);
void DxfSetEntityZ(DxfEntity* entity, double z);
double DxfGetEntityZ(const DxfEntity* entity);
DxfEntity* DxfNewPoint(double x, double y);
int DxfWritePoint(DxfFile* file, double x, double y, const DxfEntityAttrs* attrs);
int DxfWriteCurve(DxfFile* file, const GeoCurve* curve, const DxfEntityAttrs* attrs);
