// Tools > Ungroup: groups dissolved into their members, each under its own undo record.
// A polyline is not a group here (Explode dissolves it).
#pragma once

#include "editor/dissolve_task.h"

class CEtchelView;
class CSelTask;

class CGroupExplode : public CDissolveTask {
public:
    // Takes the pre-selected groups (null: none).
    explicit CGroupExplode(GeoList* preSelection);


protected:
    void Dissolve(CDBEntity* group) override;
};

CSelTask* CreateUngroupTask(CEtchelView& view);
