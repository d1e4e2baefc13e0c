#include "editor/sel_task.h"

#include "editor/rubber_band.h"
#include "editor/task_view.h"
#include "model/db_view.h"
#include "platform/wnd.h"
#include "platform/wnd_input.h"

namespace {
unsigned long g_lastSerial = 0;
}  // namespace

CSelTask::CSelTask() : m_serial(++g_lastSerial)
{
    SetChangeFlags(0);
}

CSelTask::~CSelTask() = default;

void CSelTask::Attach(CTaskView& host, CSelBkProc* head)
{
    m_pHost = &host;
    m_pView = host.GetViewRecord();
    m_pDb = host.GetTaskDatabase();
    m_pHead = head;
}

void CSelTask::AddBkProc(CSelBkProc* p)
{
    m_pHead = CSelBkProc::Append(m_pHead, p);
}

CSelBkProc* CSelTask::RemoveBkProc(CSelBkProc* p)
{
    m_pHead = CSelBkProc::Remove(m_pHead, p);
    return p;
}

CSelBkProc* CSelTask::GetBkProc()
{
    return m_pHead;
}

CWnd* CSelTask::ViewWindow() const
{
    return m_pView ? m_pView->GetWnd() : nullptr;
}

bool CSelTask::CursorOverView(POINT* client) const
{
    CWnd* view = ViewWindow();
    POINT p;
    if (!view || !GetCursorPos(&p) || WindowFromPoint(p) != view)
        return false;
    view->ScreenToClient(&p);
    *client = p;
    return true;
}

void CSelTask::Resume()
{
    m_active = m_drawn = m_hasPoint = m_stopCode = 0;
    m_fromClick = 0;
    if (m_pHead)
        m_pHead->Reset(this);
    POINT client;
    if (CursorOverView(&client))
        OnMouseMoveDevice(0, client.x, client.y);
    else
        LoadSettings();
}

void CSelTask::OnMouseMove(UINT, const CPt2& world, int x, int y)
{
    if (!m_active)
        Activate();
    CPt2 grid, final;
    const POINT cursor{x, y};
    POINT gridDev = cursor, finalDev = cursor;
    if (FilterPoint(world, &grid, &final) && m_pView) {
        m_pView->WorldToDevice(grid, gridDev);
        m_pView->WorldToDevice(final, finalDev);
    }
    if (m_firstMove) {
        SetChangeFlags(1);
        m_firstMove = 0;
    } else {
        m_cursorDevChanged = !DevicePointsEqual(cursor, m_cursorDev);
        m_rawChanged = world.IsDifferent(m_raw);
        m_gridDevChanged = !DevicePointsEqual(gridDev, m_gridDev);
        m_gridChanged = grid.IsDifferent(m_grid);
        m_finalDevChanged = !DevicePointsEqual(finalDev, m_finalDev);
        m_finalChanged = final.IsDifferent(m_final);
    }
    if (m_drawn && m_pHead)
        m_pHead->Draw(this, TRUE);
    m_cursorDev = cursor;
    m_gridDev = gridDev;
    m_finalDev = finalDev;
    m_raw = world;
    m_grid = grid;
    m_final = final;
    if (m_cursorDevChanged)
        m_drawnRaw = world;
    if (m_gridDevChanged)
        m_drawnGrid = grid;
    if (m_finalDevChanged)
        m_drawnFinal = final;
    if (m_pHead) {
        m_pHead->Draw(this, FALSE);
        m_drawn = 1;
    }
}

void CSelTask::OnMouseMoveWorld(UINT flags, const CPt2& world)
{
    if (!m_pView)
        return;
    POINT d;
    m_pView->WorldToDevice(world, d);
    OnMouseMove(flags, world, d.x, d.y);
}

void CSelTask::OnMouseMoveDevice(UINT flags, int x, int y)
{
    CWnd* view = ViewWindow();
    if (!view)
        return;
    RECT client;
    view->GetClientRect(&client);
    if (x < client.left || y < client.top || x >= client.right || y >= client.bottom) {
        Deactivate();
        return;
    }
    CPt2 world;
    m_pView->DeviceToWorld(x, y, world);
    OnMouseMove(flags, world, x, y);
}

void CSelTask::FilterIntoState(const CPt2& world)
{
    m_raw = world;
    FilterPoint(world, &m_grid, &m_final);
    UpdateDevicePoints();
}

void CSelTask::UpdateDevicePoints()
{
    if (!m_pView)
        return;
    m_pView->WorldToDevice(m_grid, m_gridDev);
    m_pView->WorldToDevice(m_final, m_finalDev);
}

void CSelTask::OnLButtonDown(UINT flags, const CPt2& world)
{
    if (!m_active)
        Activate();
    FilterIntoState(world);
    m_clickFlags = flags;
    m_fromClick = 1;
    OnPoint(m_final);
}

void CSelTask::OnLButtonDownDevice(UINT flags, int x, int y)
{
    if (!m_pView)
        return;
    CPt2 world;
    m_pView->DeviceToWorld(x, y, world);
    OnLButtonDown(flags, world);
}

void CSelTask::OnLButtonUp(UINT, int, int) {}

void CSelTask::OnRButtonDown(UINT, const CPt2&) {}

void CSelTask::OnRButtonDownDevice(UINT flags, int x, int y)
{
    if (!m_pView)
        return;
    CPt2 world;
    m_pView->DeviceToWorld(x, y, world);
    OnRButtonDown(flags, world);
}

void CSelTask::Activate()
{
    LoadSettings();
    m_active = 1;
    m_firstMove = 1;
    if (m_pHead)
        m_pHead->Begin(this);
}

void CSelTask::EraseFeedback()
{
    if (m_drawn && m_pHead) {
        SetChangeFlags(1);
        m_pHead->Draw(this, TRUE);
    }
    m_drawn = 0;
}

void CSelTask::Deactivate()
{
    if (!m_active)
        return;
    m_active = 0;
    if (m_pHead)
        m_pHead->End(this);
    EraseFeedback();
}

BOOL CSelTask::OnChar(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CSelTask::OnKey(BOOL, UINT, UINT, UINT)
{
    return FALSE;
}

void CSelTask::OnPoint(const CPt2& p)
{
    Deactivate();
    if (m_pHead)
        m_pHead->Finish(this);
    m_hasPoint = 1;
    m_final = p;
    if (m_pView)
        m_pView->WorldToDevice(p, m_finalDev);
}

void CSelTask::Stop(int code)
{
    Deactivate();
    if (m_pHead)
        m_pHead->Finish(this);
    m_stopCode = code;
}

void CSelTask::Redraw()
{
    if (m_drawn && m_pHead) {
        SetChangeFlags(1);
        m_pHead->Draw(this, FALSE);
    }
}

BOOL CSelTask::OnNotify(int, GeoList*)
{
    return FALSE;
}

BOOL CSelTask::HasPoint()
{
    return m_hasPoint ? TRUE : FALSE;
}

int CSelTask::GetStopCode()
{
    return m_stopCode;
}

BOOL CSelTask::GetPoint(CPt2* out, POINT* device)
{
    if (!m_hasPoint)
        return FALSE;
    if (out)
        *out = m_final;
    if (device)
        *device = m_finalDev;
    return TRUE;
}

void CSelTask::LoadSettings() {}

BOOL CSelTask::AllowSnap(UINT)
{
    return TRUE;
}

DbItemFilter CSelTask::GetPickFilter()
{
    return nullptr;
}

UINT CSelTask::GetCommandId()
{
    return 0;
}

void CSelTask::InvalidateAll()
{
    SetChangeFlags(1);
}
