#include "shell/widgets/color_list_xor.h"

#include "model/palette.h"
#include "platform/gdi.h"

void CXORColorList::SetBackground(int nColor)
{
    m_nBackground = nColor;
    Invalidate();
}

void CXORColorList::FillSwatch(CDC* pDC, const RECT& rcSwatch, int nItem)
{
    pDC->FillSolidRect(&rcSwatch, PaletteColor(m_nBackground));
    CBrush brush(PaletteColor(nItem));
    CBrush* previous = pDC->SelectObject(&brush);
    pDC->PatBlt(rcSwatch.left, rcSwatch.top, rcSwatch.right - rcSwatch.left, rcSwatch.bottom - rcSwatch.top,
                PATINVERT);
    pDC->SelectObject(previous);
}
