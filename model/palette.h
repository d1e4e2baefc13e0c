// The drawing palette of 16 fixed colours and the shared pens of every viewport: one solid
// and one dotted cosmetic pen per colour, made when the first viewport is created and
// deleted with the last one.
#pragma once

#include "platform/windef.h"

class CPen;

constexpr int PALETTE_SIZE = 16;
constexpr int PALETTE_WHITE = 15;
constexpr int PALETTE_BLACK = 0;
constexpr int PALETTE_RED = 12;

// The colour of a palette index; an index outside 0..15 gives black.
COLORREF PaletteColor(int index);
// The shared pens (null while no viewport holds the tables or for an index outside 0..15).
CPen* SolidPen(int index);
CPen* DottedPen(int index);
// One reference more; the first makes all 32 pens (none kept when one fails). 1 when the
// tables hold pens afterwards.
int CreatePenTables();
// One reference less; the last deletes every pen.
void DeletePenTables();
