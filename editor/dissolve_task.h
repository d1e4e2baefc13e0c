// The commands that dissolve one entity at a time (Ungroup, Explode): the pre-selected
// entities dissolved at once, each under its own undo record, and the command ends;
// without a pre-selection one entity is picked, and the prompt stays until a pick finds
// one.
#pragma once

#include "editor/sel_point_task.h"
#include "model/database.h"

class CDBEntity;
class CUndo;
struct GeoList;

class CDissolveTask : public CSelPointTask {
public:
    // Takes the pre-selected list (null: none); the cross-hair is off.
    CDissolveTask(GeoList* preSelection, DbItemFilter filter, const char* prompt, UINT commandId);
    ~CDissolveTask() override;

    void Start(CTaskView& host) override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    // The nearest entity under the pick box that the filter takes, dissolved; FALSE (the
    // command ends) once one was found.
    BOOL Execute() override;

protected:
    // One entity dissolved with its undo record handed to the view.
    virtual void Dissolve(CDBEntity* entity) = 0;
    // The record's change made (its Redo), then the record handed to the view.
    void Apply(CUndo* record);

private:
    GeoList* m_preSelection;
    DbItemFilter m_filter;
    const char* m_pickPrompt;
    UINT m_commandId;
};
