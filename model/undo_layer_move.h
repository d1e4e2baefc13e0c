// The undo record of moving the selection to another layer. Undo and Redo are the same
// exchange: each moved entity takes the layer stored with it, and the pair keeps the
// layer it had.
#pragma once

#include "model/undo.h"

class CViewport;
struct GeoList;

class CUndoLayerMove : public CUndo {
    DECLARE_DYNAMIC(CUndoLayerMove)
public:
    // pairs holds, for each moved entity, the entity and then its previous layer (as
    // CDatabase::MoveSelectedToLayer fills it); the record owns the list from now on.
    CUndoLayerMove(GeoList* pairs, CViewport* vp);
    ~CUndoLayerMove() override;  // the list only, not the entities or layers

    int Undo() override;
    int Redo() override;

private:
    CViewport* m_vp;  // not owned
    GeoList* m_pairs;
};
