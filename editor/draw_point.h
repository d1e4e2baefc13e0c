// Draw > Point: one point entity per click until stopped.
#pragma once
#include "editor/draw_line.h"

constexpr UINT IDS_UNDO_DRAW_POINT = 1020;

class CDrawPoint : public CSelPointTask {
public:
    CDrawPoint();
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    BOOL Execute() override;
};

CSelTask* CreateDrawPointTask();
