#include "shell/dlg_layer_sel.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "shell/dlg_layer.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDlgLayerSel::CDlgLayerSel() : CModalDialog(IDD_SELECT_LAYER, "Select Layer") {}

void CDlgLayerSel::CreateControls(QDialog& window)
{
    QWidget* list = m_listLayers.Create(&window, IDC_LAYER_LIST);
    list->setMinimumSize(150, 120);
    QPushButton* change = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "Ch&ange", "&Cancel", &change, &cancel);
    QVBoxLayout* column = new QVBoxLayout(&window);
    column->addWidget(list);
    QHBoxLayout* row = new QHBoxLayout;
    row->addWidget(change);
    row->addWidget(cancel);
    column->addLayout(row);
    m_listLayers.SetOnDblClk([this] { CallDialogOnOK(this); });
}

BOOL CDlgLayerSel::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    int selected = -1;
    for (GeoListNode* n = LstHead(m_pLayers); n; n = LstTail(n)) {
        CLayer* layer = static_cast<CLayer*>(LstData(n));
        const int index = m_listLayers.AddLayer(std::make_unique<CLayerEdit>(layer));
        if (layer == m_pSelected)
            selected = index;
    }
    m_listLayers.SetCurSel(selected);
    if (m_listLayers.GetWidget())
        m_listLayers.GetWidget()->setFocus();
    return TRUE;
}

void CDlgLayerSel::OnOK()
{
    if (const CLayerEdit* layer = m_listLayers.GetSelectedLayer())
        m_pSelected = layer->GetSourceLayer();
    CModalDialog::OnOK();
}

CLayer* ChooseLayer(CDatabase* db, CLayer* offered)
{
    if (!db)
        return nullptr;
    CDlgLayerSel dlg;
    dlg.SetLayers(db->GetLayers());
    dlg.SetSelected(offered);
    return dlg.DoModal() == IDOK ? dlg.GetSelected() : nullptr;
}
