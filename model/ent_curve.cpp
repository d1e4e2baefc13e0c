#include "model/ent_curve.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "model/db_view.h"
#include "model/ent_helpers.h"
#include "model/ent_pline.h"
#include "model/palette.h"
#include "model/vw_mapping.h"
#include "platform/dc.h"
#include "platform/resource_ids.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CCurve, CDBEntity)

CCurve::~CCurve()
{
    CrvFree(m_curve);
}

GeoCurve* CCurve::SwapCurve(GeoCurve* curve)
{
    GeoCurve* old = m_curve;
    m_curve = curve;
    return old;
}

int CCurve::GetCurveType() const
{
    return CURVE_PLAIN;
}

int CCurve::GetStartPoint(CPt2& out) const
{
    GeoPt2 p;
    if (!m_curve || !CrvStartPoint(m_curve, &p))
        return 0;
    out = p;
    return 1;
}

int CCurve::GetEndPoint(CPt2& out) const
{
    GeoPt2 p;
    if (!m_curve || !CrvEndPoint(m_curve, &p))
        return 0;
    out = p;
    return 1;
}

CDBEntity* NewCurveEntity(GeoCurve* c)
{
    if (!c)
        return nullptr;
    switch (c->type) {
    case CRV_LINE:
        return new CLine(c);
    case CRV_ARC:
        if (CrvIsClosed(c))
            return new CCircle(c);
        return new CArc(c);
    case CRV_PLINE:
        return new CPline(c);
    default:
        return nullptr;
    }
}

CDBEntity* CCurve::CreateFromKernel(GeoCurve* c) const
{
    CDBEntity* entity = NewCurveEntity(c);
    if (!entity)
        return nullptr;
    CDBEntity::Clone(entity);
    return entity;
}

void CCurve::Draw(CViewport* vp, int mode)
{
    if (!vp || !m_curve)
        return;
    const int dotted = vp->SetDottedPen(IsMarked());
    const int color = vp->GetDrawColor(GetColor(), mode);
    if (TestFlags(DB_FLAG_TOOLPATH)) {
        if (CDC* dc = vp->BeginDraw()) {
            CPen wide(PS_SOLID, 2, PaletteColor(color));
            CPen* old = dc->SelectObject(&wide);
            VwDrawCurve(vp->GetMapping(), m_curve, nullptr, nullptr);
            dc->SelectObject(old);
            vp->EndDraw();
        }
    } else {
        vp->DrawCurveInColor(m_curve, color);
    }
    CPt2 s, e;
    if (!GetGroupId() && GetStartPoint(s) && GetEndPoint(e))
        DrawEndMarkers(vp, s, e, mode);
    vp->SetDottedPen(dotted);
    if (mode == VP_ERASE)
        InvalidateExtents(vp);
}

void DrawEndMarkers(CViewport* vp, const CPt2& s, const CPt2& e, int mode)
{
    const CDBView* view = vp && vp->IsKindOf(RUNTIME_CLASS(CDBView)) ? static_cast<CDBView*>(vp) : nullptr;
    if (!view || !(view->GetDisplayFlags() & VIEW_SHOW_END_POINTS) || !vp->BeginDraw())
        return;
    const int previous = vp->SetPenColor(vp->GetDrawColor(PALETTE_RED, mode));
    DrawPointMarker(vp, s, END_MARKER_HALF, mode);
    DrawPointMarker(vp, e, END_MARKER_HALF, mode);
    vp->SetPenColor(previous);
    vp->EndDraw();
}

int CCurve::IsInRegion(const CPickRegion* region) const
{
    return CurveInRegion(m_curve, region);
}

int CCurve::HitTest(const CPt2& pick, double* dist) const
{
    if (!m_curve || !dist)
        return 0;
    double d = 0;
    if (CrvDistanceWithin(m_curve, &pick, *dist, nullptr, &d)) {
        *dist = d;
        return 1;
    }
    if (m_curve->type != CRV_ARC)
        return 0;
    CPt2 s, e;
    if (!GetStartPoint(s) || !GetEndPoint(e))
        return 0;
    const double ds = GeoDist(&pick, &s), de = GeoDist(&pick, &e);
    const double nearest = ds < de ? ds : de;
    if (nearest < *dist) {
        *dist = nearest;
        return 1;
    }
    return 0;
}

const GeoBox* CCurve::GetExtentsBox() const
{
    return m_curve ? &m_curve->box : nullptr;
}

int CCurve::SnapEndPoint(const CPt2& pick, CPt2& out) const
{
    CPt2 s, e;
    if (!GetStartPoint(s) || !GetEndPoint(e))
        return 0;
    out = GeoDist(&pick, &s) < GeoDist(&pick, &e) ? s : e;
    return 1;
}

int CCurve::SnapMidPoint(const CPt2&, CPt2& out) const
{
    return CurveMidPoint(m_curve, out);
}

int CCurve::SnapNear(const CPt2& pick, CPt2& out) const
{
    return m_curve ? CurveNearestPoint(m_curve, pick, out, pick) : 0;
}

int CCurve::SnapPerpendicular(const CPt2& pick, const CPt2& from, CPt2& out) const
{
    return m_curve ? CurveNearestPoint(m_curve, from, out, pick) : 0;
}

int CCurve::AddContextCommands(CWordArray& ids) const
{
    const WORD own[] = {WORD(ID_MODIFY_TRIM), WORD(ID_MODIFY_OFFSET)};
    WordArrayAppend(ids, own, 2);
    return CDBEntity::AddContextCommands(ids);
}

int CCurve::Move(const CPt2& delta)
{
    CrvTranslate(m_curve, &delta);
    return 1;
}

int CCurve::Scale(const CPt2& centre, double factor)
{
    CrvScale(m_curve, &centre, factor);
    return 1;
}

int CCurve::Rotate(const CPt2& centre, double angle)
{
    if (std::fabs(angle) > g_geoZeroTol)
        CrvRotate(m_curve, &centre, angle);
    return 1;
}

int CCurve::Mirror(const CPt2 line[2])
{
    // Two equal points name no line: nothing changes.
    if (GeoDist(&line[0], &line[1]) <= g_geoPointTol)
        return 0;
    CrvMirrorLine(m_curve, &line[0], &line[1]);
    return 1;
}

CDBEntity* CCurve::Clone(CDBEntity* into) const
{
    CDBEntity* clone = CDBEntity::Clone(into);
    CCurve* curve = clone && clone->IsKindOf(RUNTIME_CLASS(CCurve)) ? static_cast<CCurve*>(clone) : nullptr;
    if (curve && m_curve) {
        GeoCurve* copy = CrvCopy(m_curve);
        if (!copy) {
            if (!into)
                delete clone;
            return nullptr;
        }
        CrvFree(curve->SwapCurve(copy));
    }
    return clone;
}

CDBEntity* CCurve::CloneFresh(CCurve* fresh) const
{
    CDBEntity* clone = CCurve::Clone(fresh);
    if (!clone)
        delete fresh;
    return clone;
}

int CCurve::GetDirection(CPt2& dir) const
{
    CPt2 s, e;
    if (!GetStartPoint(s) || !GetEndPoint(e))
        return 0;
    dir = CPt2(e.x - s.x, e.y - s.y);
    return 1;
}

int CCurve::IsDuplicateOf(const CDBEntity* other) const
{
    if (!CDBEntity::IsDuplicateOf(other) || !other->IsKindOf(RUNTIME_CLASS(CCurve)))
        return 0;
    const CCurve* o = static_cast<const CCurve*>(other);
    if (o->GetCurveType() != GetCurveType())
        return 0;
    CPt2 s, e;
    if (!GetStartPoint(s) || !GetEndPoint(e))
        return 1;  // circles have no end points
    CPt2 ends[2];
    if (!o->GetStartPoint(ends[0]) || !o->GetEndPoint(ends[1]))
        return 0;
    for (const CPt2& p : ends)
        if (!GeoPtEqual(&p, &s) && !GeoPtEqual(&p, &e))
            return 0;
    return 1;
}
