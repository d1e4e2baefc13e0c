#include "model/ent_list_utils.h"

#include "kernel/geo_box.h"
#include "kernel/geo_list.h"
#include "model/db_entity.h"

namespace {

CDBItem* ItemOf(const GeoListNode* n)
{
    return static_cast<CDBItem*>(LstData(n));
}

}  // namespace

GeoList* DbTakeSelection(CDatabase* db, CViewport* vp, GeoList* list, DbItemFilter filter, int highlight)
{
    if (!db)
        return nullptr;
    GeoList* out = list ? list : LstCreate();
    if (!out)
        return nullptr;
    GeoListNode* mark = LstTail(out);
    db->GetSelection(out);
    GeoListNode* first = mark ? LstTail(mark) : LstHead(out);
    if (!first) {
        if (!list)
            LstDestroy(out);
        return nullptr;
    }
    if (filter) {
        // Only what was appended here is filtered; the caller's own entries stay.
        for (GeoListNode* n = first; n;) {
            GeoListNode* next = LstTail(n);
            CDBItem* item = ItemOf(n);
            if (!filter(item)) {
                LstRemoveNode(out, n);
                item->ToggleMarks(vp, DB_MARK_SELECTED);
            }
            n = next;
        }
        if (out->count == 0) {
            if (!list)
                LstDestroy(out);
            return nullptr;
        }
    }
    if (highlight)
        db->SelectionToHighlight(0);
    return out;
}

GeoBox& DbListExtents(const GeoList* list, GeoBox& box)
{
    GeoBoxSetEmpty(&box);
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
        ItemOf(n)->AddExtents(box);
    return box;
}

int DbCountSelectedTop(const CDatabase* db)
{
    int count = 0;
    for (GeoListNode* n = LstHead(db ? db->GetItems() : nullptr); n; n = LstTail(n)) {
        const CDBItem* item = ItemOf(n);
        if (item->IsSelected() && !db->IsGroupMarked(item->GetGroupId(), DB_MARK_SELECTED))
            ++count;
    }
    return count;
}

int DbSameLayer(const GeoList* list)
{
    for (GeoListNode* n = LstHead(list); n && LstTail(n); n = LstTail(n)) {
        const CDBEntity* a = DbAsEntity(ItemOf(n));
        const CDBEntity* b = DbAsEntity(ItemOf(LstTail(n)));
        if ((a ? a->GetLayer() : nullptr) != (b ? b->GetLayer() : nullptr))
            return 0;
    }
    return 1;
}

CDBItem* DbFindNearest(const GeoList* list, const CPt2& point)
{
    double best = 1e99;
    CDBItem* nearest = nullptr;
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n)) {
        if (ItemOf(n)->HitTest(point, &best))
            nearest = ItemOf(n);
    }
    return nearest;
}
