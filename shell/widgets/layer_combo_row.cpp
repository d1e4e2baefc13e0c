#include "shell/widgets/layer_combo_row.h"

#include "model/layer.h"
#include "model/palette.h"
#include "platform/gdi.h"
#include "platform/owner_draw_item.h"

#include <cstring>

void DrawLayerRow(CDC* pDC, const RECT& rcItem, const CLayer& layer)
{
    pDC->FillSolidRect(&rcItem, RGB(255, 255, 255));
    const RECT rc = {rcItem.left + 1, rcItem.top + 1, rcItem.right - 1, rcItem.bottom - 1};
    const int textLeft = rc.left + 20;
    const RECT rcText = {textLeft, rc.top, rc.right, rc.bottom};
    const COLORREF oldText = pDC->SetTextColor(layer.IsOn() ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
    const COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
    const char* name = layer.GetName();
    pDC->ExtTextOut(textLeft, rc.top, ETO_OPAQUE | ETO_CLIPPED, &rcText, name, int(std::strlen(name)));
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
    const RECT rcSwatch = {rc.left, rc.top + 2, textLeft - 5, rc.bottom - 2};
    pDC->FillSolidRect(&rcSwatch, PaletteColor(layer.GetColor()));
    pDC->FrameRect(&rcSwatch, GetStockBrush(BLACK_BRUSH));
}

void DrawLayerItem(CDC* pDC, const RECT& rcItem, const CLayer* layer, UINT itemAction, UINT itemState)
{
    if (!layer) {
        pDC->DrawFocusRect(&rcItem);
        return;
    }
    if (!(itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    DrawLayerRow(pDC, rcItem, *layer);
    if (itemState & ODS_SELECTED)
        pDC->DrawFocusRect(&rcItem);
}
