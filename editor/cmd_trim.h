// Modify > Trim/Extend: a boundary curve picked, then the curve to cut back to it (the
// piece under the pick, between its neighbouring crossings) or, when there is nothing to
// cut, to lengthen up to it; one undo record each time, and a new boundary every time.
#pragma once

#include "editor/sel_point_task.h"

class CDBEntity;
class CEtchelView;

class CTrim : public CSelPointTask {
public:
    CTrim();
    ~CTrim() override;  // the boundary's highlight goes

    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    BOOL Execute() override;

    CDBEntity* GetBoundary() const { return m_boundary; }

private:
    // The result code of cutting or lengthening what point 2 picked; the changes are made.
    int TrimOrExtend(CDBEntity* picked);
    void DropBoundary();

    CDBEntity* m_boundary = nullptr;  // not owned; a polyline segment when one was picked
};

CSelTask* CreateTrimTask(CEtchelView& view);
