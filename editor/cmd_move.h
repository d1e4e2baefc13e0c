// Modify > Move: the entities moved by the vector from a reference point to a new base
// point, shown moving with the cursor, under one undo record.
#pragma once

#include "editor/transform_entities.h"

class CEtchelView;

class CMoveEntities : public CTransformEntities {
public:
    explicit CMoveEntities(GeoList* preSelection);
    BOOL Execute() override;
};

CSelTask* CreateMoveTask(CEtchelView& view);
