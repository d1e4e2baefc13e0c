#include "editor/cmd_ungroup.h"

#include "editor/entity_filters.h"
#include "editor/etchel_view.h"
#include "editor/undo_group.h"
#include "model/db_view.h"
#include "model/ent_group.h"
#include "platform/resource_ids.h"

namespace {
constexpr UINT IDS_UNDO_UNGROUP = 1001;
}  // namespace

CGroupExplode::CGroupExplode(GeoList* preSelection)
    : CDissolveTask(preSelection, FilterIsGroup, "Select Group to Ungroup (Hit ESC to Cancel)", ID_TOOLS_UNGROUP)
{
}

void CGroupExplode::Dissolve(CDBEntity* entity)
{
    auto* group = dynamic_cast<CGroup*>(entity);
    if (!group)
        return;
    Apply(new CUndoGroup(IDS_UNDO_UNGROUP, 0, group, m_pDb, m_pView));
}

CSelTask* CreateUngroupTask(CEtchelView& view)
{
    return new CGroupExplode(view.TakePreSelection(FilterIsGroup));
}
