#include "editor/snap_tasks.h"

#include "editor/entity_filters.h"
#include "editor/pick_size.h"
#include "editor/task_stack.h"
#include "kernel/geo_list.h"
#include "model/curve_edit.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_list_utils.h"
#include "model/pick_region.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/wnd.h"

namespace {

const CDBItem* First(const GeoList* entities)
{
    return static_cast<const CDBItem*>(LstFirstData(entities));
}

template <int (CDBItem::*Snap)(const CPt2&, CPt2&) const>
int AtPick(const CPt2& pick, const CPt2*, const GeoList* entities, CPt2& out)
{
    const CDBItem* first = First(entities);
    return first && (first->*Snap)(pick, out);
}

template <int (CDBItem::*Snap)(const CPt2&, const CPt2&, CPt2&) const>
int FromReference(const CPt2& pick, const CPt2* reference, const GeoList* entities, CPt2& out)
{
    const CDBItem* first = First(entities);
    return first && reference && (first->*Snap)(pick, *reference, out);
}

int Intersection(const CPt2& pick, const CPt2*, const GeoList* entities, CPt2& out)
{
    return CurveNearestIntersection(entities, pick, out, 0);
}

const SnapKind kSnapKinds[] = {
    {ID_SNAP_ENDPOINT, CSnap::kEndPoint, 32, AtPick<&CDBItem::SnapEndPoint>, nullptr},
    {ID_SNAP_NEAR, CSnap::kNear, 33, AtPick<&CDBItem::SnapNear>, nullptr},
    {ID_SNAP_CENTER, CSnap::kCenter, 35, AtPick<&CDBItem::SnapCenter>, nullptr},
    {ID_SNAP_QUADRANT, CSnap::kQuadrant, 36, AtPick<&CDBItem::SnapQuadrant>, nullptr},
    {ID_SNAP_PERPENDICULAR, CSnap::kPerpendicular, 38, FromReference<&CDBItem::SnapPerpendicular>, nullptr},
    {ID_SNAP_INTERSECTION, CSnap::kIntersection, 37, Intersection, nullptr},
    {ID_SNAP_MIDPOINT, CSnap::kMidpoint, 34, AtPick<&CDBItem::SnapMidPoint>, nullptr},
    {ID_SNAP_POINT, CSnap::kPoint, 2129, AtPick<&CDBItem::SnapPoint>, FilterIsPoint},
    {ID_SNAP_TANGENT, CSnap::kTangent, 40, FromReference<&CDBItem::SnapTangent>, nullptr},
};

const SnapKind* KindOf(UINT commandId)
{
    for (const SnapKind& k : kSnapKinds)
        if (k.commandId == commandId)
            return &k;
    return nullptr;
}

}  // namespace

CSnapSelTask::CSnapSelTask(const SnapKind& kind, CSelTask* parent)
    : CSelPointTask(1, TASK_KEEP_BASE | TASK_NO_ORTHO), m_kind(kind), m_parent(parent)
{
}

void CSnapSelTask::OnPoint(const CPt2&)
{
    AcceptPoint(m_raw, TRUE);
}

void CSnapSelTask::LoadSettings()
{
    CSelPointTask::LoadSettings();
    SetModes(0);
    m_head.SetPickBoxMode(PICKBOX_ONE_SHOT);
}

BOOL CSnapSelTask::AllowSnap(UINT)
{
    SendMessage(ViewWindow(), WM_END_TASK, TASK_FINISHED, 0);
    return TRUE;
}

UINT CSnapSelTask::GetCommandId()
{
    return m_kind.commandId;
}

DbItemFilter CSnapSelTask::GetPickFilter()
{
    return m_kind.filter;
}

void CSnapSelTask::GetPrompt(std::string& out)
{
    out = LoadString(m_kind.promptId);
}

void CSnapSelTask::BeginStep1()
{
    m_head.SetPickBoxMode(PICKBOX_ONE_SHOT);
    // The parent's links after its head follow one another: appending the first brings
    // the rest.
    if (m_parent && m_parent->GetBkProc())
        if (CSelBkProc* bands = m_parent->GetBkProc()->GetNext())
            AddBkProc(bands);
    Resume();
}

BOOL CSnapSelTask::Execute()
{
    const CPt2 pick = PointAt(1);
    CPickRegion region(m_pView, pick, SnapApertureHalfSize());
    region.includeGroupMembers = 1;
    region.select = 0;
    GeoList* found = LstCreate();
    if (found && m_pDb && m_pDb->SelectInRegion(&region, m_kind.filter, found) && LstHead(found)) {
        if (GeoListNode* nearest = LstFind(found, DbFindNearest(found, pick)))
            LstMoveToFront(found, nearest);
        CPt2 reference, out;
        const BOOL hasReference = GetReferencePoint(&reference);
        if (m_kind.find(pick, hasReference ? &reference : nullptr, found, out))
            DeliverPoint(out);
    }
    LstDestroy(found);
    return FALSE;
}

void CSnapSelTask::DeliverPoint(const CPt2& point)
{
    PostTaskPoint(ViewWindow(), point);
}

UINT SnapCommandBit(UINT commandId)
{
    const SnapKind* kind = KindOf(commandId);
    return kind ? kind->modeBit : 0;
}

CSelTask* NewSnapTask(UINT commandId, CSelTask* parent)
{
    const SnapKind* kind = KindOf(commandId);
    return kind ? new CSnapSelTask(*kind, parent) : nullptr;
}
