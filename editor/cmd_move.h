// Modify > Move: the entities moved by the vector from a reference point to a new base
// point, shown moving with the cursor, under one undo record.
#pragma once

#include "editor/mod_entities.h"
#include "editor/rubber_band_figures.h"

class CEtchelView;

class CMoveEntities : public CModEntities {
public:
    explicit CMoveEntities(GeoList* preSelection);

    void Start(CTaskView& host) override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    BOOL Execute() override;

private:
    CSelBkProcMove m_band;
};

CSelTask* CreateMoveTask(CEtchelView& view);
