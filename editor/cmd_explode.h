// Modify > Explode: a polyline (a rectangle too) dissolved into its lines and arcs, a text
// replaced by the lines and arcs that trace it, each under its own undo record.
#pragma once

#include "editor/dissolve_task.h"

class CEtchelView;
class CSelTask;
class CText;

class CExplode : public CDissolveTask {
public:
    // Takes the pre-selected texts and polylines (null: none).
    explicit CExplode(GeoList* preSelection);


protected:
    void Dissolve(CDBEntity* entity) override;

private:
    void ExplodeText(CText* text);
};

CSelTask* CreateExplodeTask(CEtchelView& view);
