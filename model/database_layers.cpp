// The layers of a database and its current layer, with the observer that follows them.
#include "model/database.h"

#include "kernel/geo_list.h"
#include "model/layer.h"
#include "model/layer_ui.h"

namespace {

CLayer* LayerOf(const GeoListNode* n)
{
    return static_cast<CLayer*>(LstData(n));
}

}  // namespace

void CDatabase::DestroyOwnLayers()
{
    for (GeoListNode* n = LstHead(m_layers); n; n = LstTail(n))
        delete LayerOf(n);
    LstClear(m_layers);
}

CLayer* CDatabase::FindLayer(const char* name) const
{
    for (GeoListNode* n = LstHead(m_layers); n; n = LstTail(n)) {
        if (LayerNamesEqual(LayerOf(n)->GetName(), name))
            return LayerOf(n);
    }
    return nullptr;
}

int CDatabase::AddLayer(CLayer* layer)
{
    if (!layer || FindLayer(layer->GetName()) || !LstAppend(m_layers, layer))
        return 0;
    if (m_ui)
        m_ui->LayerAdded(layer);
    if (!m_current)
        SetCurrentLayer(layer, 1);
    return 1;
}

int CDatabase::RemoveLayer(CLayer* layer)
{
    GeoListNode* node = layer ? LstFind(m_layers, layer) : nullptr;
    if (!node)
        return 0;
    LstRemoveNode(m_layers, node);
    if (m_ui)
        m_ui->LayerRemoved(layer);
    if (m_current == layer)
        ReplaceCurrentLayer(static_cast<CLayer*>(LstFirstData(m_layers)));
    return 1;
}

int CDatabase::ReplaceLayers(GeoList* layers, CLayer* current)
{
    // The current layer is about to be destroyed: it must not be taken as the fallback.
    m_current = nullptr;
    DestroyOwnLayers();
    if (layers && layers != m_layers)
        LstJoin(m_layers, layers);
    if (m_ui)
        m_ui->SetLayers(m_layers);
    if (!current || !LstFind(m_layers, current))
        current = static_cast<CLayer*>(LstFirstData(m_layers));
    ReplaceCurrentLayer(current);
    return 1;
}

void CDatabase::ReplaceCurrentLayer(CLayer* candidate)
{
    // The old current layer is gone: it must not be the fallback for an off candidate.
    m_current = nullptr;
    SetCurrentLayer(candidate, 1);
    // Without a previous layer SetCurrentLayer tells nobody of an off or missing layer.
    if (m_ui && (!m_current || !m_current->IsOn()))
        m_ui->SelectLayer(m_current);
}

int CDatabase::SetCurrentLayer(CLayer* layer, int notify)
{
    CLayer* previous = m_current;
    m_current = layer;
    if (!layer)
        return 1;
    CLayer* hand = layer;
    if (!hand->IsOn()) {
        if (!previous)
            return 1;
        hand = previous;
        notify = 1;
    }
    if (!hand->IsOn()) {
        // The next layer that is on, in list order and round from the head; none: switch on.
        GeoListNode* start = LstFind(m_layers, hand);
        CLayer* found = nullptr;
        for (GeoListNode* n = start ? LstNextWrap(start, m_layers) : LstHead(m_layers); n && n != start;
             n = LstNextWrap(n, m_layers)) {
            if (LayerOf(n)->IsOn()) {
                found = LayerOf(n);
                break;
            }
            if (!start && !LstTail(n))
                break;  // a layer outside the list: one pass over the list is enough
        }
        if (found)
            hand = found;
        else
            hand->SetOn(1);
    }
    m_current = hand;
    if (notify && m_ui)
        m_ui->SelectLayer(hand);
    return 1;
}

int CDatabase::SetLayerUI(CLayerUIF* ui)
{
    if (m_ui && m_ui != ui)
        m_ui->SetDatabase(nullptr);
    m_ui = ui;
    if (!ui)
        return 0;
    ui->SetDatabase(this);
    ui->SetLayers(m_layers);
    return ui->SelectLayer(m_current);
}
