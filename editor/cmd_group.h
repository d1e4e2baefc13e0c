// Tools > Group: the pre-selected entities at once, or those selected and accepted with
// RETURN, made one group on their layer under one undo record. Entities of more than one
// layer are refused.
#pragma once

#include "editor/cmd_delete.h"

class CGroupEntities : public CDeleteEntities {
public:
    explicit CGroupEntities(GeoList* preSelection);
    ~CGroupEntities() override;  // every mark goes

    void ProcessSelection(GeoList* list) override;
};

CSelTask* CreateGroupTask(CEtchelView& view);
