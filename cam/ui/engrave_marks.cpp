#include "cam/ui/engrave_marks.h"

#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"

namespace {

void ForEachEntity(const GeoList* list, void (*apply)(CDBItem*, int), int arg)
{
    if (!list)
        return;
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
        apply(static_cast<CDBItem*>(LstData(n)), arg);
}

void SetMarks(CDBItem* item, int flags, int on)
{
    if (flags & ENGRAVE_MARK_SELECTED)
        item->SetSelected(on);
    if (flags & ENGRAVE_MARK_HIGHLIGHTED)
        item->SetHighlighted(on);
}

}  // namespace

void MarkEntitiesUsed(const GeoList* list, int on)
{
    ForEachEntity(list, on ? [](CDBItem* e, int) { e->SetFlags(DB_FLAG_TOOLPATH, 1); }
                           : [](CDBItem* e, int) { e->SetFlags(DB_FLAG_TOOLPATH, 0); },
                  0);
}

void HighlightEntities(CEtchelView* view, const GeoList* list, int flags)
{
    ForEachEntity(list, [](CDBItem* e, int f) { SetMarks(e, f, 1); }, flags);
    if (view) {
        view->Invalidate();
        view->UpdateWindow();
    }
}

void UnhighlightEntities(CEtchelView* view, const GeoList* list, int flags)
{
    if (list) {
        ForEachEntity(list, [](CDBItem* e, int f) { SetMarks(e, f, 0); }, flags);
        return;
    }
    if (view && view->GetDocument())
        view->GetDocument()->ClearMarks(view->GetViewRecord(), DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
}
