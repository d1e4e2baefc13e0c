// Writing entities with the SEQEND that closes vertex and attribute runs, and the common
// entity attributes.
#include <cmath>
#include <cstring>

#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"

namespace {

int Has(const DxfFile* f, int bits) { return (f->state & bits) != 0; }

void CopyName(char* dst, const char* src)
{
    size_t len = src ? strnlen(src, DXF_NAME_SIZE - 1) : 0;
    if (len)
        memcpy(dst, src, len);
    dst[len] = 0;
}

// The entity may be written now: the section order and, for an INSERT, its block allow it
// (inside a block every name passes; the block may follow).
int MayWrite(DxfFile* f, const DxfEntity* e)
{
    if (!DxfEntityDescriptor(e->type))
        return 0;
    if (Has(f, DXF_ENTITIES_ENDED) || (Has(f, DXF_BLOCKS_ENDED) && !Has(f, DXF_ENTITIES_BEGUN)))
        return 0;
    if (e->type == DXF_INSERT && !Has(f, DXF_BLOCK_OPEN) && !DxfIsBlockDefined(f, DxfEntityString(e, 2)))
        return 0;
    return 1;
}

int WriteRun(DxfFile* file, const DxfEntity* owner)
{
    GeoList* run = DxfSubEntities(owner);
    if (!run || run->count == 0)
        return 1;
    for (GeoListNode* n = LstHead(run); n; n = LstTail(n))
        if (!DxfWriteEntity(file, (const DxfEntity*)LstData(n)))
            return 0;
    return DxfWriteSeqend(file);
}

}  // namespace

int DxfWriteSeqend(DxfFile* file)
{
    if (!file || !DxfWriteString(file, 0, "SEQEND") || !DxfWriteString(file, 8, file->lastLayer[0] ? file->lastLayer : "0"))
        return 0;
    file->state &= ~DXF_SEQEND_OWED;
    return 1;
}

int DxfWriteEntity(DxfFile* file, const DxfEntity* entity)
{
    if (!file || !(file->mode & DXF_WRITE) || !entity || !MayWrite(file, entity))
        return 0;
    // Outside a block an entity belongs to ENTITIES, also between the blocks of BLOCKS.
    if (!Has(file, DXF_BLOCK_OPEN | DXF_ENTITIES_BEGUN) && !DxfBeginEntities(file))
        return 0;
    int sub = entity->type == DXF_VERTEX || entity->type == DXF_ATTRIB;
    if (Has(file, DXF_SEQEND_OWED) && !sub && !DxfWriteSeqend(file))
        return 0;
    if (!DxfWriteString(file, 0, DxfEntityTypeName(entity->type)) ||
        !DxfWriteRecord(file, DxfEntityBody(entity), DxfEntityDescriptor(entity->type), !entity->linetypeByLayer,
                        !entity->colorByLayer))
        return 0;
    CopyName(file->lastLayer, DxfEntityString(entity, 8));
    if (sub)
        file->state |= DXF_SEQEND_OWED;
    if (entity->type == DXF_POLYLINE)
        return DxfWriteVertices(file, entity);
    if (entity->type == DXF_INSERT)
        return DxfWriteAttributes(file, entity);
    return 1;
}

int DxfWriteVertices(DxfFile* file, const DxfEntity* polyline) { return WriteRun(file, polyline); }

int DxfWriteAttributes(DxfFile* file, const DxfEntity* insert) { return WriteRun(file, insert); }

DxfEntityAttrs DxfNewEntityAttrs(const char* layer, const char* linetype, int color, double elevation,
                                 const double* extrusion)
{
    DxfEntityAttrs a;
    memset(&a, 0, sizeof a);
    CopyName(a.layer, layer);
    CopyName(a.linetype, linetype);
    a.linetypeByLayer = !linetype || !*linetype;
    a.colorByLayer = color < 0;
    a.color = color;
    a.elevation = elevation;
    if (extrusion)
        memcpy(a.extrusion, extrusion, sizeof a.extrusion);
    return a;
}

double DxfGetEntityZ(const DxfEntity* entity) { return DxfEntityReal(entity, 30, 0, 0); }

void DxfSetEntityZ(DxfEntity* entity, double z)
{
    if (!entity)
        return;
    switch (entity->type) {
    case DXF_POINT:
    case DXF_LINE:
    case DXF_3DLINE:
    case DXF_3DFACE:
        return;
    case DXF_DIMENSION:
        DxfEntitySetReal(entity, 31, 0, z);
        DxfEntitySetReal(entity, 32, 0, z);
        DxfEntitySetReal(entity, 36, 0, z);
        return;
    default:
        for (int code = 30; code <= 36 && DxfEntitySetReal(entity, code, 0, z); code++) {
        }
    }
}

void DxfApplyAttrs(DxfEntity* entity, const DxfEntityAttrs* attrs)
{
    if (!entity || !attrs)
        return;
    entity->linetypeByLayer = attrs->linetypeByLayer;
    entity->colorByLayer = attrs->colorByLayer;
    DxfEntitySetString(entity, 8, 0, attrs->layer);
    DxfEntitySetString(entity, 5, 0, attrs->handle);
    DxfEntitySetString(entity, 6, 0, attrs->linetype);
    DxfEntitySetReal(entity, 39, 0, attrs->thickness);
    DxfEntitySetInt(entity, 62, 0, attrs->color);
    DxfSetEntityZ(entity, DxfGetEntityZ(entity) + attrs->elevation);
    const double* n = attrs->extrusion;
    if (std::fabs(n[0]) > 1e-5 || std::fabs(n[1]) > 1e-5 || std::fabs(n[2]) > 1e-5)
        for (int k = 0; k < 3; k++)
            DxfEntitySetReal(entity, 210 + 10 * k, 0, n[k]);
    if (entity->type == DXF_POLYLINE)
        for (GeoListNode* v = LstHead(DxfSubEntities(entity)); v; v = LstTail(v))
            DxfApplyAttrs((DxfEntity*)LstData(v), attrs);
}

DxfEntity* DxfNewPoint(double x, double y)
{
    DxfEntity* p = DxfNewEntity(DXF_POINT);
    if (p) {
        DxfEntitySetReal(p, 10, 0, x);
        DxfEntitySetReal(p, 20, 0, y);
    }
    return p;
}

int DxfWritePoint(DxfFile* file, double x, double y, const DxfEntityAttrs* attrs)
{
    DxfEntity* p = DxfNewPoint(x, y);
    if (!p)
        return 0;
    DxfApplyAttrs(p, attrs);
    int ok = DxfWriteEntity(file, p);
    DxfFreeEntity(p);
    return ok;
}
