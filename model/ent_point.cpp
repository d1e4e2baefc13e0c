#include "model/ent_point.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "model/clip_block.h"
#include "model/ent_helpers.h"
#include "model/pick_region.h"
#include "model/viewport.h"
#include "platform/string_table.h"
#include "shell/settings/number_format.h"

IMPLEMENT_DYNAMIC(CDBPoint, CDBEntity)

namespace {
constexpr unsigned IDS_INFO_POINT = 2306;
constexpr int kClipPoint = 5;
}  // namespace

CDBPoint::CDBPoint(const CPt2& p) : m_point(p) {}

void CDBPoint::Draw(CViewport* vp, int mode)
{
    if (!vp)
        return;
    POINT d;
    vp->WorldToDevice(m_point, d);
    const int h = POINT_MARKER_HALF;
    if (mode == VP_ERASE) {
        vp->InvalidateDevice(RECT{d.x - h, d.y - h, d.x + h + 1, d.y + h + 1});
        return;
    }
    if (!vp->BeginDraw())
        return;
    const int dotted = vp->SetDottedPen(IsMarked());
    const int color = vp->SetPenFor(GetColor(), mode);
    vp->MoveToDevice(d.x + h, d.y);
    vp->LineToDevice(d.x - h, d.y);
    vp->MoveToDevice(d.x, d.y + h);
    vp->LineToDevice(d.x, d.y - h);
    vp->SetPenColor(color);
    vp->SetDottedPen(dotted);
    vp->EndDraw();
}

int CDBPoint::HitTest(const CPt2& pick, double* dist) const
{
    const double d = GeoDist(&pick, &m_point);
    if (!dist || !(d < *dist))
        return 0;
    *dist = d;
    return 1;
}

int CDBPoint::IsInRegion(const CPickRegion* region) const
{
    return region && region->polygon ? BoxContainsPoint(m_point, region->polygon->box) : 0;
}

const GeoBox* CDBPoint::GetExtentsBox() const
{
    m_box = GeoBox{m_point.x, m_point.y, m_point.x, m_point.y};
    return &m_box;
}

int CDBPoint::SnapPoint(const CPt2&, CPt2& out) const
{
    out = m_point;
    return 1;
}

int CDBPoint::Move(const CPt2& delta)
{
    m_point = CPt2(m_point.x + delta.x, m_point.y + delta.y);
    return 1;
}

int CDBPoint::Scale(const CPt2& centre, double factor)
{
    m_point = CPt2(centre.x + (m_point.x - centre.x) * factor, centre.y + (m_point.y - centre.y) * factor);
    return 1;
}

int CDBPoint::Rotate(const CPt2& centre, double angle)
{
    GeoPt2 turned;
    GeoRotatePt(&m_point, &centre, angle, &turned);
    m_point = turned;
    return 1;
}

int CDBPoint::Mirror(const CPt2 line[2])
{
    GeoPt2 dir, normal;
    GeoSub(&line[1], &line[0], &dir);
    if (GeoLen(&dir) <= g_geoPointTol)
        return 0;
    const GeoPt2 turned{dir.y, -dir.x};  // clockwise by 90 degrees
    GeoUnit(&turned, &normal);
    GeoPt2 mirrored;
    GeoMirrorPt(&m_point, &line[0], &normal, &mirrored);
    m_point = mirrored;
    return 1;
}

CDBEntity* CDBPoint::Clone(CDBEntity* into) const
{
    if (!into)
        into = new CDBPoint(m_point);
    else if (into->IsKindOf(RUNTIME_CLASS(CDBPoint)))
        static_cast<CDBPoint*>(into)->m_point = m_point;
    return CDBEntity::Clone(into);
}

int CDBPoint::WriteClipRecord(void* buf) const
{
    const double values[2] = {m_point.x, m_point.y};
    return ClipWriteEntityRecord(*this, buf, kClipPoint, values, 2, nullptr);
}

int CDBPoint::IsDuplicateOf(const CDBEntity* other) const
{
    return CDBEntity::IsDuplicateOf(other) && other->IsKindOf(RUNTIME_CLASS(CDBPoint)) &&
                   GeoPtEqual(&m_point, &static_cast<const CDBPoint*>(other)->m_point)
               ? 1
               : 0;
}

int CDBPoint::GetInfoText(int kind, std::string& text) const
{
    if (kind != 0 && kind != 1)
        return 0;
    char buf[256];
    FormatPrecision(buf, sizeof buf, LoadString(IDS_INFO_POINT).c_str(), m_point.x, m_point.y);
    text = buf;
    return 1;
}
