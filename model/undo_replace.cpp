#include "model/undo_replace.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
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

// Deletes the live entities of one list, then undeletes the deleted ones of the other.
void Exchange(GeoList* leaving, GeoList* returning, CViewport* vp)
{
    for (GeoListNode* n = LstHead(leaving); n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        if (!item->IsDeleted())
            item->Delete(vp);
    }
    for (GeoListNode* n = LstHead(returning); n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        if (item->IsDeleted())
            item->Undelete(vp);
    }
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
}

int CUndoReplace::Undo()
{
    Exchange(m_new, m_old, m_vp);
    return 1;
}

int CUndoReplace::Redo()
{
    Exchange(m_old, m_new, m_vp);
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
