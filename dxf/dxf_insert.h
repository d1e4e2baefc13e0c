// Expanding an INSERT into world-coordinate copies of its block's entities: scale, rotation,
// the column and row array and the extrusion direction (the format's arbitrary-axis rule).
#pragma once

#include "dxf/dxf_entity.h"

struct DxfFile;
struct GeoList;

// What an INSERT does to a block point.
struct DxfInsertFrame {
    double base[3];      // the block's base point
    double at[3];        // insertion point
    double scale[3];
    double rotation;     // degrees
    int columns, rows;
    double columnSpacing, rowSpacing;
    double extrusion[3];
    int useAxes;         // the extrusion is not zero: map through the arbitrary axes
    double axisX[3], axisY[3];
};

// Limits that keep crafted files from exhausting the machine.
constexpr int DXF_MAX_BLOCK_DEPTH = 32;          // blocks inside blocks
constexpr double DXF_MAX_INSERT_COPIES = 1e6;    // entities one INSERT may yield, nesting included

GeoList* DxfExpandInsert(DxfFile* file, const DxfEntity* insert);
int DxfReadBlockBase(DxfFile* file, double out[3]);
// Entities one insertion of the named block yields (nested blocks counted out), or -1 when the
// block is missing, part of a cycle, nested too deep or too large.
double DxfBlockCopies(DxfFile* file, const char* name);

void DxfInsertFrameOf(const DxfEntity* insert, const double base[3], DxfInsertFrame* frame);
int DxfExtrusionFrame(DxfInsertFrame* frame);
void DxfArbitraryAxis(const double n[3], double x[3], double y[3]);
void DxfTransformPoint(const DxfInsertFrame* frame, int column, int row, const double p[3], double out[3]);
void DxfTransformRecord(const DxfInsertFrame* frame, int column, int row, int type, const void* source, void* target);
DxfEntity* DxfTransformEntity(const DxfInsertFrame* frame, int column, int row, const DxfEntity* entity);
GeoList* DxfTransformEntityList(const DxfInsertFrame* frame, int column, int row, const GeoList* entities);
// Appends the copies of one block entity for every array cell; 0 when a copy cannot be made.
int DxfTransformInsertArray(const DxfInsertFrame* frame, const DxfEntity* entity, GeoList* out);
