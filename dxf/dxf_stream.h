// Byte-level reading and writing under the group layer; used only inside the library.
#pragma once

#include "dxf/dxf_file.h"

// One text line (LF or CR LF ends it; a lone CR counts as text) into buffer, cut to
// size - 1 characters and ended with NUL; the rest of an overlong line is dropped.
// The length kept, or -1 at the end of the file.
int DxfGetLine(DxfFile* file, char* buffer, int size);
// Exactly n bytes; 0 (and nothing promised about dst) when the file ends first.
int DxfGetBytes(DxfFile* file, void* dst, int n);
// One byte, or -1 at the end of the file.
int DxfGetByte(DxfFile* file);

int DxfPutText(DxfFile* file, const char* text, int length);
