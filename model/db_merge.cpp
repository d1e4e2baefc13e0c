#include "model/db_merge.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"
#include "model/clip_block_io.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_text.h"
#include "model/undo_replace.h"
#include "model/viewport.h"
#include "platform/messages.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"
#include "shell/settings/cad_settings.h"

#include <new>
#include <vector>

namespace {

constexpr UINT kPasteDescription = 1023;

bool IsDegenerate(CDBItem* item)
{
    switch (item->GetType()) {
    case DB_ITEM_CURVE: {
        const GeoCurve* curve = static_cast<CCurve*>(item)->GetCurve();
        return !curve || CrvLength(curve) <= g_geoZeroTol;
    }
    case DB_ITEM_GROUP:
    case DB_ITEM_PLINE: return static_cast<CGroup*>(item)->GetMemberCount() == 0;
    case DB_ITEM_TEXT: {
        const char* text = static_cast<CText*>(item)->GetText();
        return !text || !*text;
    }
    default: return false;
    }
}

// One pass; true when it deleted anything. A degenerate group has no members, so no
// deletion takes other items of the pass with it.
bool RemoveDegeneratePass(CDatabase* db)
{
    std::vector<CDBItem*> doomed;
    for (GeoListNode* n = LstHead(db->GetItems()); n; n = LstTail(n))
        if (IsDegenerate(static_cast<CDBItem*>(LstData(n))))
            doomed.push_back(static_cast<CDBItem*>(LstData(n)));
    for (CDBItem* item : doomed)
        DbDeleteEntity(db, item, nullptr);
    return !doomed.empty();
}

// The live entities of src, in order, on list; false when memory ran out.
bool CollectLive(const CDatabase* src, GeoList* list, int select)
{
    for (GeoListNode* n = LstHead(src->GetItems()); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (item->IsDeleted() || !DbAsEntity(item))
            continue;
        if (!LstAppend(list, item))
            return false;
        if (select)
            item->SetSelected(1);
    }
    return true;
}

}  // namespace

void DbRemoveDegenerate(CDatabase* db)
{
    while (RemoveDegeneratePass(db)) {
    }
}

int DbDeleteEntity(CDatabase* db, CDBItem* entity, CViewport* vp)
{
    if (entity->GetGroupId() != 0) {
        CDBItem* group = db->FindById(entity->GetGroupId());
        CDBEntity* member = DbAsEntity(entity);
        if (group && member && (group->GetType() == DB_ITEM_GROUP || group->GetType() == DB_ITEM_PLINE))
            static_cast<CGroup*>(group)->RemoveMember(member);
    }
    return db->DeleteEntity(entity, vp);
}

CDBEntity* DbFindEqual(const CDBEntity* entity, const GeoList* list)
{
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n)) {
        CDBEntity* other = DbAsEntity(static_cast<CDBItem*>(LstData(n)));
        if (other && other != entity && !other->IsDeleted() && entity->IsDuplicateOf(other))
            return other;
    }
    return nullptr;
}

int DbMerge(CDatabase* dst, CDatabase* src, CViewport*, int renameLayers, GeoList* newEntities,
            GeoList* newLayers, int select)
{
    DbRemoveDegenerate(src);
    for (GeoListNode* n = LstHead(src->GetItems()); n;) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        n = LstTail(n);
        const CDBEntity* entity = DbAsEntity(item);
        if (entity && !item->IsDeleted() && DbFindEqual(entity, dst->GetItems()))
            DbDeleteEntity(src, item, nullptr);
    }
    // Groups whose members were all dropped go now; what is left is what arrives.
    DbRemoveDegenerate(src);
    if (!CollectLive(src, newEntities, select))
        return 0;
    return dst->MergeFrom(src, renameLayers, newLayers);
}

int DbMergeWithUndo(CDatabase* doc, CDatabase* src, UINT descriptionId, CViewport* vp)
{
    GeoList* entities = LstCreate();
    GeoList* layers = LstCreate();
    const CCadSettings& settings = GetCadSettings();
    int ok = entities && layers &&
             DbMerge(doc, src, vp, settings.renameDuplicateLayers, entities, layers, settings.selectOnImport);
    if (ok && entities->count > 0) {
        CUndoMerge* record = new (std::nothrow) CUndoMerge(descriptionId, doc, vp, entities, layers);
        CCmdTarget* view = vp ? static_cast<CCmdTarget*>(vp->GetWnd()) : nullptr;
        if (!record)
            ShowUndoMemoryError();
        else if (view)
            SendMessage(view, WM_ADD_UNDO, 0, LPARAM(record));
        else
            delete record;  // nobody to keep it: the merge stays without an undo step
    }
    LstDestroy(entities);
    LstDestroy(layers);
    return ok;
}

int DbPasteClipboard(const unsigned char* data, size_t size, CDatabase* doc, CViewport* vp)
{
    CDatabase temporary;
    if (!DbReadClipboard(data, size, &temporary))
        return 0;
    return DbMergeWithUndo(doc, &temporary, kPasteDescription, vp);
}

void ShowUndoMemoryError()
{
    AfxMessageBox("Not enough memory to save UNDO information.");
}
