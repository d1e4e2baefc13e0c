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
        if (total > DXF_MAX_COPIES) {
            f->budgetExceeded = 1;
            total = -1;
        }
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

double NormalDegrees(double a) { return a < 0 ? a + 360 : a >= 360 ? a - 360 : a; }

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The transpose of the orthonormal frame applied to v: world to object coordinates.
void ToObject(const DxfMatrix* frame, const double v[3], double out[3])
{
    for (int j = 0; j < 3; j++)
        out[j] = frame->m[0][j] * v[0] + frame->m[1][j] * v[1] + frame->m[2][j] * v[2];
}

void Column(const DxfMatrix* m, int j, double out[3])
{
    for (int i = 0; i < 3; i++)
        out[i] = m->m[i][j];
}

}  // namespace

void DxfInsertFrameOf(const DxfEntity* insert, const double base[3], DxfInsertFrame* frame)
{
    double scale[3], at[3], n[3];
    for (int k = 0; k < 3; k++) {
        at[k] = DxfEntityReal(insert, 10 + 10 * k);
        scale[k] = DxfEntityReal(insert, 41 + k, 0, 1);
        n[k] = DxfEntityReal(insert, 210 + 10 * k);
    }
    double r = DxfEntityReal(insert, 50) * kDegToRad;
    double c = std::cos(r), s = std::sin(r);
    // In object coordinates: at + R S (p - base), the array along R's axes.
    DxfMatrix own;
    DxfMatrixIdentity(&own);
    own.m[0][0] = c * scale[0];
    own.m[0][1] = -s * scale[1];
    own.m[1][0] = s * scale[0];
    own.m[1][1] = c * scale[1];
    own.m[2][2] = scale[2];
    for (int i = 0; i < 3; i++)
        own.m[i][3] = at[i] - (own.m[i][0] * base[0] + own.m[i][1] * base[1] + own.m[i][2] * base[2]);
    DxfMatrix ocs;
    DxfObjectFrame(n, &ocs);
    DxfMatrixMultiply(&ocs, &own, &frame->cell0);
    double columnSpacing = DxfEntityReal(insert, 44), rowSpacing = DxfEntityReal(insert, 45);
    double columnStep[3] = {c * columnSpacing, s * columnSpacing, 0};
    double rowStep[3] = {-s * rowSpacing, c * rowSpacing, 0};
    DxfMatrixApplyLinear(&ocs, columnStep, frame->columnStep);
    DxfMatrixApplyLinear(&ocs, rowStep, frame->rowStep);
    frame->columns = DxfEntityInt(insert, 70, 0, 1);
    frame->rows = DxfEntityInt(insert, 71, 0, 1);
}

void DxfInsertCell(const DxfInsertFrame* frame, int column, int row, DxfMatrix* out)
{
    *out = frame->cell0;
    for (int i = 0; i < 3; i++)
        out->m[i][3] += column * frame->columnStep[i] + row * frame->rowStep[i];
}

DxfEntity* DxfTransformEntity(const DxfInsertFrame* frame, int column, int row, const DxfEntity* entity)
{
    DxfMatrix cell;
    DxfInsertCell(frame, column, row, &cell);
    return DxfPlaceEntity(&cell, entity);
}

void DxfPlaceInsert(const DxfMatrix* placement, const DxfEntity* insert, DxfEntity* copy)
{
    static const double kOrigin[3] = {0, 0, 0};
    DxfInsertFrame own;
    DxfInsertFrameOf(insert, kOrigin, &own);
    DxfMatrix whole;
    DxfMatrixMultiply(placement, &own.cell0, &whole);
    double l[3][3];
    for (int j = 0; j < 3; j++)
        Column(&whole, j, l[j]);
    // The new extrusion is the image of the block's Z axis; its length is the Z scale.
    double n[3] = {l[2][0], l[2][1], l[2][2]};
    double zScale = Length(n);
    if (zScale <= g_geoZeroTol) {
        n[0] = l[0][1] * l[1][2] - l[0][2] * l[1][1];
        n[1] = l[0][2] * l[1][0] - l[0][0] * l[1][2];
        n[2] = l[0][0] * l[1][1] - l[0][1] * l[1][0];
    }
    if (Length(n) <= g_geoZeroTol) {
        n[0] = n[1] = 0;
        n[2] = 1;
    }
    DxfMatrix ocs;
    DxfObjectFrame(n, &ocs);
    double x[3], y[3];
    ToObject(&ocs, l[0], x);
    ToObject(&ocs, l[1], y);
    // The rotation follows the block's Y axis; a mirrored insert shows as a negative X scale.
    double mirror = x[0] * y[1] - x[1] * y[0] < 0 ? -1 : 1;
    double yScale = std::hypot(y[0], y[1]);
    double r = yScale > g_geoZeroTol ? std::atan2(-y[0], y[1]) : std::atan2(mirror * x[1], mirror * x[0]);
    double at[3], step[3], objectStep[3];
    double origin[3] = {whole.m[0][3], whole.m[1][3], whole.m[2][3]};
    ToObject(&ocs, origin, at);
    double c = std::cos(r), s = std::sin(r);
    for (int k = 0; k < 3; k++) {
        DxfEntitySetReal(copy, 10 + 10 * k, 0, at[k]);
        DxfEntitySetReal(copy, 210 + 10 * k, 0, ocs.m[k][2]);
    }
    DxfEntitySetReal(copy, 41, 0, mirror * std::hypot(x[0], x[1]));
    DxfEntitySetReal(copy, 42, 0, yScale);
    DxfEntitySetReal(copy, 43, 0, zScale);
    DxfEntitySetReal(copy, 50, 0, NormalDegrees(r / kDegToRad));
    DxfMatrixApplyLinear(placement, own.columnStep, step);
    ToObject(&ocs, step, objectStep);
    DxfEntitySetReal(copy, 44, 0, c * objectStep[0] + s * objectStep[1]);
    DxfMatrixApplyLinear(placement, own.rowStep, step);
    ToObject(&ocs, step, objectStep);
    DxfEntitySetReal(copy, 45, 0, -s * objectStep[0] + c * objectStep[1]);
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
    double weight = file->unreadWeight;
    file->unreadWeight = 0;  // measuring is not reading
    DxfBlockRef* ref = DxfFindBlockRef(file, name);
    double copies = ref ? Measure(file, ref, 0) : -1;
    DxfSeekPos(file, at);
    file->listContext = context;
    file->unreadWeight = weight;
    return copies;
}

GeoList* DxfExpandInsert(DxfFile* file, const DxfEntity* insert)
{
    if (!file || !insert || insert->type != DXF_INSERT || DxfFailed(file))
        return nullptr;
    double copies = DxfBlockCopies(file, DxfEntityString(insert, 2)) * Cells(insert);
    if (copies < 0)
        return nullptr;
    if (copies > file->copyBudget) {
        file->budgetExceeded = 1;
        return nullptr;
    }
    file->copyBudget -= copies > 1 ? copies : 1;
    if (Cells(insert) == 0)
        return LstCreate();
    long at = DxfTell(file);
    int context = file->listContext;
    double weight = file->unreadWeight;
    file->unreadWeight *= Cells(insert);  // what the block lacks, the drawing lacks per cell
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
    file->unreadWeight = weight;
    return out;
}
