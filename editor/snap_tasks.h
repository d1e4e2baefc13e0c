// One-shot object snaps: a task pushed over the current command that waits for one click
// near an entity, finds the point of its kind there (end point, middle, centre, quadrant,
// near point, perpendicular foot or tangent point from the last point, intersection, or a
// point entity), ends itself and posts the point to the view, which hands it to the
// command. The command's rubber bands keep following the cursor meanwhile.
#pragma once

#include "editor/sel_point_task.h"

struct GeoList;

// How the point of one kind is found: 1 with out set when the entities at the pick offer
// one (the nearest entity first, the others its intersection partners); reference is the
// last point, or null.
typedef int (*SnapFinder)(const CPt2& pick, const CPt2* reference, const GeoList* entities, CPt2& out);

struct SnapKind {
    UINT commandId;
    UINT modeBit;
    UINT promptId;
    SnapFinder find;
    DbItemFilter filter;  // the entities it looks at; null: all
};

class CSnapSelTask : public CSelPointTask {
public:
    // parent: the task that receives the point (not owned).
    CSnapSelTask(const SnapKind& kind, CSelTask* parent);

    // The pick is where the cursor really is, without grid snap.
    void OnPoint(const CPt2& point) override;
    void LoadSettings() override;
    // Another snap asked for: this one ends, and the view pushes the new one over the parent.
    BOOL AllowSnap(UINT modeBit) override;
    UINT GetCommandId() override;
    DbItemFilter GetPickFilter() override;
    void GetPrompt(std::string& out) override;
    // The parent's rubber bands join this task's chain.
    void BeginStep1() override;
    // Finds the point under the aperture and delivers it; the task is then done.
    BOOL Execute() override;

    // Posts the point to the view for its current task.
    virtual void DeliverPoint(const CPt2& point);

    CSelTask* GetParentTask() const { return m_parent; }

private:
    const SnapKind& m_kind;
    CSelTask* m_parent;
};

// The mode bit of a snap command (0 for another id).
UINT SnapCommandBit(UINT commandId);
// The one-shot snap task of a snap command over parent, or null for another id.
CSelTask* NewSnapTask(UINT commandId, CSelTask* parent);
