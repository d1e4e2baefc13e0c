#include "editor/rubber_band.h"

#include "editor/coordinate_readout.h"
#include "editor/pick_size.h"
#include "model/db_view.h"
#include "model/vw_mapping.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

int g_xorPenColor = 15;
int g_crosshairStyle = 2;

CSelBkProc::~CSelBkProc() = default;

void CSelBkProc::Reset(CSelState*) {}
void CSelBkProc::Draw(CSelState*, BOOL) {}
void CSelBkProc::Finish(CSelState*) {}
void CSelBkProc::Begin(CSelState*) {}
void CSelBkProc::End(CSelState*) {}

void CSelBkProc::DrawNext(CSelState* task, BOOL erase)
{
    if (m_pNext)
        m_pNext->Draw(task, erase);
}

bool CSelBkProc::InChain(const CSelBkProc* head, const CSelBkProc* p)
{
    for (const CSelBkProc* q = head; q; q = q->m_pNext)
        if (q == p)
            return true;
    return false;
}

CSelBkProc* CSelBkProc::Append(CSelBkProc* head, CSelBkProc* p)
{
    for (const CSelBkProc* q = p; q; q = q->m_pNext)
        if (InChain(head, q))
            return head;
    if (!head)
        return p;
    CSelBkProc* last = head;
    while (last->m_pNext)
        last = last->m_pNext;
    last->m_pNext = p;
    return head;
}

CSelBkProc* CSelBkProc::Remove(CSelBkProc* head, CSelBkProc* p)
{
    if (!p || !head)
        return head;
    if (head == p) {
        CSelBkProc* next = p->m_pNext;
        p->m_pNext = nullptr;
        return next;
    }
    for (CSelBkProc* q = head; q->m_pNext; q = q->m_pNext) {
        if (q->m_pNext == p) {
            q->m_pNext = p->m_pNext;
            p->m_pNext = nullptr;
            break;
        }
    }
    return head;
}

CCoordinateReadout* GetCoordinateReadout()
{
    return dynamic_cast<CCoordinateReadout*>(AfxGetMainWnd<CCmdTarget>());
}

void CSelBkShowCoord::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalChanged && !erase) {
        if (CCoordinateReadout* readout = GetCoordinateReadout())
            readout->SetCoordinates(task->m_final);
    }
    DrawNext(task, erase);
}

void CSelEntBkProc::Draw(CSelState* task, BOOL erase)
{
    if (task->m_gridDevChanged && task->m_pView) {
        const POINT& c = task->m_gridDev;
        task->m_pView->DrawRectDevice(c.x - m_halfSize, c.y - m_halfSize, c.x + m_halfSize, c.y + m_halfSize);
    }
    DrawNext(task, erase);
}

CSelBkProcDflt::CSelBkProcDflt()
{
    SetNext(&m_showCoord);
}

void CSelBkProcDflt::Reset(CSelState* task)
{
    if (GetNext())
        GetNext()->Reset(task);
}

void CSelBkProcDflt::Finish(CSelState* task)
{
    if (GetNext())
        GetNext()->Finish(task);
}

void CSelBkProcDflt::Begin(CSelState* task)
{
    CWnd* view = task->m_pView ? task->m_pView->GetWnd() : nullptr;
    SendMessage(AfxGetMainWnd<CCmdTarget>(), WM_SET_HOVER_WINDOW, 0, LPARAM(view));
    if (GetNext())
        GetNext()->Begin(task);
}

void CSelBkProcDflt::End(CSelState* task)
{
    SendMessage(AfxGetMainWnd<CCmdTarget>(), WM_SET_HOVER_WINDOW, 0, 0);
    if (GetNext())
        GetNext()->End(task);
}

void CSelBkProcDflt::DrawCrosshair(CSelState* task)
{
    CDBView* vp = task->m_pView;
    const POINT& c = task->m_gridDev;
    const VwMapping* m = vp->GetMapping();
    switch (g_crosshairStyle) {
    case 0:
    case 1: {
        const int arm = g_crosshairStyle == 0 ? 10 : 30;
        vp->MoveToDevice(c.x - arm, c.y);
        vp->LineToDevice(c.x + arm, c.y);
        vp->MoveToDevice(c.x, c.y - arm);
        vp->LineToDevice(c.x, c.y + arm);
        break;
    }
    case 2:
        if (!m)
            break;
        vp->MoveToDevice(0, c.y);
        vp->LineToDevice(m->devWidth, c.y);
        vp->MoveToDevice(c.x, 0);
        vp->LineToDevice(c.x, m->devHeight);
        break;
    default:
        break;
    }
}

void CSelBkProcDflt::Draw(CSelState* task, BOOL erase)
{
    CDBView* vp = task->m_pView;
    CDC* dc = vp ? vp->BeginDraw() : nullptr;
    if (!dc)
        return;
    const int previousColor = vp->SetPenColor(g_xorPenColor);
    const int previousRop = dc->GetROP2();
    vp->SetXorMode(1, previousRop);
    DrawNext(task, erase);
    if (m_crosshair && task->m_gridDevChanged)
        DrawCrosshair(task);
    if (m_pickBoxMode != PICKBOX_NONE) {
        m_entBox.SetHalfSize(m_pickBoxMode == PICKBOX_SELECT ? SelectionBoxHalfSize() : SnapApertureHalfSize());
        m_entBox.Draw(task, erase);
    }
    vp->SetXorMode(0, previousRop);
    vp->SetPenColor(previousColor);
    vp->EndDrawDC();
}
