#include "editor/measure_tasks.h"

#include "editor/measure_readout.h"
#include "kernel/geo_curve.h"
#include "model/db_view.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

#include <new>

namespace {

constexpr const char* kOnTheVertex = "This point can't be the same as the base point";

}  // namespace

void CSelBkProcMeasDist::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView) {
        std::string text;
        CPt2 at;
        MeasFormatDistance(task->m_pView, m_anchor, task->m_drawnFinal, false, text, at);
        MeasDrawDistance(task->m_pView, m_anchor, task->m_drawnFinal, at, text);
    }
    DrawNext(task, erase);
}

void CSelBkProcMeasAngle::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView) {
        std::string text;
        CPt2 at;
        GeoCurve* arc = nullptr;
        if (MeasFormatAngle(task->m_pView, m_first, m_second, task->m_drawnFinal, text, at, &arc))
            MeasDrawAngle(task->m_pView, m_first, m_second, task->m_drawnFinal, false, arc, at, text);
        CrvFree(arc);
    }
    DrawNext(task, erase);
}

CMeasureDist::CMeasureDist() : CSelPointTask(2, TASK_KEEP_BASE) {}

CMeasureDist::~CMeasureDist()
{
    RemoveBkProc(&m_band);
    m_readout.Hide(m_pView);
    m_inDb.Leave(m_pDb);
}

UINT CMeasureDist::GetCommandId()
{
    return ID_MEASURE_DISTANCE;
}

void CMeasureDist::GetPrompt(std::string& out)
{
    out = m_step == 2 ? "Select point at end of distance to Measure (Hit ESC to Cancel)"
                      : "Select point at start of distance to Measure (Hit ESC to Cancel)";
}

void CMeasureDist::BeginStep1()
{
    BandForStep(*this, m_band, 1);
}

void CMeasureDist::BeginStep2()
{
    BandForStep(*this, m_band, 2, false);
    m_readout.Hide(m_pView);
    Resume();
}

BOOL CMeasureDist::Execute()
{
    m_inDb.Enter(m_pDb);
    m_readout.SetPoints(m_pView, m_points[0], m_points[1]);
    m_readout.Draw(m_pView, VP_DRAW);
    return TRUE;
}

CMeasureAngle::CMeasureAngle() : CStandard(3, TASK_KEEP_BASE) {}

CMeasureAngle::~CMeasureAngle()
{
    RemoveBkProc(&m_band);
    m_readout.Hide(m_pView);
    m_inDb.Leave(m_pDb);
}

UINT CMeasureAngle::GetCommandId()
{
    return ID_MEASURE_ANGLE;
}

void CMeasureAngle::GetPrompt(std::string& out)
{
    static const char* const prompts[] = {
        "Select base point of the angle to Measure (Hit ESC to Cancel)",
        "Select point on the first side of the angle to measure (Hit ESC to Cancel)",
        "Select point on the second side of the angle to measure (Hit ESC to Cancel)"};
    out = prompts[m_step < 1 || m_step > 3 ? 0 : m_step - 1];
}

void CMeasureAngle::BeginStep1()
{
    RemoveBkProc(&m_band);
    CStandard::BeginStep1();
}

void CMeasureAngle::BeginStep2()
{
    m_readout.Hide(m_pView);
    CStandard::BeginStep2();
}

void CMeasureAngle::BeginStep3()
{
    if (m_points[1].IsEqual(m_points[0])) {
        m_step = 2;
        AfxMessageBox(kOnTheVertex, MB_OK);
        BeginStep2();
        return;
    }
    RemoveBkProc(&m_band);
    m_band.SetAnchors(m_points[0], m_points[1]);
    SetBasePoint(m_points[0]);
    AddBkProc(&m_band);
    Resume();
}

BOOL CMeasureAngle::Execute()
{
    if (m_points[2].IsEqual(m_points[0])) {
        m_step = 3;
        AfxMessageBox(kOnTheVertex, MB_OK);
        return TRUE;
    }
    m_inDb.Enter(m_pDb);
    m_readout.SetPoints(m_pView, m_points[0], m_points[1], m_points[2]);
    m_readout.Draw(m_pView, VP_DRAW);
    return TRUE;
}

CSelTask* CreateMeasureDistTask()
{
    return new (std::nothrow) CMeasureDist;
}

CSelTask* CreateMeasureAngleTask()
{
    return new (std::nothrow) CMeasureAngle;
}
