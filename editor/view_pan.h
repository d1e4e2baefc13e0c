// View > Pan: the view moved by the vector from a reference point to a second point, once,
// pushed over the current task.
#pragma once
#include "editor/draw_line.h"

class CSelPan : public CStandard {
public:
    CSelPan();
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    BOOL Execute() override;
};

CSelTask* CreatePanTask();
