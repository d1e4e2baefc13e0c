// The input-handling base of every task: it turns the view's cursor positions into
// filtered world points (its own copies of the point filter and the running snaps),
// keeps the XOR feedback of its rubber-band chain on the screen while the cursor is over
// the view, and records the point of a click.
#pragma once

#include "editor/point_filter.h"
#include "editor/sel_state.h"
#include "model/database.h"
#include "shell/settings/snap_settings.h"

class CSelBkProc;
class CTaskView;
class CWnd;
struct GeoList;

// Stop codes: finished, and the cancel the view uses.
enum { TASK_FINISHED = 0, TASK_CANCELLED = 1 };
// OnNotify codes: a selection sub-task hands over its list; Edit > Select All.
enum { TASK_NOTIFY_SELECTION = 0, TASK_NOTIFY_SELECT_ALL = 1 };

inline bool DevicePointsEqual(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

class CSelTask : public CSelState, public CFilter, public CSnap {
public:
    CSelTask();
    ~CSelTask() override;
    CSelTask(const CSelTask&) = delete;
    CSelTask& operator=(const CSelTask&) = delete;

    virtual void Start(CTaskView& host) = 0;
    // The host's view record and database become the task's.
    virtual void Attach(CTaskView& host, CSelBkProc* head);
    virtual void AddBkProc(CSelBkProc* p);
    virtual CSelBkProc* RemoveBkProc(CSelBkProc* p);
    virtual CSelBkProc* GetBkProc();
    // Starts afresh at the cursor after a suspension or a new step.
    virtual void Resume();
    // The cursor pipeline: filter, work out what changed, erase with the old points, draw
    // with the new.
    virtual void OnMouseMove(UINT flags, const CPt2& world, int x, int y);
    virtual void OnMouseMoveWorld(UINT flags, const CPt2& world);
    // Outside the client area the feedback goes.
    virtual void OnMouseMoveDevice(UINT flags, int x, int y);
    virtual void OnLButtonDown(UINT flags, const CPt2& world);
    virtual void OnLButtonDownDevice(UINT flags, int x, int y);
    virtual void OnLButtonUp(UINT flags, int x, int y);
    virtual void OnRButtonDown(UINT flags, const CPt2& world);
    virtual void OnRButtonDownDevice(UINT flags, int x, int y);
    virtual void Activate();
    virtual void Deactivate();
    virtual BOOL OnChar(UINT ch, UINT repeat, UINT flags);
    virtual BOOL OnKey(BOOL down, UINT vk, UINT repeat, UINT flags);
    virtual void OnPoint(const CPt2& p);
    virtual void Stop(int code);
    // After the view painted: the feedback back on without erasing.
    virtual void Redraw();
    virtual BOOL OnNotify(int code, GeoList* list);
    virtual BOOL HasPoint();
    virtual int GetStopCode();
    virtual BOOL GetPoint(CPt2* out, POINT* device);
    virtual void LoadSettings();
    // Asked before a one-shot snap of that mode is pushed over the task.
    virtual BOOL AllowSnap(UINT modeBit);
    virtual DbItemFilter GetPickFilter();
    virtual UINT GetCommandId();
    virtual void InvalidateAll();

    BOOL IsActive() const { return m_active ? TRUE : FALSE; }
    BOOL IsDrawn() const { return m_drawn ? TRUE : FALSE; }
    BOOL IsFromClick() const { return m_fromClick ? TRUE : FALSE; }
    UINT GetClickFlags() const { return m_clickFlags; }
    CDatabase* GetDatabase() const { return m_pDb; }
    // Null before the task is attached.
    CTaskView* GetHost() const { return m_pHost; }
    // Unique for the process: a message meant for this task is checked against it.
    unsigned long GetSerial() const { return m_serial; }

protected:
    // The view window the task's messages go to (null before it is attached).
    CWnd* ViewWindow() const;
    // The screen cursor in client pixels when it is over the view window.
    bool CursorOverView(POINT* client) const;
    // Grid snap and ortho of a world point into the grid and final points, with their pixels.
    void FilterIntoState(const CPt2& world);
    // Recomputes the grid and final pixels from their world points.
    void UpdateDevicePoints();
    // The feedback off the screen, every part of it.
    void EraseFeedback();

    CSelBkProc* m_pHead = nullptr;
    int m_active = 0;
    int m_drawn = 0;
    int m_hasPoint = 0;
    int m_stopCode = 0;
    int m_firstMove = 0;
    int m_fromClick = 0;
    UINT m_clickFlags = 0;
    CDatabase* m_pDb = nullptr;
    CTaskView* m_pHost = nullptr;

private:
    const unsigned long m_serial;
};
