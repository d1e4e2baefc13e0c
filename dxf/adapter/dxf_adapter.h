// The only meeting point of the drawing database and the DXF library: drawings read from and
// written to DXF files, DXT templates with their description and grid spacing, and the map
// between DXF colour numbers and palette indices. No DXF record leaves these functions.
#pragma once

#include <string>

class CDatabase;

// 1 when the whole file was read; 0 when it cannot be opened, has no ENTITIES section, is
// malformed or an entity is refused. What was read before a failure stays in the database.
int DxfReadDrawing(CDatabase* db, const char* path);
// 1 when the file was written. The drawing goes to a temporary file beside path, which replaces
// path only when every write succeeded; otherwise a message names the path, the old file stays
// as it was and the result is 0.
int DxfWriteDrawing(CDatabase* db, const char* path);
// As DxfWriteDrawing, with the description and the grid spacing in the header.
int DxtWriteTemplate(CDatabase* db, const char* path, const char* description, double gridSpacing);

// 1 when the file holds a "$TMPLDESC" comment; its description (at most 255 characters) goes
// to description.
int DxtReadDescription(const char* path, std::string& description);
// 1 when the file holds "$GRIDUNIT" with an X above the zero tolerance, which goes to *spacing;
// 0 otherwise, *spacing untouched.
int DxtReadGridUnit(const char* path, double* spacing);

// The palette index of a DXF colour number (its absolute value modulo 16).
int DxfColorToPalette(int dxfColor);
// The first DXF number 0 to 15 that maps to the palette index (0 when none).
int PaletteToDxfColor(int paletteIndex);
