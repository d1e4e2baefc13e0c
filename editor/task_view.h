// What the task stack needs of the drawing view: the view record the tasks draw on (its
// window receives their messages: WM_END_TASK, WM_TASK_PROMPT, WM_STATUS_TEXT and the
// RETURN of a right click) and the document's database they work on. The drawing view
// implements it.
#pragma once

class CDBView;
class CDatabase;

class CTaskView {
public:
    virtual CDBView* GetViewRecord() = 0;
    virtual CDatabase* GetTaskDatabase() = 0;

protected:
    ~CTaskView() = default;
};
