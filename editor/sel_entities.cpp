#include "editor/sel_entities.h"

#include "editor/pick_size.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_list_utils.h"
#include "model/pick_region.h"
#include "platform/messages.h"
#include "platform/wnd_input.h"

#include <cstdio>

namespace {

bool ShiftClick(int fromClick, UINT keyFlags)
{
    return fromClick && (keyFlags & MK_SHIFT);
}

}  // namespace

int SelEntitiesPick(CDatabase* db, CViewport* vp, DbItemFilter filter, const CPt2& p, int fromClick, UINT keyFlags)
{
    if (!db)
        return 0;
    const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // A typed point always starts afresh.
    if (!(fromClick && ((keyFlags & MK_SHIFT) || capsLock)))
        db->ClearMarks(vp, DB_MARK_SELECTED);
    CPickRegion region(vp, p, SelectionBoxHalfSize());
    region.redraw = 1;
    return capsLock ? db->CyclePick(&region, filter) : db->SelectInRegion(&region, filter, nullptr);
}

void SelEntitiesWindow(CDatabase* db, CViewport* vp, DbItemFilter filter, const CPt2& p1, const CPt2& p2,
                       int fromClick, UINT keyFlags)
{
    if (!db)
        return;
    if (!ShiftClick(fromClick, keyFlags))
        db->ClearMarks(vp, DB_MARK_SELECTED);
    CPickRegion region(vp, p1, p2);
    region.insideOnly = p2.x > p1.x ? 1 : 0;
    region.redraw = 1;
    db->SelectInRegion(&region, filter, nullptr);
}

void SelEntitiesToggleAll(CDatabase* db, CViewport* vp, DbItemFilter filter)
{
    if (db && !db->SetSelectionAll(vp, filter, 1))
        db->SetSelectionAll(vp, filter, 0);
}

GeoList* SelEntitiesAccept(CDatabase* db)
{
    GeoList* list = db ? LstCreate() : nullptr;
    if (!list)
        return nullptr;
    if (!db->GetSelection(list) || !LstHead(list)) {
        LstDestroy(list);
        return nullptr;
    }
    db->SelectionToHighlight(1);
    return list;
}

std::string SelEntitiesCountText(const CDatabase* db)
{
    char text[40];
    std::snprintf(text, sizeof text, "%ld Selected", long(db ? DbCountSelectedTop(db) : 0));
    return text;
}
