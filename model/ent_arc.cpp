#include "kernel/geo_curve.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "model/clip_block.h"
#include "model/ent_curve.h"
#include "model/ent_helpers.h"
#include "platform/string_table.h"
#include "shell/settings/number_format.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CArc, CCurve)
IMPLEMENT_DYNAMIC(CCircle, CArc)

namespace {
constexpr unsigned IDS_INFO_ARC = 2301;
constexpr unsigned IDS_INFO_CIRCLE = 2302;
constexpr int kClipArc = 2;
constexpr int kClipCircle = 3;
constexpr double kPi = 3.14159265358979323846;

// The counter-clockwise angle from a to b in [0, 2 pi).
double CcwAngle(const GeoPt2& a, const GeoPt2& b)
{
    double angle = std::atan2(GeoCross(&a, &b), GeoDot(&a, &b));
    if (angle < 0)
        angle += 2 * kPi;
    return angle;
}
}  // namespace

int CArc::GetCenter(CPt2& out) const
{
    GeoPt2 c;
    if (!CrvArcCenter(m_curve, &c))
        return 0;
    out = c;
    return 1;
}

int CArc::GetRadius(double* out) const
{
    return CrvArcRadius(m_curve, out);
}

int CArc::SnapQuadrant(const CPt2& pick, CPt2& out) const
{
    CPt2 c;
    double r = 0;
    if (!GetCenter(c) || !GetRadius(&r))
        return 0;
    // The angle from the pick's direction to the x axis, counted counter-clockwise.
    double a = -std::atan2(pick.y - c.y, pick.x - c.x);
    if (a < 0)
        a += 2 * kPi;
    const int k = int((a + kPi / 4) / (kPi / 2));
    const GeoPt2 east{r, 0};
    GeoPt2 turned;
    GeoRotateVec(&east, -k * kPi / 2, &turned);
    out = CPt2(c.x + turned.x, c.y + turned.y);
    return 1;
}

int CArc::SnapCenter(const CPt2&, CPt2& out) const
{
    return GetCenter(out);
}

int CArc::SnapTangent(const CPt2& pick, const CPt2& from, CPt2& out) const
{
    CPt2 c;
    double r = 0;
    if (!GetCenter(c) || !GetRadius(&r))
        return 0;
    GeoPt2 toFrom, toPick;
    GeoSub(&from, &c, &toFrom);
    GeoSub(&pick, &c, &toPick);
    const double d = GeoLen(&toFrom);
    if (d - r <= g_geoZeroTol || GeoIsZero(&toPick))
        return 0;
    double t = std::acos(r / d);
    GeoPt2 w;
    GeoScale(&toFrom, r / d, &w);
    if (CcwAngle(w, toPick) > kPi)
        t = -t;
    GeoPt2 turned;
    GeoRotateVec(&w, t, &turned);
    out = CPt2(c.x + turned.x, c.y + turned.y);
    return 1;
}

int CArc::InfoText(unsigned id, int kind, std::string& text) const
{
    CPt2 c;
    double r = 0;
    if ((kind != 0 && kind != 1) || !GetCenter(c) || !GetRadius(&r))
        return 0;
    char buf[512];
    FormatPrecision(buf, sizeof buf, LoadString(id).c_str(), c.x, c.y, r, CrvLength(m_curve));
    text = buf;
    return 1;
}

int CArc::GetInfoText(int kind, std::string& text) const
{
    return InfoText(IDS_INFO_ARC, kind, text);
}

int CArc::Scale(const CPt2& centre, double factor)
{
    GeoPt2 c;
    double r = 0, start = 0, sweep = 0;
    int dir = 1;
    if (!CrvArcData(m_curve, &c, &r, &start, &sweep, &dir))
        return 0;
    const GeoPt2 moved{centre.x + (c.x - centre.x) * factor, centre.y + (c.y - centre.y) * factor};
    GeoCurve* scaled = IsKindOf(RUNTIME_CLASS(CCircle)) ? CrvNewCircle(&moved, r * factor)
                                                        : CrvNewArc(&moved, r * factor, start, sweep, dir);
    if (!scaled)
        return 0;
    CrvFree(SwapCurve(scaled));
    return 1;
}

CDBEntity* CArc::Clone(CDBEntity* into) const
{
    return into ? CCurve::Clone(into) : CloneFresh(new CArc(nullptr));
}

int CArc::WriteClipRecord(void* buf) const
{
    GeoPt2 c{0, 0};
    double r = 0, start = 0, sweep = 0;
    int dir = 1;
    CrvArcData(m_curve, &c, &r, &start, &sweep, &dir);
    const double values[5] = {c.x, c.y, r, start, sweep};
    return ClipWriteEntityRecord(*this, buf, kClipArc, values, 5, &dir);
}

int CArc::IsDuplicateOf(const CDBEntity* other) const
{
    if (!CCurve::IsDuplicateOf(other))
        return 0;
    CPt2 a, b;
    return CurveMidPoint(m_curve, a) && CurveMidPoint(static_cast<const CCurve*>(other)->GetCurve(), b) &&
                   GeoPtEqual(&a, &b)
               ? 1
               : 0;
}

CCircle::CCircle(const CPt2& centre, double radius) : CArc(CrvNewCircle(&centre, radius)) {}

void CCircle::SetReferencePoint(const CPt2& p)
{
    m_reference = p;
    m_referenceSet = 1;
}

void CCircle::ClearReferencePoint()
{
    m_referenceSet = 0;
}

int CCircle::GetStartPoint(CPt2& out) const
{
    if (m_referenceSet)
        out = m_reference;
    return m_referenceSet;
}

int CCircle::GetEndPoint(CPt2& out) const
{
    return GetStartPoint(out);
}

int CCircle::SnapMidPoint(const CPt2&, CPt2& out) const
{
    CPt2 c;
    if (!m_referenceSet || !GetCenter(c))
        return 0;
    out = CPt2(2 * c.x - m_reference.x, 2 * c.y - m_reference.y);
    return 1;
}

int CCircle::GetInfoText(int kind, std::string& text) const
{
    return InfoText(IDS_INFO_CIRCLE, kind, text);
}

CDBEntity* CCircle::Clone(CDBEntity* into) const
{
    return into ? CCurve::Clone(into) : CloneFresh(new CCircle(nullptr));
}

int CCircle::WriteClipRecord(void* buf) const
{
    CPt2 c;
    double r = 0;
    GetCenter(c);
    GetRadius(&r);
    const double values[3] = {c.x, c.y, r};
    return ClipWriteEntityRecord(*this, buf, kClipCircle, values, 3, nullptr);
}

int CCircle::IsDuplicateOf(const CDBEntity* other) const
{
    if (!CCurve::IsDuplicateOf(other) || !other->IsKindOf(RUNTIME_CLASS(CCircle)))
        return 0;
    const CCircle* o = static_cast<const CCircle*>(other);
    CPt2 a, b;
    double ra = 0, rb = 0;
    return GetCenter(a) && o->GetCenter(b) && GetRadius(&ra) && o->GetRadius(&rb) &&
                   std::fabs(ra - rb) <= g_geoZeroTol && GeoPtEqual(&a, &b)
               ? 1
               : 0;
}
