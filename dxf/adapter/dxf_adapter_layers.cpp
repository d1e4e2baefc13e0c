// Layers between the database and a file: the LAYER table, "$CLAYER" and the layers that
// entities name without the table having them.
#include <cstdlib>
#include <cstring>
#include <new>

#include "dxf/adapter/dxf_adapter.h"
#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_entity.h"
#include "dxf/dxf_record.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"

namespace {

// Adds a new layer unless one of that name exists; the existing or new layer, null when
// memory ran out.
CLayer* AddLayerNamed(CDatabase* db, const char* name, int color, int on)
{
    if (CLayer* found = db->FindLayer(name))
        return found;
    CLayer* layer = new (std::nothrow) CLayer(name, color, on);
    if (layer && !db->AddLayer(layer)) {
        delete layer;
        layer = nullptr;
    }
    return layer;
}

}  // namespace

int DxfReadLayers(DxfFile* file, CDatabase* db)
{
    long pos = DxfTell(file);
    int ok = 1;
    if (DxfSeek(file, "LAYER", 2)) {
        DxfDescriptor d = DxfTableDescriptor(DXF_TABLE_LAYER);
        while (DxfTableEntry* t = DxfReadTableEntry(file)) {
            const void* body = DxfTableEntryBody(t);
            int color = DxfGetInt(body, d, 62, 0, 7);
            CLayer* layer = AddLayerNamed(db, DxfGetString(body, d, 2, 0), DxfColorToPalette(color), color >= 0);
            DxfFreeTableEntry(t);
            if (!layer) {
                DxfFail(file);
                break;
            }
        }
        ok = !DxfFailed(file);
    }
    DxfSeek(file, &pos, 3);
    return ok;
}

void DxfApplyCurrentLayer(DxfFile* file, CDatabase* db)
{
    char name[DXF_NAME_SIZE] = "";
    long pos = DxfTell(file);
    // A name the database lacks keeps the current layer: there must always be one.
    if (DxfReadHeaderVar(file, "$CLAYER", name))
        if (CLayer* layer = db->FindLayer(name))
            db->SetCurrentLayer(layer, 1);
    DxfSeek(file, &pos, 3);
}

CLayer* DxfLayerFor(const DxfEntity* entity, CDatabase* db)
{
    const char* name = DxfEntityString(entity, 8);
    if (!name || !*name)
        name = "0";
    if (CLayer* found = db->FindLayer(name))
        return found;
    if (!entity->colorByLayer) {
        int color = DxfEntityInt(entity, 62);
        return AddLayerNamed(db, name, DxfColorToPalette(color), color >= 0);
    }
    return AddLayerNamed(db, name, DxfColorToPalette((signed char)name[0]), 1);
}

std::string DxfLayerName(const CLayer* layer)
{
    const char* name = layer ? layer->GetName() : "0";
    return std::string(name, strnlen(name, DXF_NAME_SIZE - 1));
}

int DxfLayerColor(const CLayer* layer)
{
    int color = PaletteToDxfColor(layer->GetColor());
    // The library leaves colour 15 out of a record, and 0 cannot carry the sign of an off
    // layer: both are written by their next number of the same remainder.
    if (color == 15 || (color == 0 && !layer->IsOn()))
        color += 16;
    return layer->IsOn() ? color : -color;
}

int DxfWriteCurrentLayer(DxfFile* file, const CDatabase* db)
{
    const CLayer* current = db->GetCurrentLayer();
    if (!current)
        return DxfBeginHeader(file);
    char name[DXF_NAME_SIZE];
    std::string text = DxfLayerName(current);
    memcpy(name, text.c_str(), text.size() + 1);
    return DxfWriteHeaderVar(file, "$CLAYER", name);
}

int DxfWriteLayerTable(DxfFile* file, const CDatabase* db)
{
    GeoList* layers = db->GetLayers();
    if (!DxfBeginTable(file, DXF_TABLE_LAYER, layers ? layers->count : 0))
        return 0;
    for (GeoListNode* n = LstHead(layers); n; n = LstTail(n)) {
        const CLayer* layer = static_cast<const CLayer*>(LstData(n));
        DxfTableEntry* entry = DxfNewLayerEntry(DxfLayerName(layer).c_str(), DxfLayerColor(layer), 0, "CONTINUOUS");
        int ok = entry && DxfWriteTableEntry(file, entry);
        DxfFreeTableEntry(entry);
        if (!ok)
            return 0;
    }
    return DxfEndTable(file);
}
