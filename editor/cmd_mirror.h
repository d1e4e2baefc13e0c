// Modify > Mirror: mirrored copies of the entities, reflected in the line through two
// points and shown reflected with the cursor, under one undo record; the entities stay.
// Two points on one spot name no line: nothing is made.
#pragma once

#include "editor/transform_entities.h"

class CEtchelView;

constexpr UINT IDS_UNDO_MIRROR = 1011;

class CMirrorEntities : public CTransformEntities {
public:
    explicit CMirrorEntities(GeoList* preSelection);
    BOOL Execute() override;
};

CSelTask* CreateMirrorTask(CEtchelView& view);
