// Reading groups into a record and writing a record's groups, both along its descriptor.
#include <cmath>
#include <cstring>

#include "dxf/dxf_layout.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"

namespace {

constexpr int kMaxRepeated = 16;
constexpr double kDefaultTol = 1e-5;

int AppendString(DxfFile* file, GeoList** list)
{
    char value[DXF_TEXT_SIZE];
    if (!DxfReadString(file, value, sizeof value))
        return 0;
    size_t len = strlen(value);
    char* copy = (char*)MemAlloc(len + 1);
    if (!*list)
        *list = LstCreate();
    if (!copy || !*list || !LstAppend(*list, copy)) {
        MemFree(copy);
        DxfFail(file);
        return 0;
    }
    memcpy(copy, value, len + 1);
    return 1;
}

int IsHandle(int code) { return code == 5 || code == 1005; }

}  // namespace

int DxfReadRecord(DxfFile* file, void* record, DxfDescriptor descriptor, int* linetypeSeen, int* colorSeen)
{
    if (!file || !descriptor)
        return DXF_END_OF_FILE;
    int repeatedCount;
    const int* repeated = DxfRepeatedCodes(descriptor, &repeatedCount);
    if (repeatedCount > kMaxRepeated)
        repeatedCount = kMaxRepeated;
    int stored[kMaxRepeated] = {};
    int xdataCodes = 0;
    for (;;) {
        long at = DxfTell(file);
        int code = DxfReadGroupCode(file);
        if (code == DXF_END_OF_FILE)
            return DXF_END_OF_FILE;
        if (code == 0 || code == 9) {
            DxfSeekPos(file, at);
            return code;
        }
        if (code == 1001 && ++xdataCodes == 2) {
            DxfSeekPos(file, at);
            return 1001;
        }
        if (code == 6 && linetypeSeen)
            *linetypeSeen = 1;
        if (code == 62 && colorSeen)
            *colorSeen = 1;
        int slot = -1;
        for (int i = 0; i < repeatedCount; i++)
            if (repeated[i] == code)
                slot = i;
        int k = slot >= 0 ? stored[slot] : 0;
        // 1: read into a field, 0: no field (skip), -1: the read failed.
        int result = 0;
        if (record) {
            result = DxfForFields(
                descriptor,
                [&](const DxfField& f) {
                    if (f.code != code)
                        return 0;
                    if (f.kind == DXF_FIELD_LIST)
                        return AppendString(file, (GeoList**)((unsigned char*)record + f.offset)) ? 1 : -1;
                    if (k-- > 0)
                        return 0;
                    return DxfReadValue(file, code, (unsigned char*)record + f.offset) ? 1 : -1;
                },
                nullptr);
        }
        if (result < 0)
            return DXF_END_OF_FILE;
        if (result > 0) {
            if (slot >= 0)
                stored[slot]++;
            continue;
        }
        if (code == 1001) {
            DxfSeekPos(file, at);
            return 1001;
        }
        if (!DxfSkipValue(file, code))
            return DXF_END_OF_FILE;
    }
}

int DxfWriteField(DxfFile* file, int code, int mode, const void* field)
{
    if (!field)
        return 0;
    switch (DxfValueTypeOf(code)) {
    case DXF_TYPE_REAL: {
        double v;
        memcpy(&v, field, sizeof v);
        double def = mode == DXF_D_DEFAULT0 ? 0 : mode == DXF_D_DEFAULT1 ? 1 : mode == DXF_D_DEFAULTM1 ? -1 : NAN;
        if (std::fabs(v - def) <= kDefaultTol)
            return 1;
        return DxfWriteReal(file, code, v);
    }
    case DXF_TYPE_INT: {
        int v;
        memcpy(&v, field, sizeof v);
        if ((code == 62 && v == 15) || (mode == DXF_D_DEFAULT0 && v == 0) || (mode == DXF_D_DEFAULT1 && v == 1) ||
            (mode == DXF_D_DEFAULTM1 && v == -1))
            return 1;
        return DxfWriteInt(file, code, v);
    }
    case DXF_TYPE_STRING: {
        const char* s = (const char*)field;
        if (IsHandle(code) && !(file->state & DXF_HANDLES_ON) && mode != DXF_D_HANDLE)
            return 1;
        if (!*s) {
            if (mode == DXF_D_DEFAULT0)
                return 1;
            if (mode == DXF_D_LAYER0)
                s = "0";
            else if (mode == DXF_D_STANDARD)
                s = "STANDARD";
        }
        return DxfWriteString(file, code, s);
    }
    default:
        return 0;
    }
}

int DxfWriteRecord(DxfFile* file, const void* record, DxfDescriptor descriptor, int writeLinetype, int writeColor)
{
    if (!file || !record || !descriptor)
        return 0;
    int forcePlain = 0;
    return !DxfForFields(
        descriptor,
        [&](const DxfField& f) {
            const unsigned char* p = (const unsigned char*)record + f.offset;
            if (f.kind == DXF_FIELD_HIDDEN || f.kind == DXF_FIELD_HIDDEN8)
                return 0;
            if (f.kind == DXF_FIELD_LIST) {
                const GeoList* list;
                memcpy(&list, p, sizeof list);
                for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
                    if (!DxfWriteString(file, f.code, (const char*)LstData(n)))
                        return 1;
                return 0;
            }
            if (f.code == 210) {
                // A real extrusion is written whole, its zero components included.
                double v[3];
                memcpy(v, p, sizeof v);
                forcePlain = std::fabs(v[0]) > g_geoPointTol || std::fabs(v[1]) > g_geoPointTol ||
                             std::fabs(v[2]) > g_geoPointTol;
            }
            int mode = forcePlain && f.code >= 210 && f.code <= 230 ? DXF_D_PLAIN : f.mode;
            if ((f.code == 6 && !writeLinetype) || (f.code == 62 && !writeColor))
                return 0;
            return DxfWriteField(file, f.code, mode, p) ? 0 : 1;
        },
        nullptr);
}
