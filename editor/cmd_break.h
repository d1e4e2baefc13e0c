// Modify > Break: the picked curve or open polyline split into two entities at a point
// (which may snap), one undo record each time; repeats until ESC.
#pragma once

#include "editor/sel_point_task.h"

class CDBEntity;
class CEtchelView;
struct GeoList;

class CBreak : public CSelPointTask {
public:
    // Keeps the first curve or polyline of the pre-selection (null: none) and frees it.
    explicit CBreak(GeoList* preSelection);
    ~CBreak() override;  // the held entity's highlight goes

    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    // The running snaps only for the break point, not for picking the entity.
    void LoadSettings() override;
    void BeginStep1() override;
    void BeginStep2() override;
    BOOL Execute() override;

private:
    void Hold(CDBEntity* entity);
    void Drop();

    CDBEntity* m_entity = nullptr;  // not owned
};

CSelTask* CreateBreakTask(CEtchelView& view);
