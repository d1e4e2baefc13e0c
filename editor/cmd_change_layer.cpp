#include "editor/cmd_change_layer.h"

#include "editor/etchel_view.h"
#include "editor/view_hooks.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/wnd.h"

CChangeLayer::CChangeLayer(GeoList* preSelection)
    : CDeleteEntities(preSelection, "Select entities to Change Layer (Hit RETURN to Accept or ESC to Cancel)",
                      ID_MODIFY_CHANGE_LAYER)
{
}

void CChangeLayer::ProcessSelection(GeoList* list)
{
    const auto* first = dynamic_cast<const CDBEntity*>(static_cast<CDBItem*>(LstFirstData(list)));
    Deactivate();
    const ViewAppHooks& hooks = EditorViewHooks();
    CLayer* chosen = hooks.selectLayer ? hooks.selectLayer(m_pDb, first ? first->GetLayer() : nullptr) : nullptr;
    if (chosen) {
        // The view moves the selected entities only while the flag is up.
        const int wasMoving = m_pDb->GetLayerMoveFlag();
        m_pDb->SetLayerMoveFlag(1);
        m_pDb->HighlightToSelection(0);
        SendMessage(ViewWindow(), WM_LAYER_NOTIFY, 5, LPARAM(chosen));
        m_pDb->SetLayerMoveFlag(wasMoving);
    }
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
}

CSelTask* CreateChangeLayerTask(CEtchelView& view)
{
    return new CChangeLayer(view.TakePreSelection(nullptr));
}
