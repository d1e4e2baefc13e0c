// The multi-step point collector every task derives from: one to four points per
// repetition, a prompt for each step, typed points, the running snap on a click, the
// ortho lock inverted while Shift is held, and the base point handed back to the
// application when the task goes.
#pragma once

#include "editor/rubber_band.h"
#include "editor/sel_task.h"

#include <string>

// Option bits.
enum {
    TASK_CHAIN = 0x01,          // a new repetition starts from the last point; hand it back unless cancelled
    TASK_KEEP_BASE = 0x02,      // the base point stays as found and is always handed back
    TASK_NO_ORTHO = 0x04,       // no ortho lock at all; Shift does nothing
    TASK_ORTHO_STEP1 = 0x08,    // ortho lock in step 1 too
    TASK_NO_END_PROMPT = 0x10,  // no prompt when the task goes
    TASK_NO_SNAPS = 0x20,       // no running snaps: every point is a pick
};

// Prompt strings of a task that goes: cancelled, or finished.
constexpr UINT IDS_TASK_CANCELLED = 17;
constexpr UINT IDS_TASK_IDLE_PROMPT = 22;

class CSelPointTask : public CSelTask {
public:
    CSelPointTask(int pointsPerRepetition, int options);
    // Hands the base point back and shows the closing prompt.
    ~CSelPointTask() override;

    void Start(CTaskView& host) override;
    void Resume() override;
    // With the running snaps: the nearest snap point of the entities under the aperture.
    void OnLButtonDown(UINT flags, const CPt2& world) override;
    // A right click acts as RETURN.
    void OnRButtonDown(UINT flags, const CPt2& world) override;
    void Activate() override;
    // The first character of a number (0 from Tools > Type) opens the Enter Point dialog
    // in the application's entry mode; its point is accepted on OK. Never handled.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    // Shift inverts the application's ortho lock while held.
    BOOL OnKey(BOOL down, UINT vk, UINT repeat, UINT flags) override;
    void OnPoint(const CPt2& p) override;
    void LoadSettings() override;

    // The step machine: the point goes into the table, becomes the application's base
    // point, and the next step begins; after the last one Execute runs.
    virtual void AcceptPoint(const CPt2& p, BOOL typed);
    virtual void GetPrompt(std::string& out);
    virtual void ShowPrompt();
    virtual void SaveBasePoint();
    virtual void BeginStep1() = 0;
    virtual void BeginStep2();
    virtual void BeginStep3();
    virtual void BeginStep4();
    // TRUE: again from step 1; FALSE: the task is done.
    virtual BOOL Execute() = 0;
    virtual void SetBasePoint(const CPt2& p);
    virtual BOOL LoadBasePoint();
    virtual void ClearBasePoint();

    // The remembered base point (the view's undo of a drawn line sets it on the idle task).
    void PresetBasePoint(BOOL valid, const CPt2* point);

    int GetStep() const { return m_step; }
    int GetPointsPerRepetition() const { return m_nPoints; }
    int GetOptions() const { return m_options; }
    const std::string& GetPromptText() const { return m_prompt; }
    // Point n of the repetition, 1 to 4.
    const CPt2& PointAt(int n) const { return m_points[n < 1 ? 0 : (n > 4 ? 3 : n - 1)]; }
    CSelBkProcDflt& GetHead() { return m_head; }

protected:
    // Whether the ortho lock may apply in the current step.
    bool OrthoAllowed() const;

    int m_nPoints;
    CPt2 m_points[4];
    CSelBkProcDflt m_head;
    int m_step = 1;
    CPt2 m_basePoint;
    int m_baseValid = 0;
    int m_options;
    std::string m_prompt;
};
