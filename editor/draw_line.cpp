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

void BandForStep(CSelPointTask& task, CSelBkProcAnchored& band, int step, bool resume)
{
    task.RemoveBkProc(&band);
    if (step == 2) {
        band.SetAnchor(task.PointAt(1));
        task.AddBkProc(&band);
    }
    if (resume)
        task.Resume();
}

bool StartsTypedValue(UINT ch)
{
    return ch == 0 || (ch >= '0' && ch <= '9') || ch == '+' || ch == '.';
}

BOOL AddDrawnEntity(CSelTask& task, CDBEntity* entity, UINT undoId, const CPt2& before, int hasBefore,
                    const CPt2& after, int hasAfter)
{
    CDatabase* db = task.GetDatabase();
    if (!entity)
        return FALSE;
    if (!db || !db->AddEntity(entity, 0, nullptr)) {
        delete entity;
        return FALSE;
    }
    if (auto* doc = dynamic_cast<CDocument*>(db))
        doc->UpdateAllViews(nullptr, 0, entity);
    CDBView* view = task.m_pView;
    auto* undo = new (std::nothrow) CUndoDraw(undoId, entity, db, view, before, hasBefore, after, hasAfter);
    if (undo && view && view->GetWnd())
        ::SendMessage(view->GetWnd(), WM_ADD_UNDO, 0, reinterpret_cast<LPARAM>(undo));
    else
        delete undo;
    return TRUE;
}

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
    AddDrawnEntity(*this, new (std::nothrow) CLine(start.x, start.y, end.x, end.y), IDS_UNDO_DRAW_LINE, m_basePoint,
                   m_baseValid, end, 1);
    return TRUE;
}

CSelTask* CreateDrawLineTask()
{
    return new (std::nothrow) CDrawLine;
}
