// The material library: cutting data per material (advance per tooth and two surface
// speeds), each record in its own unit system, kept in an ini file ("material.dat").
#pragma once

enum { MATERIAL_TABLE_SIZE = 40, MATERIAL_EDITABLE_SLOTS = 39, MATERIAL_NAME_SIZE = 60 };

struct MaterialRec {
    char name[MATERIAL_NAME_SIZE];  // empty: a free or deleted slot
    double advance;                 // per tooth: inches, or millimetres when metric
    double carbideSpeed;            // feet per minute, or metres per minute when metric
    double hssSpeed;
    int metric;
    int changed;
    int section;  // the file section it was read from; -1 for a record not yet written
};

void InitMaterialRec(MaterialRec* rec);
// units 1: inch record to millimetres (advance x 25.4, speeds x 0.305); units 0 the
// inverse. A record already in those units, or other units, is left alone.
void ConvertMaterialUnits(MaterialRec* rec, int units);
// The file's unit system: 1 when "Units" begins with "MILL" in any case.
int MaterialFileUnits(const char* path);

// 0 read (count := the records filled), 1 the file does not exist.
int LoadMaterialLibrary(MaterialRec* table, int capacity, const char* path, int* count);
// Writes the changed records in the file's units under the section each came from (new
// ones into the first free section), in one atomic save. A missing file is created with
// the units newFileUnits. 1 written, 0 failed (the old file is kept).
int SaveMaterialLibrary(MaterialRec* table, int count, const char* path, int newFileUnits);
