#include "model/palette.h"

#include "platform/gdi.h"

#include <memory>

namespace {
const COLORREF kPalette[PALETTE_SIZE] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
    RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
};

struct PenTables {
    std::unique_ptr<CPen> solid[PALETTE_SIZE];
    std::unique_ptr<CPen> dotted[PALETTE_SIZE];
    int references = 0;
    bool made = false;

    void Clear()
    {
        for (int i = 0; i < PALETTE_SIZE; ++i) {
            solid[i].reset();
            dotted[i].reset();
        }
        made = false;
    }
    bool Make()
    {
        for (int i = 0; i < PALETTE_SIZE; ++i) {
            solid[i] = std::make_unique<CPen>();
            dotted[i] = std::make_unique<CPen>();
            if (!solid[i]->CreatePen(PS_SOLID, 0, kPalette[i]) || !dotted[i]->CreatePen(PS_DOT, 0, kPalette[i])) {
                Clear();
                return false;
            }
        }
        made = true;
        return true;
    }
};

PenTables& Tables()
{
    static PenTables tables;
    return tables;
}

bool InPalette(int index)
{
    return index >= 0 && index < PALETTE_SIZE;
}
}  // namespace

COLORREF PaletteColor(int index)
{
    return InPalette(index) ? kPalette[index] : kPalette[PALETTE_BLACK];
}

CPen* SolidPen(int index)
{
    return InPalette(index) ? Tables().solid[index].get() : nullptr;
}

CPen* DottedPen(int index)
{
    return InPalette(index) ? Tables().dotted[index].get() : nullptr;
}

int CreatePenTables()
{
    PenTables& t = Tables();
    ++t.references;
    if (!t.made)
        t.Make();
    return t.made ? 1 : 0;
}

void DeletePenTables()
{
    PenTables& t = Tables();
    if (t.references > 0 && --t.references == 0)
        t.Clear();
}
