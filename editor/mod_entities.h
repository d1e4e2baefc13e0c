// The base of the two-point transform commands: the entities they act on (the
// pre-selection, or what a selection sub-task pushed over the command hands over),
// RETURN at the first point for the centre of their extents, and the marks cleared when
// the command goes.
#pragma once

#include "editor/sel_point_task.h"

struct GeoList;

class CModEntities : public CSelPointTask {
public:
    // Takes the pre-selected list (null: none yet).
    CModEntities(GeoList* preSelection, int pointsPerRepetition);
    // Clears the marks of the drawing, which redraws the entities, and the status text.
    ~CModEntities() override;

    // The base start; with no entities yet, the selection sub-task with that prompt is
    // pushed over the command.
    virtual void StartWithSelection(CTaskView& host, UINT selectionPromptId);
    // The sub-task's list joins the command's.
    BOOL OnNotify(int code, GeoList* list) override;
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;

protected:
    GeoList* m_entities;
};
