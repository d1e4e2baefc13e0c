#include "model/layer_ui.h"

#include "model/database.h"

CLayerUIF::~CLayerUIF()
{
    if (m_db && m_db->GetLayerUI() == this)
        m_db->SetLayerUI(nullptr);
}

int CLayerUIF::SetDatabase(CDatabase* db)
{
    m_db = db;
    return 1;
}

int CLayerUIF::OnLayerChosen(CLayer* layer)
{
    if (m_db)
        m_db->SetCurrentLayer(layer, 0);
    return 1;
}
