// Size, defaults, field access and release of descriptor-laid records.
#include <cstring>

#include "dxf/dxf_layout.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

namespace {

unsigned char* At(void* record, const DxfField& f) { return (unsigned char*)record + f.offset; }

}  // namespace

int DxfRecordSize(DxfDescriptor descriptor)
{
    int size = 0;
    DxfForFields(descriptor, [](const DxfField&) { return 0; }, &size);
    return size;
}

void DxfInitRecord(void* record, DxfDescriptor descriptor)
{
    memset(record, 0, (size_t)DxfRecordSize(descriptor));
    DxfForFields(
        descriptor,
        [record](const DxfField& f) {
            unsigned char* p = At(record, f);
            if (f.kind == DXF_FIELD_HIDDEN8) {
                int halves[2] = {-1, -1};
                memcpy(p, halves, sizeof halves);
            } else if (f.kind == DXF_FIELD_VALUE && f.type != DXF_TYPE_STRING) {
                double start = f.code == 62 ? 15 : f.mode == DXF_D_DEFAULT1 ? 1 : f.mode == DXF_D_DEFAULTM1 ? -1 : 0;
                if (f.type == DXF_TYPE_REAL)
                    memcpy(p, &start, sizeof start);
                else {
                    int v = (int)start;
                    memcpy(p, &v, sizeof v);
                }
            }
            return 0;
        },
        nullptr);
}

void* DxfNewRecord(DxfDescriptor descriptor)
{
    void* record = MemAlloc((size_t)DxfRecordSize(descriptor));
    if (record)
        DxfInitRecord(record, descriptor);
    return record;
}

void DxfFreeRecordParts(void* record, DxfDescriptor descriptor)
{
    if (!record)
        return;
    DxfForFields(
        descriptor,
        [record](const DxfField& f) {
            if (f.kind == DXF_FIELD_LIST) {
                GeoList** list = (GeoList**)At(record, f);
                LstDestroyWith(*list, MemFreeBlock);
                *list = nullptr;
            }
            return 0;
        },
        nullptr);
}

void DxfFreeRecord(void* record, DxfDescriptor descriptor)
{
    DxfFreeRecordParts(record, descriptor);
    MemFree(record);
}

void* DxfFieldAddress(void* record, DxfDescriptor descriptor, int code, int n)
{
    if (!record || !descriptor)
        return nullptr;
    unsigned char* found = nullptr;
    DxfForFields(
        descriptor,
        [&](const DxfField& f) {
            if (f.code == code && n-- == 0) {
                found = At(record, f);
                return 1;
            }
            return 0;
        },
        nullptr);
    return found;
}

int DxfSetField(void* record, DxfDescriptor descriptor, int code, int n, const void* value)
{
    void* p = DxfFieldAddress(record, descriptor, code, n);
    if (!p || !value)
        return 0;
    switch (DxfValueTypeOf(code)) {
    case DXF_TYPE_REAL:
        memcpy(p, value, sizeof(double));
        return 1;
    case DXF_TYPE_INT:
        memcpy(p, value, sizeof(int));
        return 1;
    case DXF_TYPE_STRING: {
        size_t len = strnlen((const char*)value, (size_t)DxfStringWidth(code) - 1);
        memcpy(p, value, len);
        ((char*)p)[len] = 0;
        return 1;
    }
    default:
        return 0;
    }
}

double DxfGetReal(const void* record, DxfDescriptor descriptor, int code, int n, double fallback)
{
    const void* p = DxfValueTypeOf(code) == DXF_TYPE_REAL ? DxfFieldAddress((void*)record, descriptor, code, n) : nullptr;
    if (!p)
        return fallback;
    double v;
    memcpy(&v, p, sizeof v);
    return v;
}

int DxfGetInt(const void* record, DxfDescriptor descriptor, int code, int n, int fallback)
{
    const void* p = DxfValueTypeOf(code) == DXF_TYPE_INT ? DxfFieldAddress((void*)record, descriptor, code, n) : nullptr;
    if (!p)
        return fallback;
    int v;
    memcpy(&v, p, sizeof v);
    return v;
}

const char* DxfGetString(const void* record, DxfDescriptor descriptor, int code, int n)
{
    if (DxfValueTypeOf(code) != DXF_TYPE_STRING)
        return nullptr;
    return (const char*)DxfFieldAddress((void*)record, descriptor, code, n);
}
