#include "model/undo_layer_move.h"

#include "kernel/geo_list.h"
#include "model/db_entity.h"
#include "model/undo_entities.h"

IMPLEMENT_DYNAMIC(CUndoLayerMove, CUndo)

namespace {

constexpr UINT kChangeLayer = 1003;

}  // namespace

CUndoLayerMove::CUndoLayerMove(GeoList* pairs, CViewport* vp) : CUndo(kChangeLayer), m_vp(vp), m_pairs(pairs) {}

CUndoLayerMove::~CUndoLayerMove()
{
    LstDestroy(m_pairs);
}

int CUndoLayerMove::Undo()
{
    for (GeoListNode* n = LstHead(m_pairs); n && LstTail(n); n = LstTail(LstTail(n))) {
        auto* entity = static_cast<CDBEntity*>(LstData(n));
        GeoListNode* layerNode = LstTail(n);
        CLayer* stored = static_cast<CLayer*>(LstData(layerNode));
        // Drawn again after the exchange: an entity coming back from a layer that is off
        // would otherwise stay out of sight until the next repaint.
        UndoRedraw(entity, m_vp, 0);
        layerNode->item = entity->GetLayer();
        entity->SetLayer(stored);
        UndoRedraw(entity, m_vp, 1);
    }
    return 1;
}

int CUndoLayerMove::Redo()
{
    return Undo();
}
