// Modify > Rotate: the entities turned about a base point by the direction of a second
// point (counter-clockwise from the x axis, 0 to 360 degrees), or by an angle typed into
// Enter Rotation Angle (degrees), shown turning with the cursor, under one undo record.
#pragma once

#include "editor/transform_entities.h"

class CEtchelView;

constexpr UINT IDS_UNDO_ROTATE = 1005;
constexpr UINT IDS_ENTER_ROTATION_ANGLE = 1050;
constexpr UINT IDS_ANGLE_LABEL = 1051;

class CRotateEntities : public CTransformEntities {
public:
    explicit CRotateEntities(GeoList* preSelection);
    BOOL Execute() override;
};

CSelTask* CreateRotateTask(CEtchelView& view);
