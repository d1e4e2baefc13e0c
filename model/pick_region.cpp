#include "model/pick_region.h"

#include "kernel/geo_curve.h"
#include "model/viewport.h"

CPickRegion::CPickRegion(CViewport* vp, const CPt2& c1, const CPt2& c2)
{
    Init(vp);
    SetCorners(c1, c2);
}

CPickRegion::CPickRegion(CViewport* vp, const CPt2& p, int n)
{
    Init(vp);
    SetAroundPoint(p, n);
}

CPickRegion::~CPickRegion()
{
    CrvFree(polygon);
}

void CPickRegion::Init(CViewport* vp)
{
    CrvFree(polygon);
    polygon = nullptr;
    insideOnly = 0;
    redraw = 0;
    includeGroupMembers = 0;
    viewport = vp;
    select = 1;
}

void CPickRegion::SetCorners(const CPt2& c1, const CPt2& c2)
{
    CrvFree(polygon);
    const GeoPt2 corners[3] = {{c2.x, c1.y}, {c2.x, c2.y}, {c1.x, c2.y}};
    polygon = CrvStartPline(&c1);
    bool made = polygon != nullptr;
    for (const GeoPt2& corner : corners)
        made = made && CrvPlineAddPoint(polygon, &corner);
    if (!made || !CrvPlineClose(polygon)) {
        CrvFree(polygon);
        polygon = nullptr;
    }
}

void CPickRegion::SetAroundPoint(const CPt2& p, int n)
{
    if (!viewport)
        return;
    POINT d;
    viewport->WorldToDevice(p, d);
    CPt2 c1, c2;
    viewport->DeviceToWorld(d.x - n, d.y - n, c1);
    viewport->DeviceToWorld(d.x + n, d.y + n, c2);
    SetCorners(c1, c2);
}
