#include "model/ent_stock.h"

#include "model/viewport.h"
#include "platform/dc.h"

IMPLEMENT_DYNAMIC(CDBStock, CDBItem)

CDBStock::CDBStock(double x, double y, double w, double h)
{
    SetRect(x, y, w, h);
}

void CDBStock::SetRect(double x, double y, double w, double h)
{
    const double x2 = x + w, y2 = y + h;
    m_box = GeoBox{x < x2 ? x : x2, y < y2 ? y : y2, x < x2 ? x2 : x, y < y2 ? y2 : y};
}

void CDBStock::Draw(CViewport* vp, int mode)
{
    if (!vp)
        return;
    if (mode == VP_ERASE) {
        InvalidateExtents(vp);
        return;
    }
    CDC* dc = vp->BeginDraw();
    if (!dc)
        return;
    CPen pen(PS_SOLID, 0, m_outline);
    CPen* old = dc->SelectObject(&pen);
    vp->DrawBox(m_box);
    dc->SelectObject(old);
    vp->EndDraw();
}
