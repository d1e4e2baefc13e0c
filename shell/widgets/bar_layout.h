// Where a docked bar dialog sits in its frame's layout rectangle, and the edge on which it
// draws its border towards the view. Sides: 1 left, 2 top, 3 right, 4 bottom (0 not docked).
#pragma once
#include "platform/windef.h"

enum BarDockSide { kBarNotDocked = 0, kBarLeft = 1, kBarTop = 2, kBarRight = 3, kBarBottom = 4 };

// The bar's strip of the layout rectangle (its recorded size, no larger than the rectangle)
// and what is left of the rectangle. False for an undocked side.
bool LayoutDockedBar(int side, SIZE recorded, const RECT& layout, RECT* bar, RECT* remaining);
// The one-line border on the edge facing the view, border thickness given per direction.
RECT BarBorderEdge(int side, const RECT& client, int borderWidth, int borderHeight);
