// Tools > Query: each pick lists every entity under the pick box (the members of groups
// only with Ctrl held) in the Query window, which shows them one at a time; "+" and "-"
// step through them as ">>" and "<<" do. Repeats until Done, closing the window, ESC or
// another command. Over the Engrave wizard the query starts from nothing and the wizard's
// marks come back when it ends.
#pragma once

#include "editor/kept_marks.h"
#include "editor/sel_point_task.h"

class CEtchelView;
class CQueryDlg;
struct GeoList;

class CQueryTask : public CSelPointTask {
public:
    // The pre-selection (null: none) is what the window shows first; the task owns it.
    explicit CQueryTask(GeoList* preSelection);
    ~CQueryTask() override;

    // The window opens beside the view without taking the keyboard.
    void Start(CTaskView& host) override;
    void Stop(int code) override;
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    // No running snaps: a click picks what lies under it.
    void LoadSettings() override;
    void BeginStep1() override;
    BOOL Execute() override;

    // Null before the start and after the stop.
    CQueryDlg* GetWindow() const { return m_window; }

private:
    void CloseWindow();
    // Done in the window: the commands pushed over this one are cancelled, then it ends.
    void EndFromWindow();

    CQueryDlg* m_window = nullptr;
    GeoList* m_list;  // owned, the entities not
    CKeptMarks m_wizardMarks;
};

CSelTask* CreateQueryTask(CEtchelView& view);
