#include "dxf/adapter/dxf_adapter.h"

#include <cstdlib>

namespace {

// Palette index by DXF colour number modulo 16.
const int kPaletteOf[16] = {7, 12, 14, 10, 11, 9, 13, 0, 8, 1, 2, 3, 4, 5, 6, 15};

}  // namespace

int DxfColorToPalette(int dxfColor)
{
    // |INT_MIN| does not exist; its remainder is that of INT_MIN + 16.
    int n = dxfColor < -16 ? dxfColor + 16 : dxfColor;
    return kPaletteOf[std::abs(n) % 16];
}

int PaletteToDxfColor(int paletteIndex)
{
    for (int i = 0; i < 16; i++)
        if (kPaletteOf[i] == paletteIndex)
            return i;
    return 0;
}
