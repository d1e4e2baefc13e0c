// Expanding an INSERT into world-coordinate copies of its block's entities: scale, rotation,
// the column and row array and the extrusion direction (the format's arbitrary-axis rule).
#pragma once

#include "dxf/dxf_entity.h"
#include "dxf/dxf_place.h"

struct DxfFile;
struct GeoList;

// What an INSERT does to a block point: the cell in column i and row j is cell0 moved by i
// column steps and j row steps, which run along the INSERT's own rotated axes.
struct DxfInsertFrame {
    int columns, rows;
    DxfMatrix cell0;
    double columnStep[3], rowStep[3];  // world offsets
};

// Limits that keep crafted files from exhausting the machine.
constexpr int DXF_MAX_BLOCK_DEPTH = 32;          // blocks inside blocks
// Entity copies that the INSERTs of one file may yield, nesting included: what opens in a
// fraction of a second and some twenty megabytes, and in seconds under the fuzzers'
// sanitizers.
constexpr double DXF_MAX_COPIES = 1e5;

GeoList* DxfExpandInsert(DxfFile* file, const DxfEntity* insert);
int DxfReadBlockBase(DxfFile* file, double out[3]);
// Entities one insertion of the named block yields (nested blocks counted out), or -1 when the
// block is missing, part of a cycle, nested too deep or too large.
double DxfBlockCopies(DxfFile* file, const char* name);

// The INSERT's placement: the block's base point to the insertion point, scaled and turned, in
// the object coordinate system of its extrusion.
void DxfInsertFrameOf(const DxfEntity* insert, const double base[3], DxfInsertFrame* frame);
void DxfInsertCell(const DxfInsertFrame* frame, int column, int row, DxfMatrix* out);
DxfEntity* DxfTransformEntity(const DxfInsertFrame* frame, int column, int row, const DxfEntity* entity);
// Appends the copies of one block entity for every array cell; 0 when a copy cannot be made.
int DxfTransformInsertArray(const DxfInsertFrame* frame, const DxfEntity* entity, GeoList* out);
// Gives copy (the values of insert) the insertion parameters under which its block lands where
// placement after insert's own would put it. Exact unless the placement shears the insert's
// axes, which no insertion can express.
void DxfPlaceInsert(const DxfMatrix* placement, const DxfEntity* insert, DxfEntity* copy);
