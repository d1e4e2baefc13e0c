// One layer row as the layer lists and the layer bar's drop-down draw it.
#pragma once
#include "platform/dc.h"

class CLayer;

// Fills the row white and, one pixel inside it, writes the name from 20 pixels in (black
// when the layer is on, grey text when off, opaque and clipped) and shows the layer's
// colour as a 15-pixel swatch framed black, 2 pixels inside at top and bottom.
void DrawLayerRow(CDC* pDC, const RECT& rcItem, const CLayer& layer);
// One owner-drawn layer entry: without a layer (an empty list) only the focus rectangle; a
// focus-only action nothing; otherwise the row, with the focus rectangle when selected.
void DrawLayerItem(CDC* pDC, const RECT& rcItem, const CLayer* layer, UINT itemAction, UINT itemState);
