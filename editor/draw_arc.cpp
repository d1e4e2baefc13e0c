#include "editor/draw_arc.h"

#include "editor/dlg_value_real.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

#include <cmath>
#include <new>

namespace {

bool IsZeroVector(double dx, double dy)
{
    return CPt2(dx, dy).IsEqual(CPt2(0, 0)) != 0;
}

// The counter-clockwise angle from u to v in [0, 2 pi).
double AngleBetween(double ux, double uy, double vx, double vy)
{
    double a = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    if (a < 0)
        a += 2 * M_PI;
    return a;
}

CDBEntity* NewArc3(const CPt2& start, const CPt2& mid, const CPt2& end)
{
    const GeoPt2 s {start.x, start.y}, m {mid.x, mid.y}, e {end.x, end.y};
    GeoCurve* curve = CrvNewArc3Pt(&s, &m, &e);
    if (!curve)
        return nullptr;
    auto* arc = new (std::nothrow) CArc(curve);
    if (!arc)
        CrvFree(curve);
    return arc;
}

// The arc command's shared step 3: the rubber line gives way to the arc from points 1, 2.
template <class Band>
void ArcBandForStep3(CStandard& task, CSelBkProcLine& line, Band& arc)
{
    task.RemoveBkProc(&line);
    task.RemoveBkProc(&arc);
    arc.SetAnchors(task.PointAt(1), task.PointAt(2));
    task.AddBkProc(&arc);
    task.Resume();
}

}  // namespace

int BuildArcFrom3Points(const CPt2& start, const CPt2& mid, const CPt2& end, CDBEntity** out)
{
    *out = nullptr;
    if (start.IsEqual(end)) {
        if (mid.IsEqual(end))
            return ARC3_NOTHING;
        const CPt2 centre((start.x + mid.x) / 2, (start.y + mid.y) / 2);
        *out = new (std::nothrow) CCircle(centre, std::hypot(start.x - centre.x, start.y - centre.y));
        return ARC3_CIRCLE;
    }
    if (!mid.IsEqual(end) && !IsZeroVector(mid.x - start.x, mid.y - start.y)) {
        const double a = AngleBetween(mid.x - start.x, mid.y - start.y, end.x - start.x, end.y - start.y);
        const double tol = g_geoZeroTol;
        if (std::fabs(a) > tol && std::fabs(a - M_PI) > tol && std::fabs(a - 2 * M_PI) > tol) {
            *out = NewArc3(start, mid, end);
            return ARC3_ARC;
        }
    }
    *out = new (std::nothrow) CLine(start, end);
    return ARC3_LINE;
}

namespace {

// The entity of the three points handed over, or the zero-radius message.
void AddArc(CSelTask& task, const CPt2& start, const CPt2& mid, const CPt2& end, const CPt2& before,
            int hasBefore)
{
    CDBEntity* entity = nullptr;
    if (BuildArcFrom3Points(start, mid, end, &entity) == ARC3_NOTHING) {
        AfxMessageBox(IDS_ARC_ZERO_RADIUS, MB_OK);
        return;
    }
    AddDrawnEntity(task, entity, IDS_UNDO_DRAW_ARC, before, hasBefore, end, 1);
}

}  // namespace

CDrawArc::CDrawArc() : CStandard(3, TASK_CHAIN) {}

CDrawArc::~CDrawArc()
{
    RemoveBkProc(&m_arc);
}

UINT CDrawArc::GetCommandId()
{
    return ID_DRAW_ARC3P;
}

void CDrawArc::GetPrompt(std::string& out)
{
    static const char* const prompts[] = {"Select Start Point of Arc", "Select a Point on the Arc",
                                          "Select End Point of Arc"};
    out = prompts[m_step < 1 || m_step > 3 ? 0 : m_step - 1];
}

void CDrawArc::BeginStep1()
{
    RemoveBkProc(&m_arc);
    CStandard::BeginStep1();
}

void CDrawArc::BeginStep3()
{
    ArcBandForStep3(*this, m_line, m_arc);
}

BOOL CDrawArc::Execute()
{
    AddArc(*this, m_points[0], m_points[1], m_points[2], m_basePoint, m_baseValid);
    return TRUE;
}

CDrawArcRad::CDrawArcRad() : CStandard(3, TASK_CHAIN) {}

CDrawArcRad::~CDrawArcRad()
{
    RemoveBkProc(&m_arc);
}

UINT CDrawArcRad::GetCommandId()
{
    return ID_DRAW_ARC_RADIUS;
}

void CDrawArcRad::GetPrompt(std::string& out)
{
    if (m_step == 3)
        out = m_typed ? "Select the arc you want with that radius (Hit ESC to Cancel)"
                      : "Enter the Arc's Radius or Select a Point on the Arc";
    else
        out = m_step == 2 ? "Select End Point of Arc" : "Select Start Point of Arc";
}

void CDrawArcRad::BeginStep1()
{
    RemoveBkProc(&m_arc);
    m_typed = false;
    m_arc.ClearRadius();
    CStandard::BeginStep1();
}

void CDrawArcRad::BeginStep3()
{
    ArcBandForStep3(*this, m_line, m_arc);
}

void CDrawArcRad::LoadSettings()
{
    CStandard::LoadSettings();
    if (m_step == 3 && m_typed)
        CSnap::SetModes(0);
}

BOOL CDrawArcRad::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (m_step != 3 || m_typed)
        return CStandard::OnChar(ch, repeat, flags);
    if (!StartsTypedValue(ch))
        return FALSE;
    const CPt2& start = m_points[0];
    const CPt2& end = m_points[1];
    if (start.IsEqual(end)) {
        AfxMessageBox("You can't type a radius when the start\nand end points are the same!", MB_OK);
        return TRUE;
    }
    const double chord = std::hypot(end.x - start.x, end.y - start.y);
    const double least = std::floor(chord * 0.5 * 1000 + 0.5) / 1000;
    const ValueLimits limits {least, 100000};
    CDlg1Real dialog;
    dialog.Setup(IDS_ENTER_ARC_RADIUS, IDS_RADIUS_LABEL, least, ch, &limits);
    Deactivate();
    if (dialog.DoModal() == IDOK && m_arc.SetRadius(start, end, dialog.GetValue()))
        m_typed = true;
    Activate();
    return TRUE;
}

BOOL CDrawArcRad::Execute()
{
    CPt2 onArc = m_points[2];
    if (m_typed)
        m_arc.PickCandidate(m_points[2], &onArc);
    AddArc(*this, m_points[0], onArc, m_points[1], m_basePoint, m_baseValid);
    // The next arc starts at this one's end, not at the click that chose it.
    SetBasePoint(m_points[1]);
    LoadBasePoint();
    return TRUE;
}

CSelTask* CreateDrawArcTask()
{
    return new (std::nothrow) CDrawArc;
}

CSelTask* CreateDrawArcRadTask()
{
    return new (std::nothrow) CDrawArcRad;
}
