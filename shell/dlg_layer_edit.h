// An editable copy of a layer inside the layer dialogs, with the layer it was copied from.
#pragma once
#include "model/layer.h"

class CLayerEdit : public CLayer {
public:
    CLayerEdit() = default;  // a new layer: name "", colour 0, on, no source
    explicit CLayerEdit(CLayer* source);

    // Null for a layer added in the dialog.
    CLayer* GetSourceLayer() const { return m_pSource; }
    void SetSourceLayer(CLayer* layer) { m_pSource = layer; }

private:
    CLayer* m_pSource = nullptr;  // not owned
};
