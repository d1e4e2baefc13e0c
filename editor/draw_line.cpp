#include "editor/draw_line.h"

#include "model/database.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/undo_draw.h"
#include "platform/doc.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"

#include <new>

namespace {

// Step 1 takes the band away; step 2 anchors it at the first point.
void BandForStep(CSelPointTask& task, CSelBkProcAnchored& band, int step)
{
    task.RemoveBkProc(&band);
    if (step == 2) {
        band.SetAnchor(task.PointAt(1));
        task.AddBkProc(&band);
    }
    task.Resume();
}

}  // namespace

CStandard::CStandard(int pointsPerRepetition, int options) : CSelPointTask(pointsPerRepetition, options) {}

CStandard::~CStandard()
{
    RemoveBkProc(&m_line);
}

void CStandard::BeginStep1()
{
    BandForStep(*this, m_line, 1);
}

void CStandard::BeginStep2()
{
    BandForStep(*this, m_line, 2);
}

CDrawLine::CDrawLine() : CSelPointTask(2, TASK_CHAIN) {}

CDrawLine::~CDrawLine()
{
    RemoveBkProc(&m_line);
}

UINT CDrawLine::GetCommandId()
{
    return ID_DRAW_LINE;
}

void CDrawLine::GetPrompt(std::string& out)
{
    out = m_step == 1 ? "Select Start Point of Line" : "Select End Point of Line";
}

void CDrawLine::BeginStep1()
{
    BandForStep(*this, m_line, 1);
}

void CDrawLine::BeginStep2()
{
    BandForStep(*this, m_line, 2);
}

BOOL CDrawLine::Execute()
{
    const CPt2& start = m_points[0];
    const CPt2& end = m_points[1];
    if (start.IsEqual(end)) {
        AfxMessageBox(IDS_LINE_SAME_POINTS, MB_OK);
        return TRUE;
    }
    auto* line = new (std::nothrow) CLine(start.x, start.y, end.x, end.y);
    if (!line || !m_pDb)
        return TRUE;
    if (!m_pDb->AddEntity(line, 0, nullptr)) {
        delete line;
        return TRUE;
    }
    if (auto* doc = dynamic_cast<CDocument*>(m_pDb))
        doc->UpdateAllViews(nullptr, 0, line);
    auto* undo = new (std::nothrow)
        CUndoDraw(IDS_UNDO_DRAW_LINE, line, m_pDb, m_pView, m_basePoint, m_baseValid, end, 1);
    if (undo && m_pView && m_pView->GetWnd())
        ::SendMessage(m_pView->GetWnd(), WM_ADD_UNDO, 0, reinterpret_cast<LPARAM>(undo));
    else
        delete undo;
    return TRUE;
}

CSelTask* CreateDrawLineTask()
{
    return new (std::nothrow) CDrawLine;
}
