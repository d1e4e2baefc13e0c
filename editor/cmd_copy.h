// Modify > Copy: copies of the entities placed by the vector from one reference point to
// each base point clicked, until ESC; each set of copies is one undo record.
#pragma once

#include "editor/transform_entities.h"

class CEtchelView;

class CCopyEntities : public CTransformEntities {
public:
    explicit CCopyEntities(GeoList* preSelection);
    BOOL Execute() override;
};

CSelTask* CreateCopyTask(CEtchelView& view);
