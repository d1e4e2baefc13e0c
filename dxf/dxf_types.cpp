#include "dxf/dxf_types.h"

#include <cstring>

#include "dxf/dxf_layout.h"

// The common head of every entity: layer, handle, linetype, thickness, colour, paper space,
// extrusion direction.
#define DXF_COMMON -1009, 8, 5, -1006, 6, 39, 62, 67, 210, 220, 230, -1008

namespace {

const int kLine[] = {DXF_COMMON, 10, 20, 30, 11, 21, 31, -1002};
const int kPoint[] = {DXF_COMMON, 10, 20, 30, -1006, 50, -1002};
const int kCircle[] = {DXF_COMMON, 10, 20, 30, 40, -1002};
const int kArc[] = {DXF_COMMON, 10, 20, 30, 40, 50, 51, -1002};
const int kTrace[] = {DXF_COMMON, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, -1002};
const int k3DFace[] = {DXF_COMMON, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, -1006, 70, -1002};
const int kPolyline[] = {DXF_COMMON, -1006, 66, -1017, -1008, 10, 20, 30, 70, -1017, -1013, -1014, 40, 41,
                         -1006, -1012, 71, 72, 73, 74, 75, -1017, -1011, -1003, -1002};
const int kVertex[] = {DXF_COMMON, 10, 20, 30, -1013, -1014, 40, 41, -1006, 42, 70, -1017, 71, 72, 73, 74, 50, -1002};
const int kText[] = {DXF_COMMON, 10, 20, 30, 40, 1, -1006, 50, -1007, 41, -1006, 51, -1010, 7,
                     -1006, 71, -1017, 72, 73, 11, 21, 31, -1002};
const int kShape[] = {DXF_COMMON, 10, 20, 30, 40, 2, -1006, 50, -1007, 41, -1006, 51, -1002};
const int kInsert[] = {DXF_COMMON, -1006, 66, -1017, -1008, 2, 10, 20, 30, -1007, 41, 42, 43, -1006, 50,
                       -1007, 70, 71, -1006, 44, 45, -1011, -1003, -1002};
const int kAttdef[] = {DXF_COMMON, 10, 20, 30, 40, 1, 3, 2, 70, -1006, 73, 50, -1007, 41, -1006, 51,
                       -1010, 7, 71, 72, 11, 21, 31, -1002};
const int kAttrib[] = {DXF_COMMON, 10, 20, 30, 40, 1, 2, 70, -1006, 73, 50, -1007, 41, -1006, 51,
                       -1010, 7, 71, 72, 11, 21, 31, -1002};
const int kDimension[] = {DXF_COMMON, 2, -1006, 3, -1008, 10, 20, 30, 11, 21, 31, 12, 22, 32, -1006, 70, -1017,
                          1, 13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36, 40, 50, 51, 52, 53, -1002};
const int kViewport[] = {-1015, 6, 1002, 1010, 1020, 1030, 1040, 1070,
                         DXF_COMMON, 10, 20, 30, 40, 41, 69, 68, 1001, 1000, 1002, 1070, -1017,
                         1010, 1020, 1030, 1010, 1020, 1030,
                         1040, 1040, 1040, 1040, 1040, 1040, 1040,
                         1070, 1070, 1070, 1070, 1070, 1070, 1070, 1070,
                         1040, 1040, 1040, 1040, 1040, 1040, 1040,
                         1070, -1017, 1002, -1016, 1003, -1008, 1002, 1002, -1002};
const int kLayer[] = {2, 70, 62, 6, -1002};

struct EntityKind {
    int type;
    const char* name;
    const int* descriptor;
};

const EntityKind kEntities[] = {
    {DXF_POINT, "POINT", kPoint},         {DXF_VERTEX, "VERTEX", kVertex},
    {DXF_LINE, "LINE", kLine},            {DXF_CIRCLE, "CIRCLE", kCircle},
    {DXF_ARC, "ARC", kArc},               {DXF_TRACE, "TRACE", kTrace},
    {DXF_SOLID, "SOLID", kTrace},         {DXF_POLYLINE, "POLYLINE", kPolyline},
    {DXF_3DLINE, "3DLINE", kLine},        {DXF_3DFACE, "3DFACE", k3DFace},
    {DXF_TEXT, "TEXT", kText},            {DXF_SHAPE, "SHAPE", kShape},
    {DXF_INSERT, "INSERT", kInsert},      {DXF_ATTDEF, "ATTDEF", kAttdef},
    {DXF_ATTRIB, "ATTRIB", kAttrib},      {DXF_DIMENSION, "DIMENSION", kDimension},
    {DXF_VIEWPORT, "VIEWPORT", kViewport}, {DXF_LWPOLYLINE, "LWPOLYLINE", nullptr},
};

const char* const kTableNames[] = {nullptr, "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "VPORT", "DIMSTYLE", "APPID"};

const EntityKind* KindOf(int type)
{
    for (const EntityKind& k : kEntities)
        if (k.type == type)
            return &k;
    return nullptr;
}

// One stored layout per descriptor of the tables above (SOLID shares TRACE's, 3DLINE LINE's).
struct KnownLayout {
    const int* descriptor;
    DxfLayout layout;
    int built;
};
KnownLayout g_layouts[sizeof kEntities / sizeof kEntities[0] + 1];

}  // namespace

const DxfLayout* DxfKnownLayout(DxfDescriptor d)
{
    // Field access comes in runs on one record.
    static const KnownLayout* last = nullptr;
    if (last && last->descriptor == d && last->built > 0)
        return &last->layout;
    for (KnownLayout& k : g_layouts) {
        if (!k.descriptor) {
            int known = d == kLayer;
            for (const EntityKind& e : kEntities)
                known = known || (d && e.descriptor == d);
            if (!known)
                return nullptr;
            k.descriptor = d;
        }
        if (k.descriptor != d)
            continue;
        if (!k.built) {
            DxfLayout* l = &k.layout;
            l->count = 0;
            int full = DxfWalkFields(
                d,
                [l](const DxfField& f) {
                    if (l->count == DXF_MAX_FIELDS)
                        return 1;
                    l->fields[l->count++] = f;
                    return 0;
                },
                &l->size);
            k.built = full ? -1 : 1;
        }
        last = &k;
        return k.built > 0 ? &k.layout : nullptr;
    }
    return nullptr;
}

int DxfEntityTypeFromName(const char* name)
{
    if (!name)
        return 0;
    for (const EntityKind& k : kEntities)
        if (strcmp(k.name, name) == 0)
            return k.type;
    return 0;
}

const char* DxfEntityTypeName(int type)
{
    const EntityKind* k = KindOf(type);
    return k ? k->name : nullptr;
}

DxfDescriptor DxfEntityDescriptor(int type)
{
    const EntityKind* k = KindOf(type);
    return k ? k->descriptor : nullptr;
}

int DxfTableTypeFromName(const char* name)
{
    if (!name)
        return 0;
    for (int t = DXF_TABLE_LTYPE; t <= DXF_TABLE_APPID; t++)
        if (strcmp(kTableNames[t], name) == 0)
            return t;
    return 0;
}

const char* DxfTableName(int type)
{
    return type >= DXF_TABLE_LTYPE && type <= DXF_TABLE_APPID ? kTableNames[type] : nullptr;
}

DxfDescriptor DxfTableDescriptor(int type) { return type == DXF_TABLE_LAYER ? kLayer : nullptr; }
