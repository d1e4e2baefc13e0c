// Reading a drawing: layers, the current layer, then every entity of the ENTITIES section,
// an INSERT becoming a group of its block's entities.
#include <new>

#include "dxf/adapter/dxf_adapter.h"
#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_curve.h"
#include "dxf/dxf_entity.h"
#include "dxf/dxf_insert.h"
#include "dxf/dxf_place.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_group.h"
#include "model/layer.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;

// Removes from the database and destroys entities made for a block that could not be read.
void DropEntities(CDatabase* db, GeoList* entities)
{
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n)) {
        CDBEntity* e = static_cast<CDBEntity*>(LstData(n));
        db->RemoveEntity(e);
        delete e;
    }
    LstClear(entities);
}

int ConvertAttributes(const DxfEntity* insert, CDatabase* db)
{
    if (DxfEntityInt(insert, 66) != 1)
        return 1;
    for (GeoListNode* n = LstHead(DxfSubEntities(insert)); n; n = LstTail(n))
        if (!DxfEntityCallback(static_cast<DxfEntity*>(LstData(n)), db, nullptr))
            return 0;
    return 1;
}

int ConvertInsert(DxfFile* file, const DxfEntity* insert, CDatabase* db, CDBEntity** created)
{
    CLayer* layer = DxfLayerFor(insert, db);
    CGroup* group = layer ? new (std::nothrow) CGroup : nullptr;
    if (!group)
        return 0;
    if (!db->AddEntity(group, 0, layer)) {
        delete group;
        return 0;
    }
    GeoList* members = LstCreate();
    int ok = members && DxfConvertBlock(file, insert, db, members);
    if (ok) {
        group->AddMembers(members);
    } else {
        DropEntities(db, members);
        db->RemoveEntity(group);
        delete group;
        group = nullptr;
    }
    LstDestroy(members);
    if (created)
        *created = group;
    return ok && ConvertAttributes(insert, db);
}

// Spline frame points (vertex flag 16) are not part of the drawn polyline; they are kept
// aside while it is converted and handed back to the record afterwards.
GeoCurve* PolylineToCurve(DxfEntity* polyline)
{
    GeoList* vertices = DxfSubEntities(polyline);
    GeoList* frame = LstCreate();
    if (!frame)
        return nullptr;
    for (GeoListNode* n = LstHead(vertices); n;) {
        GeoListNode* next = LstTail(n);
        if (DxfEntityInt(static_cast<const DxfEntity*>(LstData(n)), 70) & 16) {
            LstAppend(frame, LstData(n));
            LstRemoveNode(vertices, n);
        }
        n = next;
    }
    if (frame->count > 0)
        DxfEntitySetInt(polyline, 70, 0, DxfEntityInt(polyline, 70) & ~1);
    DxfEntitySetInt(polyline, 75, 0, 0);
    GeoCurve* curve = DxfEntityToCurve(polyline);
    if (vertices)
        LstAppendAll(frame, vertices);
    else
        LstForEach(frame, DxfFreeEntityItem);
    LstDestroy(frame);
    return curve;
}

int Keep(CDBEntity* entity, CDBEntity** created)
{
    if (created)
        *created = entity;
    return entity != nullptr;
}

int ConvertText(const DxfEntity* entity, int mirrored, CDatabase* db, CLayer* layer, CDBEntity** created)
{
    const char* text = DxfEntityString(entity, 1);
    // An empty text draws nothing; title blocks carry many empty attributes.
    if (!text || !*text)
        return 1;
    CPt2 at(DxfEntityReal(entity, 10), DxfEntityReal(entity, 20));
    return Keep(DbAddText(db, text, at, DxfEntityReal(entity, 40), DxfEntityReal(entity, 50) * kDegToRad, mirrored,
                          layer, DxfEntityString(entity, 7)),
                created);
}

}  // namespace

int DxfEntityCallback(DxfEntity* entity, CDatabase* db, CDBEntity** created)
{
    if (created)
        *created = nullptr;
    if (DxfHasOwnFrame(entity)) {
        // Mirrored geometry is often written in a flipped coordinate system (extrusion 0,0,-1).
        DxfEntity* placed = DxfPlaceEntity(nullptr, entity);
        int ok = placed && DxfEntityCallback(placed, db, created);
        DxfFreeEntity(placed);
        return ok;
    }
    CLayer* layer = DxfLayerFor(entity, db);
    if (!layer)
        return 0;
    switch (entity->type) {
    case DXF_POLYLINE:
    case DXF_LINE:
    case DXF_CIRCLE:
    case DXF_ARC:
    case DXF_TRACE:
    case DXF_SOLID:
    case DXF_3DLINE:
    case DXF_3DFACE: {
        GeoCurve* curve = entity->type == DXF_POLYLINE ? PolylineToCurve(entity) : DxfEntityToCurve(entity);
        return curve && Keep(DbAddCurve(db, curve, layer), created);
    }
    case DXF_POINT:
        return Keep(DbAddPoint(db, CPt2(DxfEntityReal(entity, 10), DxfEntityReal(entity, 20)), layer), created);
    case DXF_TEXT:
        return ConvertText(entity, DxfEntityInt(entity, 71) == 2, db, layer, created);
    case DXF_ATTRIB:
        return ConvertText(entity, 0, db, layer, created);
    default:
        return 1;
    }
}

int DxfConvertEntity(DxfFile* file, DxfEntity* entity, CDatabase* db, CDBEntity** created)
{
    CDBEntity* made = nullptr;
    int ok = entity->type == DXF_INSERT ? ConvertInsert(file, entity, db, &made) : DxfEntityCallback(entity, db, &made);
    DxfFreeEntity(entity);
    if (created)
        *created = made;
    return ok;
}

int DxfConvertBlock(DxfFile* file, const DxfEntity* insert, CDatabase* db, GeoList* members)
{
    GeoList* copies = DxfExpandInsert(file, insert);
    if (!copies)
        return 0;
    int ok = 1;
    while (ok && copies->count > 0) {
        DxfEntity* copy = static_cast<DxfEntity*>(LstFirstData(copies));
        LstRemoveHead(copies);
        CDBEntity* made = nullptr;
        ok = DxfConvertEntity(file, copy, db, &made);
        if (made && !LstAppend(members, made)) {
            db->RemoveEntity(made);
            delete made;
            ok = 0;
        }
    }
    LstDestroyWith(copies, DxfFreeEntityItem);
    return ok;
}

int DxfReadEntities(DxfFile* file, CDatabase* db)
{
    file->unreadWeight = 1;
    while (DxfEntity* entity = DxfReadEntity(file))
        if (!DxfConvertEntity(file, entity, db, nullptr))
            return 0;
    return !DxfFailed(file);
}

int DxfReadDrawing(CDatabase* db, const char* path)
{
    DxfFile* file = db ? DxfOpen(path, DXF_READ) : nullptr;
    if (!file)
        return 0;
    int ok = DxfReadLayers(file, db);
    if (ok && db->GetCurrentLayer()) {
        DxfApplyCurrentLayer(file, db);
    } else if (ok && !db->GetLayers()->count) {
        CLayer* layer = new (std::nothrow) CLayer("0", 0, 1);
        if (!layer || !db->AddLayer(layer)) {
            delete layer;
            ok = 0;
        }
    }
    ok = ok && DxfSeekEntities(file) && DxfReadEntities(file, db);
    DxfTellReadNotes(file, path, ok);
    return DxfClose(file) && ok;
}
