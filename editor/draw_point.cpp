#include "editor/draw_point.h"

#include "model/ent_point.h"
#include "platform/resource_ids.h"

#include <new>

CDrawPoint::CDrawPoint() : CSelPointTask(1, TASK_NO_ORTHO) {}

UINT CDrawPoint::GetCommandId()
{
    return ID_DRAW_POINT;
}

void CDrawPoint::GetPrompt(std::string& out)
{
    out = "Select coordinates for Point (Hit ESC to Cancel)";
}

void CDrawPoint::BeginStep1()
{
    Resume();
}

BOOL CDrawPoint::Execute()
{
    AddDrawnEntity(*this, new (std::nothrow) CDBPoint(m_points[0]), IDS_UNDO_DRAW_POINT, m_basePoint, m_baseValid,
                   CPt2(), 0);
    return TRUE;
}

CSelTask* CreateDrawPointTask()
{
    return new (std::nothrow) CDrawPoint;
}
