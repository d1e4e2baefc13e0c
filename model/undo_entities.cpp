#include "model/undo_entities.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/ent_group.h"

void UndoRedraw(CDBItem* item, CViewport* vp, int mode)
{
    if (vp && !item->IsDeleted() && item->IsVisible())
        item->Draw(vp, mode);
}

void UndoDestroyEntities(CDatabase* db, GeoList* items)
{
    // Members leave the list first: a group destroyed earlier in the walk has already
    // destroyed them.
    for (GeoListNode* n = LstHead(items); n;) {
        GeoListNode* next = LstTail(n);
        if (static_cast<CDBItem*>(LstData(n))->GetGroupId() != 0)
            LstRemoveNode(items, n);
        n = next;
    }
    for (GeoListNode* n = LstHead(items); n; n = LstTail(n))
        db->DeleteEntity(static_cast<CDBItem*>(LstData(n)), nullptr);
    LstClear(items);
}

void UndoRefreshGroups(CDatabase* db, const CDBItem* member)
{
    for (int id = db ? member->GetGroupId() : 0; id;) {
        auto* group = dynamic_cast<CGroup*>(db->FindById(id));
        if (!group)
            return;
        group->UpdateExtents();
        id = group->GetGroupId();
    }
}
