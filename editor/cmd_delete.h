// Modify > Delete: the pre-selected entities at once, or those selected and accepted with
// RETURN, deleted under one undo record.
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

private:
    GeoList* m_preSelection;
};

CSelTask* CreateDeleteTask(CEtchelView& view);
