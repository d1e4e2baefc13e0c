#include "editor/ent_box.h"

#include "editor/rubber_band.h"
#include "model/viewport.h"
#include "platform/dc.h"

namespace {
// The half size of the point marker, which the entity's own box does not include.
constexpr int kPointMarkerHalfSize = 5;
}  // namespace

CEntBox::CEntBox()
{
    SetFlags(DB_FLAG_DISPLAY_ONLY, 1);
    SetColor(0);
}

bool CEntBox::Outline(CViewport* vp, RECT& r) const
{
    const GeoBox* box = m_entity ? m_entity->GetExtentsBox() : nullptr;
    if (!box)
        return false;
    vp->WorldRectToDevice(*box, r);
    const int grow = 1 + (m_entity->GetType() == DB_ITEM_POINT ? kPointMarkerHalfSize : 0);
    r = RECT{r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
    return true;
}

void CEntBox::Draw(CViewport* vp, int mode)
{
    RECT r;
    if (!vp || vp->IsPrinting() || !Outline(vp, r))
        return;
    if (mode == VP_ERASE) {
        // One pixel more on every side than the outline, whose right and bottom edges
        // lie on r.right and r.bottom.
        vp->InvalidateDevice(RECT{r.left - 1, r.top - 1, r.right + 2, r.bottom + 2});
        return;
    }
    if (!m_entity->IsVisible())
        return;
    CDC* dc = vp->BeginDraw();
    if (!dc)
        return;
    // The bands' XOR colour: the entity's own colour may be black, which XOR leaves unseen.
    const int color = vp->SetPenColor(g_xorPenColor);
    const int dotted = vp->SetDottedPen(0);
    const int rop = dc->GetROP2();
    vp->SetXorMode(1, rop);
    vp->DrawRectDevice(r.left, r.top, r.right, r.bottom);
    vp->SetXorMode(0, rop);
    vp->SetDottedPen(dotted);
    vp->SetPenColor(color);
    vp->EndDraw();
}
