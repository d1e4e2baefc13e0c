// Merging a temporary database (paste, import) into this one.
#include "model/database.h"

#include "kernel/geo_list.h"
#include "model/db_entity.h"
#include "model/layer.h"

#include <string>

namespace {

// The first item of the list that is no group member; members arrive with their group,
// wherever they stand in the list.
CDBItem* FirstTopLevelItem(const GeoList* items)
{
    for (GeoListNode* n = LstHead(items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (item->GetGroupId() == 0)
            return item;
    }
    return nullptr;
}

}  // namespace

// Moves a layer of source here (appended to newLayers when given). 1 when it moved, 0 when
// source does not own it, -1 when memory ran out (the layer then stays in the source).
int CDatabase::TakeLayerOver(CDatabase* source, CLayer* layer, GeoList* newLayers)
{
    if (!source->RemoveLayer(layer))
        return 0;
    if (!AddLayer(layer)) {
        source->AddLayer(layer);
        return -1;
    }
    if (newLayers && !LstAppend(newLayers, layer)) {
        RemoveLayer(layer);
        source->AddLayer(layer);
        return -1;
    }
    return 1;
}

int CDatabase::MergeLayersOf(CDatabase* source, int renameLayers, GeoList* newLayers)
{
    for (GeoListNode* n = LstHead(source->m_items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        item->SetId(0);
        CDBEntity* entity = DbAsEntity(item);
        CLayer* layer = entity ? entity->GetLayer() : nullptr;
        if (!layer || LstFind(m_layers, layer))
            continue;
        CLayer* own = renameLayers ? nullptr : FindLayer(layer->GetName());
        if (own) {
            entity->SetLayer(own);
            continue;
        }
        if (renameLayers) {
            // Every incoming layer is renamed, whether or not its name is taken here.
            const std::string base = layer->GetName();
            std::string name;
            for (int i = 0;; ++i) {
                name = base + "_" + std::to_string(i);
                if (!FindLayer(name.c_str()))
                    break;
            }
            layer->SetName(name.c_str());
        }
        if (TakeLayerOver(source, layer, newLayers) < 0)
            return 0;
    }
    return 1;
}

int CDatabase::MergeFrom(CDatabase* source, int renameLayers, GeoList* newLayers)
{
    if (!source || source == this)
        return 0;
    if (!MergeLayersOf(source, renameLayers, newLayers))
        return 0;
    // Members whose group did not take them along stay with the source, which owns
    // them through that group; moving them alone would give them two owners.
    while (CDBItem* item = FirstTopLevelItem(source->m_items)) {
        if (item->IsDeleted()) {
            source->DeleteEntity(item, nullptr);
            continue;
        }
        source->RemoveEntity(item);
        CDBEntity* entity = DbAsEntity(item);
        if (!AddEntity(item, 0, entity ? entity->GetLayer() : nullptr)) {
            delete item;  // out of both databases: it would have died with the source
            return 0;
        }
    }
    return 1;
}
