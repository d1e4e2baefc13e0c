// Modify > Fillet: two curves, or two neighbouring segments of one polyline, picked one
// after the other and joined by an arc of the fillet radius (a sharp corner at radius 0);
// the radius can be typed at any time. One undo record a fillet; repeats until ESC.
#pragma once

#include "editor/typed_value_task.h"
#include "model/pt2.h"

class CDBEntity;
class CEtchelView;
struct GeoList;

class CFillet : public CTypedValueTask {
public:
    // Keeps the first curve of the pre-selection (null: none), picked at its middle, and
    // frees the list.
    explicit CFillet(GeoList* preSelection);
    ~CFillet() override;  // the first entity's highlight goes

    void Start(CTaskView& host) override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    BOOL Execute() override;

    CDBEntity* GetFirst() const { return m_first; }

private:
    // The pair after its check, filleted; a message when that is not possible.
    void FilletPair(CDBEntity* second, const CPt2& secondPick);
    void DropFirst();

    CDBEntity* m_first = nullptr;  // not owned
    int m_firstIsSegment = 0;
    CPt2 m_firstPick;
};

CSelTask* CreateFilletTask(CEtchelView& view);
