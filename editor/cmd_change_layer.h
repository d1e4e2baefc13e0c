// Modify > Change Layer: the pre-selected entities at once, or those selected and accepted
// with RETURN, moved to the layer chosen in the Select Layer dialog under one undo record.
#pragma once

#include "editor/cmd_delete.h"

class CChangeLayer : public CDeleteEntities {
public:
    explicit CChangeLayer(GeoList* preSelection);

    // The dialog offers the layer of the first entity; Cancel moves nothing. The marks go
    // in either case.
    void ProcessSelection(GeoList* list) override;
};

CSelTask* CreateChangeLayerTask(CEtchelView& view);
