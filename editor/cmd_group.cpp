#include "editor/cmd_group.h"

#include "editor/etchel_view.h"
#include "editor/undo_group.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "model/db_view.h"
#include "model/ent_group.h"
#include "model/ent_list_utils.h"
#include "model/viewport.h"
#include "platform/doc.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"

namespace {
constexpr UINT IDS_GROUP_LAYERS = 2401;
constexpr UINT IDS_UNDO_GROUP = 1000;
}  // namespace

CGroupEntities::CGroupEntities(GeoList* preSelection)
    : CDeleteEntities(preSelection, "Select entities to Group (Hit RETURN to Accept or ESC to Cancel)",
                      ID_TOOLS_GROUP)
{
}

CGroupEntities::~CGroupEntities()
{
    if (m_pDb)
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
}

void CGroupEntities::ProcessSelection(GeoList* list)
{
    if (!DbSameLayer(list)) {
        AfxMessageBox(IDS_GROUP_LAYERS);
        return;
    }
    CLayer* layer = nullptr;
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n)) {
        auto* entity = static_cast<CDBEntity*>(LstData(n));
        layer = entity->GetLayer();
        entity->Draw(m_pView, VP_ERASE);
        entity->SetHighlighted(0);
    }
    auto* group = new CGroup;
    if (!m_pDb->AddEntity(group, 0, layer)) {
        delete group;
        return;
    }
    group->AddMembers(list);
    if (auto* doc = dynamic_cast<CDocument*>(m_pDb))
        doc->UpdateAllViews(nullptr, 0, group);
    SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(new CUndoGroup(IDS_UNDO_GROUP, 1, group, m_pDb, m_pView)));
}

CSelTask* CreateGroupTask(CEtchelView& view)
{
    return new CGroupEntities(view.TakePreSelection(nullptr));
}
