#include "shell/widgets/layer_combo.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "shell/widgets/layer_combo_row.h"

#include <QVariant>

namespace {
constexpr int kItemHeight = 12;
}

CLayerCombo::~CLayerCombo()
{
    if (GetDatabase() && GetDatabase()->GetLayerUI() == this)
        GetDatabase()->SetLayerUI(nullptr);
    delete m_pCombo.data();
}

QComboBox* CLayerCombo::Create(QWidget* parent, UINT nID)
{
    m_pCombo = new COwnerDrawCombo(
        [this](CDC* pDC, const RECT& rc, int nItem, UINT action, UINT state) {
            DrawItem(pDC, rc, nItem, action, state);
        },
        kItemHeight, parent);
    m_pCombo->setObjectName(QString::number(nID));
    return m_pCombo;
}

CLayer* CLayerCombo::ItemLayer(int nItem) const
{
    if (!m_pCombo || nItem < 0 || nItem >= m_pCombo->count())
        return nullptr;
    return reinterpret_cast<CLayer*>(m_pCombo->itemData(nItem).value<quintptr>());
}

int CLayerCombo::LayerAdded(CLayer* layer)
{
    if (!m_pCombo)
        return 0;
    m_pCombo->addItem(QString(), QVariant::fromValue(reinterpret_cast<quintptr>(layer)));
    return 1;
}

int CLayerCombo::LayerRemoved(CLayer* layer)
{
    const int index = FindItem(layer);
    if (index < 0)
        return 0;
    m_pCombo->removeItem(index);
    return 1;
}

int CLayerCombo::SetLayers(GeoList* layers)
{
    if (!IsFilled() || !m_pCombo)
        return 1;
    for (int i = m_pCombo->count() - 1; i >= 0; --i)
        m_pCombo->removeItem(i);
    for (GeoListNode* n = LstHead(layers); n; n = LstTail(n)) {
        if (!LayerAdded(static_cast<CLayer*>(LstData(n))))
            return 0;
    }
    return 1;
}

int CLayerCombo::LayerChanged(CLayer* layer)
{
    if (m_pCombo && layer && FindItem(layer) == m_pCombo->currentIndex())
        m_pCombo->update();
    return 1;
}

int CLayerCombo::SelectLayer(CLayer* layer)
{
    if (!IsFilled())
        return 1;
    if (!m_pCombo)
        return 0;
    const int index = layer ? FindItem(layer) : -1;
    if (layer && index < 0)
        return 0;
    m_pCombo->setCurrentIndex(index);
    return m_pCombo->currentIndex() == index ? 1 : 0;
}

void CLayerCombo::Fill()
{
    SetFilled(1);
    if (CDatabase* db = GetDatabase()) {
        SetLayers(db->GetLayers());
        SelectLayer(db->GetCurrentLayer());
    }
}

int CLayerCombo::FindItem(CLayer* layer) const
{
    if (!m_pCombo)
        return -1;
    for (int i = m_pCombo->count() - 1; i >= 0; --i) {
        if (ItemLayer(i) == layer)
            return i;
    }
    return -1;
}

CLayer* CLayerCombo::GetSelectedLayer() const
{
    return m_pCombo ? ItemLayer(m_pCombo->currentIndex()) : nullptr;
}

int CLayerCombo::MeasureItem(int) const
{
    return kItemHeight;
}

void CLayerCombo::DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const
{
    DrawLayerItem(pDC, rcItem, ItemLayer(nItem), itemAction, itemState);
}
