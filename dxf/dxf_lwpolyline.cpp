// An LWPOLYLINE (releases 14 and later: one entity with repeated vertex groups) read as the
// POLYLINE it stands for, with a VERTEX entity per vertex.
#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "kernel/geo_list.h"

namespace {

// Groups the POLYLINE record takes as they stand: layer, handle, linetype, thickness, colour,
// paper space and the extrusion.
int IsCommonCode(int code)
{
    return code == 8 || code == 5 || code == 6 || code == 39 || code == 62 || code == 67 || code == 210 ||
           code == 220 || code == 230;
}

int SetVertexReal(DxfEntity* vertex, int code, double value)
{
    return vertex ? DxfEntitySetReal(vertex, code, 0, value) : 1;
}

}  // namespace

int DxfReadLightPolyline(DxfFile* file, DxfEntity** entity)
{
    *entity = nullptr;
    DxfEntity* polyline = DxfNewEntity(DXF_POLYLINE);
    GeoList* vertices = LstCreate();
    if (!polyline || !vertices || !DxfSetSubEntities(polyline, vertices)) {
        LstDestroy(vertices);
        DxfFreeEntity(polyline);
        DxfFail(file);
        return DXF_READ_ERROR;
    }
    DxfEntity* vertex = nullptr;  // the one the vertex groups now fill
    double elevation = 0;
    int linetypeSeen = 0, colorSeen = 0, ok = 1;
    while (ok) {
        long at = DxfTell(file);
        int code = DxfReadGroupCode(file);
        if (code == DXF_END_OF_FILE) {
            ok = 0;
            break;
        }
        if (code == 0) {
            DxfSeekPos(file, at);
            break;
        }
        double v = 0;
        int flags = 0;
        switch (code) {
        case 10:
            vertex = DxfNewEntity(DXF_VERTEX);
            if (!vertex || !LstAppend(vertices, vertex)) {
                DxfFreeEntity(vertex);
                vertex = nullptr;
                ok = 0;
                break;
            }
            ok = DxfReadReal(file, &v) && DxfEntitySetReal(vertex, 10, 0, v);
            break;
        case 20:
        case 40:
        case 41:
        case 42:
            ok = DxfReadReal(file, &v) && SetVertexReal(vertex, code, v);
            break;
        case 38:
            ok = DxfReadReal(file, &elevation);
            break;
        case 70:
            ok = DxfReadInt(file, &flags) && DxfEntitySetInt(polyline, 70, 0, flags & 1);
            break;
        default:
            if (IsCommonCode(code)) {
                linetypeSeen |= code == 6;
                colorSeen |= code == 62;
                ok = DxfReadValue(file, code, DxfFieldAddress(DxfEntityBody(polyline),
                                                               DxfEntityDescriptor(DXF_POLYLINE), code, 0));
            } else {
                ok = DxfSkipValue(file, code);
            }
        }
    }
    polyline->linetypeByLayer = !linetypeSeen;
    polyline->colorByLayer = !colorSeen;
    DxfEntitySetReal(polyline, 30, 0, elevation);
    for (GeoListNode* n = LstHead(vertices); n; n = LstTail(n)) {
        DxfEntity* each = (DxfEntity*)LstData(n);
        DxfEntitySetString(each, 8, 0, DxfEntityString(polyline, 8));
        DxfEntitySetReal(each, 30, 0, elevation);
    }
    if (!ok || DxfFailed(file)) {
        DxfFreeEntity(polyline);
        DxfFail(file);
        return DXF_READ_ERROR;
    }
    *entity = polyline;
    return DXF_READ_OK;
}
