// Modify > Scale: the entities scaled about an origin by the distance to a second point,
// or by a factor typed into Enter Scale Factor (its size), shown scaling with the cursor,
// under one undo record; a factor of zero is refused with a message.
#pragma once

#include "editor/transform_entities.h"

class CEtchelView;

constexpr UINT IDS_UNDO_SCALE = 1008;
constexpr UINT IDS_ENTER_SCALE_FACTOR = 1052;
constexpr UINT IDS_SCALE_LABEL = 1053;
constexpr UINT IDS_SCALE_FACTOR_ZERO = 2400;

class CScaleEntities : public CTransformEntities {
public:
    explicit CScaleEntities(GeoList* preSelection);
    BOOL Execute() override;
};

CSelTask* CreateScaleTask(CEtchelView& view);
