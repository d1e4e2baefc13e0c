// The layer bar's drop-down list of the drawing's layers, each with its colour swatch, on
// the current layer (or the common layer of the selection). It follows the database's
// layers as its layer observer.
#pragma once
#include "model/layer_ui.h"
#include "platform/dc.h"
#include "platform/owner_draw_combo.h"

#include <QPointer>

class QWidget;

class CLayerCombo : public CLayerUIF {
public:
    CLayerCombo() = default;
    // The control goes with the object, after the observer left its database.
    ~CLayerCombo() override;

    // The control's widget in parent (its id as object name).
    QComboBox* Create(QWidget* parent, UINT nID);
    QComboBox* GetWidget() const { return m_pCombo; }

    int LayerAdded(CLayer* layer) override;    // 0 without a control
    int LayerRemoved(CLayer* layer) override;  // 0 when the layer has no entry
    // Once filled and with a control: the entries anew, one per layer in list order.
    int SetLayers(GeoList* layers) override;
    int LayerChanged(CLayer* layer) override;  // repaints when it is the selected entry
    // Once filled: selects the layer's entry, none for null; 0 when it has no entry.
    int SelectLayer(CLayer* layer) override;

    // Marks the list filled and, with a database, shows its layers and current layer.
    void Fill();
    // The entry of the layer searched from the last; -1 when none.
    int FindItem(CLayer* layer) const;
    CLayer* GetSelectedLayer() const;
    // Every entry is 12 pixels high.
    int MeasureItem(int nItem) const;
    // Item -1 draws the focus rectangle only; a focus-only action nothing; otherwise the
    // layer row, with the focus rectangle when selected.
    void DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const;

private:
    CLayer* ItemLayer(int nItem) const;
    QPointer<COwnerDrawCombo> m_pCombo;
};
