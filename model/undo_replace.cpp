#include "model/undo_replace.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "model/group_seat.h"
#include "model/layer.h"
#include "model/undo_entities.h"

IMPLEMENT_DYNAMIC(CUndoReplace, CUndo)
IMPLEMENT_DYNAMIC(CUndoMerge, CUndoReplace)

namespace {

// A new list holding the nodes of given (which is left empty).
GeoList* TakeNodes(GeoList* given)
{
    GeoList* list = LstCreate();
    if (list && given && given != list)
        LstJoin(list, given);
    return list;
}

void DeleteLive(GeoList* entities, CViewport* vp)
{
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        if (!item->IsDeleted())
            item->Delete(vp);
    }
}

void UndeleteDead(GeoList* entities, CViewport* vp)
{
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        if (item->IsDeleted())
            item->Undelete(vp);
    }
}

// A member whose group (or a group holding that one) is replaced as well goes with it.
bool ReplacedWithItsGroup(const CDatabase* db, const CDBItem* entity, const GeoList* replaced)
{
    for (const CDBItem* owner = db->FindById(entity->GetGroupId()); owner; owner = db->FindById(owner->GetGroupId()))
        if (LstFind(replaced, owner))
            return true;
    return false;
}

CLayer* LayerOf(const GeoListNode* n)
{
    return static_cast<CLayer*>(LstData(n));
}

}  // namespace

CUndoReplace::CUndoReplace(UINT descriptionId, GeoList* oldEntities, GeoList* newEntities, CDatabase* db,
                           CViewport* vp)
    : CUndo(descriptionId), m_old(TakeNodes(oldEntities)), m_new(TakeNodes(newEntities)), m_db(db), m_vp(vp)
{
    for (GeoListNode* n = LstHead(m_old); n; n = LstTail(n)) {
        CDBEntity* entity = DbAsEntity(static_cast<CDBItem*>(LstData(n)));
        if (!entity || !db || ReplacedWithItsGroup(db, entity, m_old))
            continue;
        CGroupSeat seat(db, entity);
        if (!seat.IsHeld())
            continue;
        // Already deleted: the command made the change before its record.
        if (entity->IsDeleted())
            seat.Leave(vp);
        m_seats.push_back(seat);
    }
}

CUndoReplace::~CUndoReplace()
{
    DestroyAbsent();
    LstDestroy(m_old);
    LstDestroy(m_new);
}

void CUndoReplace::DestroyAbsent()
{
    UndoDestroyEntities(m_db, IsUndone() ? m_new : m_old);
    if (!IsUndone())
        for (CGroupSeat& seat : m_seats)
            seat.DestroyEmptied();
}

int CUndoReplace::Undo()
{
    DeleteLive(m_new, m_vp);
    for (CGroupSeat& seat : m_seats)
        seat.Retake();
    UndeleteDead(m_old, m_vp);
    return 1;
}

int CUndoReplace::Redo()
{
    DeleteLive(m_old, m_vp);
    for (CGroupSeat& seat : m_seats)
        seat.Leave(m_vp);
    UndeleteDead(m_new, m_vp);
    return 1;
}

CUndoMerge::CUndoMerge(UINT descriptionId, CDatabase* db, CViewport* vp, GeoList* newEntities, GeoList* newLayers)
    : CUndoReplace(descriptionId, nullptr, newEntities, db, vp), m_layers(TakeNodes(newLayers))
{
}

CUndoMerge::~CUndoMerge()
{
    if (IsUndone()) {
        // No entity may outlive its layer, even for a moment.
        DestroyAbsent();
        LstDestroyWith(m_layers, [](void* layer) { delete static_cast<CLayer*>(layer); });
    } else {
        LstDestroy(m_layers);
    }
}

int CUndoMerge::Undo()
{
    if (!CUndoReplace::Undo())
        return 0;
    for (GeoListNode* n = LstHead(m_layers); n; n = LstTail(n))
        Database()->RemoveLayer(LayerOf(n));
    return 1;
}

int CUndoMerge::Redo()
{
    if (!CUndoReplace::Redo())
        return 0;
    for (GeoListNode* n = LstHead(m_layers); n;) {
        GeoListNode* next = LstTail(n);
        if (!Database()->AddLayer(LayerOf(n)))
            Rehome(n);
        n = next;
    }
    return 1;
}

void CUndoMerge::Rehome(GeoListNode* node)
{
    CLayer* orphan = LayerOf(node);
    CLayer* taken = Database()->FindLayer(orphan->GetName());
    if (!taken)
        return;  // not a name clash: keep the layer with the record
    for (GeoListNode* n = LstHead(NewEntities()); n; n = LstTail(n)) {
        CDBEntity* entity = DbAsEntity(static_cast<CDBItem*>(LstData(n)));
        // Members are listed themselves and may lie on other layers than their group, so
        // the group must not hand its layer on.
        if (entity && entity->GetLayer() == orphan)
            entity->CDBEntity::SetLayer(taken);
    }
    LstRemoveNode(m_layers, node);
    delete orphan;
}
