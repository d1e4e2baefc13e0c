// The one host a task is given: the view record the tasks draw on (its window receives
// their messages: WM_END_TASK, WM_TASK_PROMPT, WM_STATUS_TEXT and the RETURN of a right
// click), the document's database they work on, and what the application keeps for every
// task: the point filter, the running snaps and the entry mode of typed points. The
// drawing view implements it, answering with the application's own objects.
#pragma once

class CDBView;
class CDatabase;
class CFilter;
class CSnap;

class CTaskView {
public:
    virtual CDBView* GetViewRecord() = 0;
    virtual CDatabase* GetTaskDatabase() = 0;
    // Each task starts from a copy of it; its reference point is the base point that
    // tasks hand on to each other.
    virtual CFilter& GetPointFilter() = 0;
    virtual const CSnap& GetRunningSnaps() = 0;
    // POINT_ABSOLUTE, POINT_RELATIVE or POINT_POLAR.
    virtual int GetCoordMode() = 0;

protected:
    ~CTaskView() = default;
};
