// The owner-drawn list of layer copies in the layer dialogs. It owns its copies: each goes
// with its entry.
#pragma once
#include "shell/dlg_layer_edit.h"
#include "platform/owner_draw_list.h"

#include <memory>
#include <vector>

class QWidget;

class CListLayers : public COwnerDrawList {
public:
    // The list's widget in parent (its id as object name); without one the list keeps its
    // entries and selection by itself.
    QWidget* Create(QWidget* parent, UINT nID);

    // Appends the copy, which the list owns from now on; returns its index.
    int AddLayer(std::unique_ptr<CLayerEdit> layer);
    // Removes the entry and destroys its copy; 0 for an index outside the list.
    int DeleteItem(int nIndex);
    int GetCount() const { return int(m_layers.size()); }
    CLayerEdit* GetItem(int nIndex) const;
    // Selects the entry (none for an index outside the list) without notifying.
    void SetCurSel(int nIndex);
    // The copy of the selected entry, null when none.
    CLayerEdit* GetSelectedLayer() const { return GetItem(m_nCurSel); }
    // A copy named text without regard to case, searched from the last entry; null when none.
    CLayerEdit* FindByName(const char* text) const;

    // Item -1 draws only the focus rectangle; otherwise a white row with the name (black when
    // on, grey when off) from 20 pixels in and the colour swatch framed black at the left.
    void DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const override;

private:
    std::vector<std::unique_ptr<CLayerEdit>> m_layers;
};
