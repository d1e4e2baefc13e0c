// Entity records: allocation through a 20-slot pool of freed records, release, field access.
#include "dxf/dxf_entity.h"

#include <cstring>

#include "dxf/dxf_layout.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

namespace {

constexpr int kPoolSlots = 20;

// A drawing is read as a long run of allocations and frees of same-sized records.
struct EntityPool {
    DxfEntity* slots[kPoolSlots];
    int live;
};
EntityPool g_pool;

// The hidden list field of POLYLINE and INSERT.
GeoList** SubListField(DxfEntity* e)
{
    if (e->type != DXF_POLYLINE && e->type != DXF_INSERT)
        return nullptr;
    int offset = -1;
    DxfForFields(
        DxfEntityDescriptor(e->type),
        [&offset](const DxfField& f) {
            if (f.kind != DXF_FIELD_HIDDEN)
                return 0;
            offset = f.offset;
            return 1;
        },
        nullptr);
    return offset < 0 ? nullptr : (GeoList**)((unsigned char*)DxfEntityBody(e) + offset);
}

void Reset(DxfEntity* e, int type)
{
    e->type = type;
    e->linetypeByLayer = 1;
    e->colorByLayer = 1;
    e->reserved = 0;
    DxfInitRecord(DxfEntityBody(e), DxfEntityDescriptor(type));
    if (type == DXF_POLYLINE)
        DxfEntitySetInt(e, 66, 0, 1);
}

}  // namespace

DxfEntity* DxfNewEntity(int type)
{
    DxfDescriptor d = DxfEntityDescriptor(type);
    if (!d)
        return nullptr;
    DxfEntity* e = nullptr;
    if (g_pool.live == 0) {
        memset(g_pool.slots, 0, sizeof g_pool.slots);
    } else {
        for (DxfEntity*& slot : g_pool.slots) {
            if (slot && slot->type == type) {
                e = slot;
                slot = nullptr;
                break;
            }
        }
    }
    if (!e)
        e = (DxfEntity*)MemAlloc(sizeof(DxfEntity) + (size_t)DxfRecordSize(d));
    if (!e)
        return nullptr;
    g_pool.live++;
    Reset(e, type);
    return e;
}

void DxfDestroyEntity(DxfEntity* entity) { MemFree(entity); }

void DxfFlushEntityPool(void)
{
    for (DxfEntity*& slot : g_pool.slots) {
        DxfDestroyEntity(slot);
        slot = nullptr;
    }
}

void DxfFreeEntity(DxfEntity* entity)
{
    if (!entity)
        return;
    if (GeoList** sub = SubListField(entity)) {
        LstDestroyWith(*sub, DxfFreeEntityItem);
        *sub = nullptr;
    }
    DxfFreeRecordParts(DxfEntityBody(entity), DxfEntityDescriptor(entity->type));
    if (--g_pool.live > 0) {
        for (DxfEntity*& slot : g_pool.slots) {
            if (!slot) {
                slot = entity;
                return;
            }
        }
        DxfDestroyEntity(entity);
        return;
    }
    g_pool.live = 0;
    DxfFlushEntityPool();
    DxfDestroyEntity(entity);
}

void DxfFreeEntityItem(void* entity) { DxfFreeEntity((DxfEntity*)entity); }

GeoList* DxfSubEntities(const DxfEntity* entity)
{
    GeoList** field = entity ? SubListField((DxfEntity*)entity) : nullptr;
    return field ? *field : nullptr;
}

int DxfSetSubEntities(DxfEntity* entity, GeoList* list)
{
    GeoList** field = entity ? SubListField(entity) : nullptr;
    if (!field)
        return 0;
    *field = list;
    return 1;
}

double DxfEntityReal(const DxfEntity* e, int code, int n, double fallback)
{
    return e ? DxfGetReal(DxfEntityBody(e), DxfEntityDescriptor(e->type), code, n, fallback) : fallback;
}

int DxfEntityInt(const DxfEntity* e, int code, int n, int fallback)
{
    return e ? DxfGetInt(DxfEntityBody(e), DxfEntityDescriptor(e->type), code, n, fallback) : fallback;
}

const char* DxfEntityString(const DxfEntity* e, int code, int n)
{
    return e ? DxfGetString(DxfEntityBody(e), DxfEntityDescriptor(e->type), code, n) : nullptr;
}

int DxfEntitySetReal(DxfEntity* e, int code, int n, double value)
{
    return e && DxfSetField(DxfEntityBody(e), DxfEntityDescriptor(e->type), code, n, &value);
}

int DxfEntitySetInt(DxfEntity* e, int code, int n, int value)
{
    return e && DxfSetField(DxfEntityBody(e), DxfEntityDescriptor(e->type), code, n, &value);
}

int DxfEntitySetString(DxfEntity* e, int code, int n, const char* value)
{
    return e && value && DxfSetField(DxfEntityBody(e), DxfEntityDescriptor(e->type), code, n, value);
}

DxfTableEntry* DxfNewTableEntry(int type)
{
    DxfDescriptor d = DxfTableDescriptor(type);
    if (!d)
        return nullptr;
    DxfTableEntry* t = (DxfTableEntry*)MemAlloc(sizeof(DxfTableEntry) + (size_t)DxfRecordSize(d));
    if (!t)
        return nullptr;
    t->type = type;
    t->reserved = 0;
    DxfInitRecord(DxfTableEntryBody(t), d);
    return t;
}

void DxfFreeTableEntry(DxfTableEntry* entry)
{
    if (!entry)
        return;
    DxfFreeRecordParts(DxfTableEntryBody(entry), DxfTableDescriptor(entry->type));
    MemFree(entry);
}
