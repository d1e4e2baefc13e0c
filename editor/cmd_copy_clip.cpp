#include "editor/cmd_copy_clip.h"

#include "editor/etchel_view.h"
#include "model/database.h"
#include "model/db_item.h"
#include "platform/resource_ids.h"

CCopyClip::CCopyClip(GeoList* preSelection)
    : CDeleteEntities(preSelection, "Select entities to Copy (Hit RETURN to Accept or ESC to Cancel)",
                      ID_EDIT_COPY)
{
}

void CCopyClip::ProcessSelection(GeoList* list)
{
    // Unmarked first: the picture shows the entities as they are drawn.
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    if (auto* view = dynamic_cast<CEtchelView*>(ViewWindow()))
        view->CopyToClipboard(list);
}

CSelTask* CreateCopyClipTask(CEtchelView& view)
{
    return new CCopyClip(view.TakePreSelection(nullptr));
}
