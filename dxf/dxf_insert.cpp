#include "dxf/dxf_insert.h"

#include <cmath>
#include <cstring>

#include "dxf/dxf_file.h"
#include "dxf/dxf_layout.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kTooDeep = -2;

double Cells(const DxfEntity* insert)
{
    int columns = DxfEntityInt(insert, 70, 0, 1);
    int rows = DxfEntityInt(insert, 71, 0, 1);
    return (columns > 0 ? columns : 0) * (double)(rows > 0 ? rows : 0);
}

struct Child {
    DxfBlockRef* ref;
    double cells;
};

// Copies one insertion of the block yields; -1 refused, kTooDeep when the walk from the top
// went past the depth limit (then nothing below is remembered).
double Measure(DxfFile* f, DxfBlockRef* ref, int level)
{
    if (ref->mark == 2)
        return ref->copies;
    if (ref->mark == 1 || ref->mark == 3)
        return -1;
    if (level > DXF_MAX_BLOCK_DEPTH)
        return kTooDeep;
    ref->mark = 1;
    GeoList* children = LstCreate();
    double total = children && DxfSeekPos(f, ref->pos) ? 0 : -1;
    f->listContext = DXF_LIST_BLOCK;
    while (total >= 0) {
        DxfEntity* e = DxfReadEntity(f);
        if (!e)
            break;
        total += 1;
        if (e->type == DXF_INSERT) {
            Child* c = (Child*)MemAlloc(sizeof(Child));
            if (!c || !LstAppend(children, c)) {
                MemFree(c);
                total = -1;
            } else {
                c->ref = DxfFindBlockRef(f, DxfEntityString(e, 2));
                c->cells = Cells(e);
            }
        }
        DxfFreeEntity(e);
    }
    if (DxfFailed(f))
        total = -1;
    for (GeoListNode* n = LstHead(children); n && total >= 0; n = LstTail(n)) {
        Child* c = (Child*)LstData(n);
        if (!c->ref || c->cells == 0)
            continue;
        double sub = Measure(f, c->ref, level + 1);
        total = sub < 0 ? sub : total + c->cells * sub;
        if (total > DXF_MAX_INSERT_COPIES)
            total = -1;
    }
    LstDestroyWith(children, MemFreeBlock);
    if (total == kTooDeep && level > 0) {
        ref->mark = 0;
        return kTooDeep;
    }
    ref->mark = total < 0 ? 3 : 2;
    ref->copies = total < 0 ? -1 : total;
    return ref->copies;
}

double NormalDegrees(double a)
{
    if (a >= 360)
        a -= 360;
    else if (a < 0)
        a += 360;
    return a;
}

int Mirrored(const DxfInsertFrame* fr) { return (fr->scale[0] < 0) != (fr->scale[1] < 0); }

// A direction angle of a block entity in the inserted copy. A mirroring insert (one of the two
// scales negative) reflects the angle rather than turning it.
double TransformAngle(const DxfInsertFrame* fr, double a)
{
    if (Mirrored(fr))
        return NormalDegrees(fr->scale[0] < 0 ? fr->rotation + 180 - a : fr->rotation - a);
    return NormalDegrees(fr->rotation + a + (fr->scale[0] < 0 ? 180 : 0));
}

// A nested INSERT keeps its own scales as factors of ours and its rotation composed with ours.
double NestedScale(const DxfInsertFrame* fr, int axis, double v)
{
    double s = fr->scale[axis];
    if (axis < 2 && fr->scale[0] < 0 && fr->scale[1] < 0)
        s = -s;
    return v * s;
}

double NestedRotation(const DxfInsertFrame* fr, double a)
{
    if (Mirrored(fr))
        return NormalDegrees(fr->rotation - a);
    return NormalDegrees(fr->rotation + a + (fr->scale[0] < 0 ? 180 : 0));
}

int IsPointX(int code) { return (code >= 10 && code <= 18) || (code >= 1010 && code <= 1013); }

int IsAngle(const DxfField& f)
{
    return f.code == 50 || (f.code >= 52 && f.code <= 57) || (f.code == 51 && f.prev != DXF_D_DEFAULT0);
}

double Get(const void* rec, int offset)
{
    double v;
    memcpy(&v, (const unsigned char*)rec + offset, sizeof v);
    return v;
}

void Put(void* rec, int offset, double v) { memcpy((unsigned char*)rec + offset, &v, sizeof v); }

}  // namespace

void DxfArbitraryAxis(const double n[3], double x[3], double y[3])
{
    double N[3] = {n[0], n[1], n[2]};
    if (std::fabs(N[0]) <= g_geoZeroTol && std::fabs(N[1]) <= g_geoZeroTol && std::fabs(N[2]) <= g_geoZeroTol)
        N[2] = 1;
    if (std::fabs(N[0]) < 1.0 / 64 && std::fabs(N[1]) < 1.0 / 64) {
        x[0] = N[2];
        x[1] = 0;
        x[2] = -N[0];
    } else {
        x[0] = -N[1];
        x[1] = N[0];
        x[2] = 0;
    }
    double len = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (len > 0)
        for (int k = 0; k < 3; k++)
            x[k] /= len;
    y[0] = N[1] * x[2] - N[2] * x[1];
    y[1] = N[2] * x[0] - N[0] * x[2];
    y[2] = N[0] * x[1] - N[1] * x[0];
}

int DxfExtrusionFrame(DxfInsertFrame* frame)
{
    const double* n = frame->extrusion;
    frame->useAxes = std::fabs(n[0]) > g_geoPointTol || std::fabs(n[1]) > g_geoPointTol || std::fabs(n[2]) > g_geoPointTol;
    if (frame->useAxes)
        DxfArbitraryAxis(n, frame->axisX, frame->axisY);
    return frame->useAxes;
}

void DxfInsertFrameOf(const DxfEntity* insert, const double base[3], DxfInsertFrame* frame)
{
    memset(frame, 0, sizeof *frame);
    for (int k = 0; k < 3; k++) {
        frame->base[k] = base[k];
        frame->at[k] = DxfEntityReal(insert, 10 + 10 * k);
        frame->scale[k] = DxfEntityReal(insert, 41 + k, 0, 1);
        frame->extrusion[k] = DxfEntityReal(insert, 210 + 10 * k);
    }
    frame->rotation = DxfEntityReal(insert, 50);
    frame->columns = DxfEntityInt(insert, 70, 0, 1);
    frame->rows = DxfEntityInt(insert, 71, 0, 1);
    frame->columnSpacing = DxfEntityReal(insert, 44);
    frame->rowSpacing = DxfEntityReal(insert, 45);
    DxfExtrusionFrame(frame);
}

void DxfTransformPoint(const DxfInsertFrame* fr, int column, int row, const double p[3], double out[3])
{
    double dx = (p[0] - fr->base[0]) * fr->scale[0];
    double dy = (p[1] - fr->base[1]) * fr->scale[1];
    double r = fr->rotation * kDegToRad;
    double c = std::cos(r), s = std::sin(r);
    double x = column * fr->columnSpacing + fr->at[0] + c * dx - s * dy;
    double y = row * fr->rowSpacing + fr->at[1] + s * dx + c * dy;
    double z = (p[2] - fr->base[2]) * fr->scale[2] + fr->at[2];
    if (!fr->useAxes) {
        out[0] = x;
        out[1] = y;
        out[2] = z;
        return;
    }
    for (int k = 0; k < 3; k++)
        out[k] = fr->axisX[k] * x + fr->axisY[k] * y + fr->extrusion[k] * z;
}

void DxfTransformRecord(const DxfInsertFrame* fr, int column, int row, int type, const void* source, void* target)
{
    DxfDescriptor d = DxfEntityDescriptor(type);
    int pointOffset[3] = {-1, -1, -1};
    int pointCode = -1;
    DxfForFields(
        d,
        [&](const DxfField& f) {
            if (f.kind != DXF_FIELD_VALUE)
                return 0;
            const unsigned char* src = (const unsigned char*)source + f.offset;
            unsigned char* dst = (unsigned char*)target + f.offset;
            if (f.type == DXF_TYPE_STRING || f.type == DXF_TYPE_INT) {
                memcpy(dst, src, (size_t)f.width);
                return 0;
            }
            if (IsPointX(f.code)) {
                pointCode = f.code;
                pointOffset[0] = f.offset;
                return 0;
            }
            if (pointCode >= 0 && (f.code == pointCode + 10 || f.code == pointCode + 20)) {
                pointOffset[f.code == pointCode + 10 ? 1 : 2] = f.offset;
                if (f.code == pointCode + 20) {
                    double p[3], q[3];
                    for (int k = 0; k < 3; k++)
                        p[k] = Get(source, pointOffset[k]);
                    DxfTransformPoint(fr, column, row, p, q);
                    for (int k = 0; k < 3; k++)
                        Put(target, pointOffset[k], q[k]);
                    pointCode = -1;
                }
                return 0;
            }
            double v = Get(source, f.offset);
            if (type == DXF_INSERT && f.code >= 41 && f.code <= 43)
                Put(target, f.offset, NestedScale(fr, f.code - 41, v));
            else if (type == DXF_INSERT && f.code == 50)
                Put(target, f.offset, NestedRotation(fr, v));
            else if (type == DXF_VERTEX && f.code == 42)
                Put(target, f.offset, Mirrored(fr) ? -v : v);  // a bulge keeps its size under scaling
            else if (f.code == 40)
                Put(target, f.offset, v * std::fabs(fr->scale[0]));
            else if ((f.code >= 41 && f.code <= 48) || f.code == 1041 || f.code == 1042)
                Put(target, f.offset, v * fr->scale[0]);
            else if (IsAngle(f))
                Put(target, f.offset, TransformAngle(fr, v));
            return 0;
        },
        nullptr);
    if (type == DXF_ARC && Mirrored(fr)) {
        // A reflected counter-clockwise arc runs from the image of its end to that of its start.
        double* a = (double*)DxfFieldAddress(target, d, 50, 0);
        double* b = (double*)DxfFieldAddress(target, d, 51, 0);
        double t = *a;
        *a = *b;
        *b = t;
    }
}

DxfEntity* DxfTransformEntity(const DxfInsertFrame* frame, int column, int row, const DxfEntity* entity)
{
    DxfEntity* copy = DxfNewEntity(entity->type);
    if (!copy)
        return nullptr;
    copy->linetypeByLayer = entity->linetypeByLayer;
    copy->colorByLayer = entity->colorByLayer;
    DxfTransformRecord(frame, column, row, entity->type, DxfEntityBody(entity), DxfEntityBody(copy));
    if (GeoList* sub = DxfSubEntities(entity)) {
        GeoList* list = DxfTransformEntityList(frame, column, row, sub);
        if (!list) {
            DxfFreeEntity(copy);
            return nullptr;
        }
        DxfSetSubEntities(copy, list);
    }
    return copy;
}

GeoList* DxfTransformEntityList(const DxfInsertFrame* frame, int column, int row, const GeoList* entities)
{
    GeoList* out = LstCreate();
    if (!out)
        return nullptr;
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n)) {
        DxfEntity* c = DxfTransformEntity(frame, column, row, (const DxfEntity*)LstData(n));
        if (!c || !LstAppend(out, c)) {
            DxfFreeEntity(c);
            LstDestroyWith(out, DxfFreeEntityItem);
            return nullptr;
        }
    }
    return out;
}

int DxfTransformInsertArray(const DxfInsertFrame* frame, const DxfEntity* entity, GeoList* out)
{
    for (int i = 0; i < frame->columns; i++) {
        for (int j = 0; j < frame->rows; j++) {
            DxfEntity* c = DxfTransformEntity(frame, i, j, entity);
            if (!c || !LstAppend(out, c)) {
                DxfFreeEntity(c);
                return 0;
            }
        }
    }
    return 1;
}

int DxfReadBlockBase(DxfFile* file, double out[3])
{
    static const int kBase[] = {10, 20, 30, -1002};
    long at = DxfTell(file);
    double rec[3] = {0, 0, 0};
    int end = DxfReadRecord(file, rec, kBase, nullptr, nullptr);
    DxfSeekPos(file, at);
    memcpy(out, rec, sizeof rec);
    return end != DXF_END_OF_FILE;
}

double DxfBlockCopies(DxfFile* file, const char* name)
{
    if (!file || !name || DxfFailed(file))
        return -1;
    long at = DxfTell(file);
    int context = file->listContext;
    DxfBlockRef* ref = DxfFindBlockRef(file, name);
    double copies = ref ? Measure(file, ref, 0) : -1;
    DxfSeekPos(file, at);
    file->listContext = context;
    return copies;
}

GeoList* DxfExpandInsert(DxfFile* file, const DxfEntity* insert)
{
    if (!file || !insert || insert->type != DXF_INSERT || DxfFailed(file))
        return nullptr;
    double copies = DxfBlockCopies(file, DxfEntityString(insert, 2)) * Cells(insert);
    if (copies < 0 || copies > DXF_MAX_INSERT_COPIES || copies > file->copyBudget)
        return nullptr;
    file->copyBudget -= copies > 1 ? copies : 1;
    long at = DxfTell(file);
    int context = file->listContext;
    GeoList* out = nullptr;
    double base[3];
    if (DxfSeekBlock(file, DxfEntityString(insert, 2)) && DxfReadBlockBase(file, base) && (out = LstCreate())) {
        DxfInsertFrame frame;
        DxfInsertFrameOf(insert, base, &frame);
        while (DxfEntity* e = DxfReadEntity(file)) {
            int ok = DxfTransformInsertArray(&frame, e, out);
            DxfFreeEntity(e);
            if (!ok) {
                DxfFail(file);
                break;
            }
        }
        if (DxfFailed(file)) {
            LstDestroyWith(out, DxfFreeEntityItem);
            out = nullptr;
        }
    }
    DxfSeekPos(file, at);
    file->listContext = context;
    return out;
}
