#include "editor/draw_circle.h"

#include "editor/dlg_value_real.h"
#include "editor/draw_arc.h"
#include "kernel/geo_tol.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

#include <cmath>
#include <new>

namespace {

double g_lastTypedRadius = 1.0;

}  // namespace

double CDrawCircle::LastTypedRadius()
{
    return g_lastTypedRadius;
}

void CDrawCircle::SetLastTypedRadius(double r)
{
    g_lastTypedRadius = r;
}

CDrawCircle::CDrawCircle() : CStandard(2, 0) {}

CDrawCircle::~CDrawCircle()
{
    RemoveBkProc(&m_circle);
}

UINT CDrawCircle::GetCommandId()
{
    return ID_DRAW_CIRCLE;
}

void CDrawCircle::GetPrompt(std::string& out)
{
    out = m_step == 2 ? "Select a Point on the Circle or Type a Radius" : "Select the Center of the Circle";
}

void CDrawCircle::BeginStep1()
{
    BandForStep(*this, m_circle, 1, false);
    CStandard::BeginStep1();
}

void CDrawCircle::BeginStep2()
{
    BandForStep(*this, m_circle, 2, false);
    CStandard::BeginStep2();
}

BOOL CDrawCircle::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (m_step != 2)
        return CStandard::OnChar(ch, repeat, flags);
    if (!StartsTypedValue(ch))
        return FALSE;
    const ValueLimits limits {0.0001, 100000};
    if (AskTaskValue(*this, IDS_ENTER_CIRCLE_RADIUS, IDS_RADIUS_LABEL, ch, &limits, &g_lastTypedRadius)) {
        CPt2 centre = m_points[0];
        GetReferencePoint(&centre);
        AcceptPoint(CPt2(centre.x + g_lastTypedRadius, centre.y), TRUE);
    }
    return TRUE;
}

BOOL CDrawCircle::Execute()
{
    const CPt2& centre = m_points[0];
    const double r = std::hypot(m_points[1].x - centre.x, m_points[1].y - centre.y);
    if (!(r > g_geoZeroTol)) {
        AfxMessageBox(IDS_ARC_ZERO_RADIUS, MB_OK);
        return TRUE;
    }
    AddDrawnEntity(*this, new (std::nothrow) CCircle(centre, r), IDS_UNDO_DRAW_CIRCLE, m_basePoint, m_baseValid,
                   CPt2(), 0);
    return TRUE;
}

CSelTask* CreateDrawCircleTask()
{
    return new (std::nothrow) CDrawCircle;
}
