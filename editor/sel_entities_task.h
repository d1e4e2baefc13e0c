// The entity-selection task: picks, windows and crossings by the selection rules until
// RETURN or SPACE accepts what is selected; "A" selects all or none. Commands acting on
// a set of entities derive from it, and transform commands push it over themselves as a
// sub-task that hands its list to them. Cancelled before it made a list, it ends its
// parent as well.
#pragma once

#include "editor/rubber_band_figures.h"
#include "editor/sel_point_task.h"

#include <string>

struct GeoList;

class CSelEntities : public CSelPointTask {
public:
    CSelEntities(CSelTask* parent, DbItemFilter filter, int options);
    // Deselects everything and clears the status text.
    ~CSelEntities() override;

    void SetPrompt(const std::string& prompt) { m_selPrompt = prompt; }

    UINT GetCommandId() override;
    BOOL OnNotify(int code, GeoList* list) override;
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    // No running snaps while selecting.
    void LoadSettings() override;
    // The selection prompt; the status text shows how many are selected.
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    BOOL Execute() override;
    void Stop(int code) override;

    // The selected top-level entities become the result, highlighted, and go to
    // ProcessSelection; then the task ends. Nothing selected: the task goes on.
    virtual void FinishSelection();
    // The parent takes the list; commands replace this with their action.
    virtual void ProcessSelection(GeoList* list);

protected:
    CSelBkProcRect m_window;
    CSelTask* m_parent;        // not owned
    GeoList* m_result = nullptr;
    DbItemFilter m_filter;
    std::string m_selPrompt;
};
