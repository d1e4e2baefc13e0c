// Modify > Copy: copies of the entities placed by the vector from one reference point to
// each base point clicked, until ESC; each set of copies is one undo record.
#pragma once

#include "editor/mod_entities.h"
#include "editor/rubber_band_figures.h"

class CEtchelView;

class CCopyEntities : public CModEntities {
public:
    explicit CCopyEntities(GeoList* preSelection);

    void Start(CTaskView& host) override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    // The band joins once and stays while copies are placed.
    void BeginStep2() override;
    BOOL Execute() override;

private:
    CSelBkProcMove m_band;
    int m_bandOn = 0;
};

CSelTask* CreateCopyTask(CEtchelView& view);
