#include "editor/sel_point_task.h"

#include "editor/dlg_value_point.h"
#include "editor/snap_running.h"
#include "editor/task_view.h"
#include "model/db_view.h"
#include "platform/string_table.h"
#include "platform/wnd.h"
#include "platform/wnd_input.h"

CSelPointTask::CSelPointTask(int pointsPerRepetition, int options)
    : m_nPoints(pointsPerRepetition < 1 ? 1 : (pointsPerRepetition > 4 ? 4 : pointsPerRepetition)),
      m_options(options)
{
}

CSelPointTask::~CSelPointTask()
{
    SaveBasePoint();
    if (const char* text = AfxFindString(m_stopCode ? IDS_TASK_CANCELLED : IDS_TASK_IDLE_PROMPT))
        m_prompt = text;
    if (!(m_options & TASK_NO_END_PROMPT))
        ShowPrompt();
}

void CSelPointTask::Start(CTaskView& host)
{
    m_step = 1;
    Attach(host, &m_head);
    LoadBasePoint();
    BeginStep1();
    if ((m_options & TASK_CHAIN) && m_baseValid)
        AcceptPoint(m_basePoint, FALSE);
}

void CSelPointTask::Resume()
{
    CSelTask::Resume();
    GetPrompt(m_prompt);
    ShowPrompt();
}

void CSelPointTask::Activate()
{
    CSelTask::Activate();
    GetPrompt(m_prompt);
    ShowPrompt();
    const int mode = m_head.GetPickBoxMode();
    if (mode != PICKBOX_SELECT && mode != PICKBOX_ONE_SHOT)
        m_head.SetPickBoxMode(IsEnabled() && GetModes() ? PICKBOX_SNAP : PICKBOX_NONE);
}

void CSelPointTask::OnLButtonDown(UINT flags, const CPt2& world)
{
    if (!m_active)
        Activate();
    EraseFeedback();
    m_raw = world;
    FilterPoint(world, &m_grid, &m_final);
    CPt2 reference, snapped;
    const BOOL hasReference = GetReferencePoint(&reference);
    if (SnapFindRunning(*this, m_pView, m_pDb, GetPickFilter(), m_grid, hasReference ? &reference : nullptr,
                        &snapped))
        m_final = snapped;
    UpdateDevicePoints();
    m_clickFlags = flags;
    m_fromClick = 1;
    OnPoint(m_final);
}

void CSelPointTask::OnRButtonDown(UINT, const CPt2&)
{
    SendMessage(ViewWindow(), WM_CHAR, VK_RETURN, 0);
}

BOOL CSelPointTask::OnChar(UINT ch, UINT, UINT)
{
    const bool numberStart = ch == 0 || (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
    if (!numberStart)
        return FALSE;
    Deactivate();
    CPt2 reference;
    const BOOL hasReference = GetReferencePoint(&reference);
    CDlgPtSel dialog(m_pHost ? m_pHost->GetCoordMode() : POINT_ABSOLUTE, ch, hasReference ? &reference : nullptr);
    if (dialog.DoModal() == IDOK)
        AcceptPoint(dialog.GetPoint(), TRUE);
    return FALSE;
}

bool CSelPointTask::OrthoAllowed() const
{
    return !(m_options & TASK_NO_ORTHO) && (m_step != 1 || (m_options & TASK_ORTHO_STEP1));
}

BOOL CSelPointTask::OnKey(BOOL down, UINT vk, UINT, UINT)
{
    if (!m_active || vk != VK_SHIFT || !OrthoAllowed())
        return FALSE;
    const BOOL appOrtho = m_pHost ? m_pHost->GetPointFilter().IsOrtho() : FALSE;
    const BOOL wanted = down ? !appOrtho : appOrtho;
    if (IsOrtho() != wanted) {
        SetOrtho(wanted);
        POINT client;
        if (CursorOverView(&client))
            OnMouseMoveDevice(0, client.x, client.y);
    }
    return FALSE;
}

void CSelPointTask::OnPoint(const CPt2& p)
{
    AcceptPoint(p, TRUE);
}

void CSelPointTask::LoadSettings()
{
    if (m_pHost) {
        const CFilter& filter = m_pHost->GetPointFilter();
        SetOrtho(filter.IsOrtho());
        SetGridSnap(filter.IsGridSnap());
        CFilter::SetMode(filter.GetMode());
        SetGridSpacing(filter.GetGridSpacing());
        CPt2 reference;
        if (filter.GetReferencePoint(&reference))
            SetReferencePoint(reference);
        else
            ClearReferencePoint();
        const CSnap& snaps = m_pHost->GetRunningSnaps();
        SetEnabled(snaps.IsEnabled());
        SetModes(snaps.GetModes());
        SetAperture(snaps.GetAperture());
    }
    if (m_options & TASK_NO_SNAPS)
        SetEnabled(FALSE);
    if (!OrthoAllowed())
        SetOrtho(FALSE);
    else if (GetKeyState(VK_SHIFT) & 0x8000)
        SetOrtho(m_pHost ? !m_pHost->GetPointFilter().IsOrtho() : TRUE);
}

void CSelPointTask::AcceptPoint(const CPt2& p, BOOL)
{
    CSelTask::OnPoint(p);
    GetPoint(&m_points[m_step - 1], nullptr);
    SetBasePoint(p);
    if (m_step == m_nPoints) {
        m_step = 1;
        if (!Execute()) {
            // The view ends the task, which may delete this object.
            SendMessage(ViewWindow(), WM_END_TASK, TASK_FINISHED, 0);
            return;
        }
    } else {
        ++m_step;
    }
    switch (m_step) {
    case 1:
        if (!(m_options & TASK_KEEP_BASE))
            LoadBasePoint();
        BeginStep1();
        if ((m_options & TASK_CHAIN) && m_baseValid)
            OnPoint(m_basePoint);
        break;
    case 2:
        BeginStep2();
        break;
    case 3:
        BeginStep3();
        break;
    default:
        BeginStep4();
        break;
    }
}

void CSelPointTask::GetPrompt(std::string& out)
{
    if (const char* text = AfxFindString(IDS_TASK_IDLE_PROMPT))
        out = text;
}

void CSelPointTask::ShowPrompt()
{
    // The text is valid for the time of the call only.
    SendMessage(ViewWindow(), WM_TASK_PROMPT, 0, LPARAM(m_prompt.c_str()));
}

void CSelPointTask::SaveBasePoint()
{
    if (m_baseValid && ((m_options & TASK_KEEP_BASE) || (m_stopCode == TASK_FINISHED && (m_options & TASK_CHAIN))))
        SetBasePoint(m_basePoint);
    else
        ClearBasePoint();
}

void CSelPointTask::BeginStep2() {}
void CSelPointTask::BeginStep3() {}
void CSelPointTask::BeginStep4() {}

void CSelPointTask::SetBasePoint(const CPt2& p)
{
    if (m_pHost)
        m_pHost->GetPointFilter().SetReferencePoint(p);
}

BOOL CSelPointTask::LoadBasePoint()
{
    m_baseValid = m_pHost && m_pHost->GetPointFilter().GetReferencePoint(&m_basePoint) ? 1 : 0;
    return m_baseValid ? TRUE : FALSE;
}

void CSelPointTask::ClearBasePoint()
{
    if (m_pHost)
        m_pHost->GetPointFilter().ClearReferencePoint();
}

void CSelPointTask::PresetBasePoint(BOOL valid, const CPt2* point)
{
    if (valid && !point)
        return;
    m_baseValid = valid ? 1 : 0;
    if (valid)
        m_basePoint = *point;
}
