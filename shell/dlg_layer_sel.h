// "Select Layer": the user picks one layer of a list (Modify > Change Layer).
#pragma once
#include "platform/modal_dialog.h"
#include "shell/dlg_layer_list.h"

class CDatabase;
class CLayer;
struct GeoList;

constexpr UINT IDD_SELECT_LAYER = 1539;

class CDlgLayerSel : public CModalDialog {
public:
    CDlgLayerSel();

    // The layers to choose from (a list of CLayer*, kept by pointer).
    void SetLayers(GeoList* layers) { m_pLayers = layers; }
    void SetSelected(CLayer* layer) { m_pSelected = layer; }
    // The layer chosen on OK (the given one otherwise).
    CLayer* GetSelected() const { return m_pSelected; }

    BOOL OnInitDialog() override;
    // Also a double click on the list.
    void OnOK() override;
    CListLayers& GetLayerList() { return m_listLayers; }

protected:
    void CreateControls(QDialog& window) override;

private:
    CListLayers m_listLayers;
    GeoList* m_pLayers = nullptr;
    CLayer* m_pSelected = nullptr;
};

// Select Layer, modal, over the database's layers with one offered: the layer chosen, or
// null when cancelled.
CLayer* ChooseLayer(CDatabase* db, CLayer* offered);
