#include "model/ent_pline.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "model/ent_curve.h"
#include "model/ent_helpers.h"
#include "model/viewport.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "shell/settings/number_format.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CPline, CGroup)

namespace {
constexpr unsigned IDS_INFO_PLINE = 2303;
constexpr unsigned IDS_INFO_AREA = 2304;
constexpr unsigned IDS_UNKNOWN_CURVE = 2402;
constexpr int kClipPline = 7;

const CCurve* SegmentOf(const GeoListNode* n)
{
    const CDBEntity* e = static_cast<const CDBEntity*>(LstData(n));
    return e && e->IsKindOf(RUNTIME_CLASS(CCurve)) ? static_cast<const CCurve*>(e) : nullptr;
}

bool IsLineSegment(const CCurve* c)
{
    return c && c->GetCurveType() == CURVE_LINE;
}

bool IsArcSegment(const CCurve* c)
{
    return c && (c->GetCurveType() == CURVE_ARC || c->GetCurveType() == CURVE_CIRCLE);
}
}  // namespace

CPline::CPline(GeoCurve* pline)
{
    if (!pline)
        return;
    m_closed = CrvIsClosed(pline) ? 1 : 0;
    GeoList* pieces = CrvPlineExplode(pline, nullptr);
    CrvFree(pline);
    for (GeoListNode* n = LstHead(pieces); n; n = LstTail(n)) {
        GeoCurve* piece = static_cast<GeoCurve*>(LstData(n));
        CDBEntity* segment = piece && piece->type != CRV_PLINE ? NewCurveEntity(piece) : nullptr;
        if (!segment) {
            CrvFree(piece);
            continue;
        }
        segment->SetFlags(DB_FLAG_SEGMENT, 1);
        AppendMember(segment);
    }
    LstDestroy(pieces);
}

void CPline::SetFlags(int mask, int on)
{
    CGroup::SetFlags(mask & ~DB_FLAG_SEGMENT, on);
}

GeoCurve* CPline::BuildKernelCurve() const
{
    CPt2 start;
    const CCurve* first = SegmentOf(LstHead(m_members));
    if (!first || !first->GetStartPoint(start))
        return nullptr;
    GeoCurve* curve = CrvStartPline(&start);
    for (GeoListNode* n = LstHead(m_members); curve && n; n = LstTail(n)) {
        const CCurve* c = SegmentOf(n);
        CPt2 end, mid;
        if (IsLineSegment(c) && c->GetEndPoint(end)) {
            curve = CrvPlineAddPoint(curve, &end);
        } else if (IsArcSegment(c) && c->GetEndPoint(end) && CurveMidPoint(c->GetCurve(), mid)) {
            curve = CrvPlineAddArc3Pt(curve, &mid, &end);
        } else {
            AfxMessageBox(IDS_UNKNOWN_CURVE);
        }
    }
    return curve;
}

int CPline::GetStartPoint(CPt2& out) const
{
    const CCurve* first = SegmentOf(LstHead(m_members));
    return !m_closed && first ? first->GetStartPoint(out) : 0;
}

int CPline::GetEndPoint(CPt2& out) const
{
    const CCurve* last = SegmentOf(LstTail(m_members));
    return !m_closed && last ? last->GetEndPoint(out) : 0;
}

void CPline::Draw(CViewport* vp, int mode)
{
    CGroup::Draw(vp, mode);
    CPt2 s, e;
    if (!GetGroupId() && GetStartPoint(s) && GetEndPoint(e))
        DrawEndMarkers(vp, s, e, mode);
}

void CPline::SetExportMark(int mark)
{
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        static_cast<CDBEntity*>(LstData(n))->SetExportMark(mark);
    CGroup::SetExportMark(mark);
}

int CPline::AddContextCommands(CWordArray& ids) const
{
    const WORD own = WORD(ID_MODIFY_EXPLODE);
    WordArrayAppend(ids, &own, 1);
    return CDBEntity::AddContextCommands(ids);
}

int CPline::WriteClipRecord(void* buf) const
{
    return WriteGroupRecord(buf, kClipPline);
}

CDBEntity* CPline::Clone(CDBEntity* into) const
{
    if (!into)
        into = new CPline(nullptr);
    if (into->IsKindOf(RUNTIME_CLASS(CPline)))
        static_cast<CPline*>(into)->m_closed = m_closed;
    return CGroup::Clone(into);
}

int CPline::GetInfoText(int kind, std::string& text) const
{
    const CCurve* first = SegmentOf(LstHead(m_members));
    const CCurve* last = SegmentOf(LstTail(m_members));
    CPt2 s, e;
    if ((kind != 0 && kind != 1) || !first || !last || !first->GetStartPoint(s) || !last->GetEndPoint(e))
        return 0;
    double length = 0;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        if (const CCurve* c = SegmentOf(n))
            length += CrvLength(c->GetCurve());
    char buf[512];
    FormatPrecision(buf, sizeof buf, LoadString(IDS_INFO_PLINE).c_str(), s.x, s.y, e.x, e.y, length);
    text = buf;
    if (m_closed) {
        FormatPrecision(buf, sizeof buf, LoadString(IDS_INFO_AREA).c_str(), PolylineArea(m_members));
        text += buf;
    }
    return 1;
}

CDBEntity* CPline::FindNearestMember(const CPt2& p) const
{
    CDBEntity* best = nullptr;
    double bestDist = 1e99;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n)) {
        const CCurve* c = SegmentOf(n);
        if (!c || !c->GetCurve())
            continue;
        GeoParam param;
        GeoPt2 foot;
        double d;
        if (CrvProject(c->GetCurve(), &p, &param, &foot)) {
            d = GeoDist(&p, &foot);
        } else {
            CPt2 s, e;
            c->GetStartPoint(s);
            c->GetEndPoint(e);
            const double ds = GeoDist(&p, &s), de = GeoDist(&p, &e);
            d = ds < de ? ds : de;
        }
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<CDBEntity*>(LstData(n));
        }
    }
    return best;
}

double SignedAreaUnderSegment(const CPt2& p, const CPt2& q)
{
    const double dx = q.x - p.x;
    if (std::fabs(dx) <= g_geoZeroTol)
        return 0;
    const double k = (q.y - p.y) / dx;
    const double c = p.y - k * p.x;
    double area = c * dx;
    if (std::fabs(k) > g_geoZeroTol)
        area += k * (q.x * q.x - p.x * p.x) / 2;
    return area;
}

double PolylineArea(const GeoList* members)
{
    CPt2 prev;
    const CCurve* first = SegmentOf(LstHead(members));
    if (!first || !first->GetStartPoint(prev))
        return 0;
    double sum = 0;
    for (GeoListNode* n = LstHead(members); n; n = LstTail(n)) {
        const CCurve* c = SegmentOf(n);
        CPt2 end;
        GeoPt2 centre;
        double r = 0, sweep = 0;
        int dir = 1;
        if (IsLineSegment(c) && c->GetEndPoint(end)) {
            sum += SignedAreaUnderSegment(prev, end);
        } else if (IsArcSegment(c) && c->GetEndPoint(end) &&
                   CrvArcData(c->GetCurve(), &centre, &r, nullptr, &sweep, &dir)) {
            sum += SignedAreaUnderSegment(prev, centre) - dir * r * r * sweep / 2 + SignedAreaUnderSegment(centre, end);
        } else {
            AfxMessageBox(IDS_UNKNOWN_CURVE);
            continue;
        }
        prev = end;
    }
    return std::fabs(sum);
}
