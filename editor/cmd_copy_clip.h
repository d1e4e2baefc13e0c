// Edit > Copy to Clipboard: the pre-selected entities at once, or those selected and
// accepted with RETURN, put on the clipboard as a picture and as the private block. The
// drawing and its undo list stay as they are.
#pragma once

#include "editor/cmd_delete.h"

class CCopyClip : public CDeleteEntities {
public:
    explicit CCopyClip(GeoList* preSelection);

    void ProcessSelection(GeoList* list) override;
};

CSelTask* CreateCopyClipTask(CEtchelView& view);
