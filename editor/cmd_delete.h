// Modify > Delete: the pre-selected entities at once, or those selected and accepted with
// RETURN, deleted under one undo record. The other commands that act once on a chosen set
// (Copy to Clipboard, Change Layer, Group) start the same way.
#pragma once

#include "editor/sel_entities_task.h"

class CEtchelView;

class CDeleteEntities : public CSelEntities {
public:
    // Takes the pre-selected list (null: none).
    explicit CDeleteEntities(GeoList* preSelection);
    ~CDeleteEntities() override;

    // With a pre-selection, its entities are selected and a RETURN ends the selection.
    void Start(CTaskView& host) override;
    UINT GetCommandId() override;
    void ProcessSelection(GeoList* list) override;

protected:
    CDeleteEntities(GeoList* preSelection, const char* prompt, UINT commandId);

private:
    GeoList* m_preSelection;
    UINT m_commandId;
};

CSelTask* CreateDeleteTask(CEtchelView& view);
