#include "dxf/dxf_place.h"

#include <cmath>
#include <cstring>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_insert.h"
#include "dxf/dxf_layout.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Polyline flags of the kinds whose vertices are world points: 3-D polylines and meshes.
constexpr int kWorldPolyline = 8 | 16 | 64;

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

double Degrees(double y, double x)
{
    double a = std::atan2(y, x) / kDegToRad;
    return a < 0 ? a + 360 : a;
}

int LiesInObjectFrame(const DxfEntity* e)
{
    switch (e->type) {
    case DXF_CIRCLE:
    case DXF_ARC:
    case DXF_TRACE:
    case DXF_SOLID:
    case DXF_TEXT:
    case DXF_SHAPE:
    case DXF_INSERT:
    case DXF_ATTDEF:
    case DXF_ATTRIB:
        return 1;
    case DXF_POLYLINE:
        return !(DxfEntityInt(e, 70) & kWorldPolyline);
    default:
        return 0;  // LINE, 3DLINE, POINT and 3DFACE carry world points
    }
}

void Extrusion(const DxfEntity* e, double n[3])
{
    for (int k = 0; k < 3; k++)
        n[k] = DxfEntityReal(e, 210 + 10 * k);
}

// Block point to world for the entity's own coordinates.
void EntityFrame(const DxfMatrix* placement, const DxfEntity* e, DxfMatrix* out)
{
    if (!LiesInObjectFrame(e)) {
        *out = *placement;
        return;
    }
    double n[3];
    Extrusion(e, n);
    DxfMatrix ocs;
    DxfObjectFrame(n, &ocs);
    DxfMatrixMultiply(placement, &ocs, out);
}

// Strings, integers and reals as they stand; lists and hidden fields keep their defaults.
void CopyValues(const DxfEntity* from, DxfEntity* to)
{
    const unsigned char* src = (const unsigned char*)DxfEntityBody(from);
    unsigned char* dst = (unsigned char*)DxfEntityBody(to);
    DxfForFields(
        DxfEntityDescriptor(from->type),
        [&](const DxfField& f) {
            if (f.kind == DXF_FIELD_VALUE)
                memcpy(dst + f.offset, src + f.offset, (size_t)f.width);
            return 0;
        },
        nullptr);
    to->linetypeByLayer = from->linetypeByLayer;
    to->colorByLayer = from->colorByLayer;
}

void PlacePoint(const DxfMatrix* frame, DxfEntity* e, int code, double z)
{
    double p[3] = {DxfEntityReal(e, code), DxfEntityReal(e, code + 10), z}, q[3];
    DxfMatrixApply(frame, p, q);
    for (int k = 0; k < 3; k++)
        DxfEntitySetReal(e, code + 10 * k, 0, q[k]);
}

// Every point of the record (an X code 10 to 18 followed by its Y and Z), in one walk.
void PlacePoints(const DxfMatrix* frame, DxfEntity* e)
{
    unsigned char* body = (unsigned char*)DxfEntityBody(e);
    int x = -1, y = -1, code = -1;
    DxfForFields(
        DxfEntityDescriptor(e->type),
        [&](const DxfField& f) {
            if (f.kind != DXF_FIELD_VALUE || f.type != DXF_TYPE_REAL)
                return 0;
            if (f.code >= 10 && f.code <= 18) {
                code = f.code;
                x = f.offset;
            } else if (code >= 0 && f.code == code + 10) {
                y = f.offset;
            } else if (code >= 0 && f.code == code + 20 && y >= 0) {
                double p[3], q[3];
                memcpy(&p[0], body + x, sizeof(double));
                memcpy(&p[1], body + y, sizeof(double));
                memcpy(&p[2], body + f.offset, sizeof(double));
                DxfMatrixApply(frame, p, q);
                memcpy(body + x, &q[0], sizeof(double));
                memcpy(body + y, &q[1], sizeof(double));
                memcpy(body + f.offset, &q[2], sizeof(double));
                code = y = -1;
            }
            return 0;
        },
        nullptr);
}

// The world direction, in degrees, of the frame's image of the direction a.
double PlaceAngle(const DxfMatrix* frame, double degrees)
{
    double u[3] = {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0}, w[3];
    DxfMatrixApplyLinear(frame, u, w);
    return Degrees(w[1], w[0]);
}

// < 0 when the frame shows the XY plane mirrored when seen from +Z.
double Orientation(const DxfMatrix* frame)
{
    return frame->m[0][0] * frame->m[1][1] - frame->m[1][0] * frame->m[0][1];
}

void PlaceArc(const DxfMatrix* frame, DxfEntity* e)
{
    double x[3] = {1, 0, 0}, w[3];
    DxfMatrixApplyLinear(frame, x, w);
    DxfEntitySetReal(e, 40, 0, DxfEntityReal(e, 40) * Length(w));
    if (e->type != DXF_ARC)
        return;
    double a = PlaceAngle(frame, DxfEntityReal(e, 50)), b = PlaceAngle(frame, DxfEntityReal(e, 51));
    // A mirrored counter-clockwise arc runs from the image of its end to that of its start.
    int mirrored = Orientation(frame) < 0;
    DxfEntitySetReal(e, 50, 0, mirrored ? b : a);
    DxfEntitySetReal(e, 51, 0, mirrored ? a : b);
}

// Texts and shapes: the direction comes from the image of the up vector, so that a mirrored
// text (drawn backwards) keeps its glyphs upright.
void PlaceText(const DxfMatrix* frame, DxfEntity* e)
{
    double a = DxfEntityReal(e, 50) * kDegToRad;
    double u[3] = {std::cos(a), std::sin(a), 0}, v[3] = {-std::sin(a), std::cos(a), 0}, wu[3], wv[3];
    DxfMatrixApplyLinear(frame, u, wu);
    DxfMatrixApplyLinear(frame, v, wv);
    double up = Length(wv);
    DxfEntitySetReal(e, 50, 0, Degrees(-wv[0], wv[1]));
    DxfEntitySetReal(e, 40, 0, DxfEntityReal(e, 40) * up);
    if (e->type == DXF_SHAPE)
        return;
    if (up > 0)
        DxfEntitySetReal(e, 41, 0, DxfEntityReal(e, 41, 0, 1) * Length(wu) / up);
    if (wu[0] * wv[1] - wu[1] * wv[0] < 0)
        DxfEntitySetInt(e, 71, 0, DxfEntityInt(e, 71) ^ 2);
}

// A VERTEX or ATTRIB run of from, each made by place, as the run of to.
template <class Place>
int PlaceRun(const DxfEntity* from, DxfEntity* to, Place place)
{
    GeoList* run = DxfSubEntities(from);
    if (!run)
        return 1;
    GeoList* out = LstCreate();
    if (!out || !DxfSetSubEntities(to, out)) {
        LstDestroy(out);
        return 0;
    }
    for (GeoListNode* n = LstHead(run); n; n = LstTail(n)) {
        DxfEntity* c = place((const DxfEntity*)LstData(n));
        if (!c || !LstAppend(out, c)) {
            DxfFreeEntity(c);
            return 0;
        }
    }
    return 1;
}

// The vertices of a POLYLINE: those of a 2-D polyline lie at its elevation in its frame, and
// a mirroring frame turns its bulges the other way.
int PlaceVertices(const DxfMatrix* frame, const DxfEntity* from, DxfEntity* to)
{
    int flat = LiesInObjectFrame(from);
    double elevation = DxfEntityReal(from, 30);
    double bulgeSign = flat && Orientation(frame) < 0 ? -1 : 1;
    DxfEntitySetReal(to, 30, 0, 0);
    return PlaceRun(from, to, [&](const DxfEntity* v) {
        DxfEntity* c = DxfNewEntity(v->type);
        if (c) {
            CopyValues(v, c);
            PlacePoint(frame, c, 10, flat ? elevation : DxfEntityReal(v, 30));
            DxfEntitySetReal(c, 42, 0, DxfEntityReal(v, 42) * bulgeSign);
        }
        return c;
    });
}

}  // namespace

void DxfMatrixIdentity(DxfMatrix* out)
{
    memset(out, 0, sizeof *out);
    for (int k = 0; k < 3; k++)
        out->m[k][k] = 1;
}

void DxfMatrixMultiply(const DxfMatrix* a, const DxfMatrix* b, DxfMatrix* out)
{
    DxfMatrix r;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 4; j++) {
            double s = j == 3 ? a->m[i][3] : 0;
            for (int k = 0; k < 3; k++)
                s += a->m[i][k] * b->m[k][j];
            r.m[i][j] = s;
        }
    }
    *out = r;
}

void DxfMatrixApplyLinear(const DxfMatrix* m, const double v[3], double out[3])
{
    double r[3];
    for (int i = 0; i < 3; i++)
        r[i] = m->m[i][0] * v[0] + m->m[i][1] * v[1] + m->m[i][2] * v[2];
    memcpy(out, r, sizeof r);
}

void DxfMatrixApply(const DxfMatrix* m, const double p[3], double out[3])
{
    double r[3];
    DxfMatrixApplyLinear(m, p, r);
    for (int i = 0; i < 3; i++)
        out[i] = r[i] + m->m[i][3];
}

void DxfArbitraryAxis(const double n[3], double x[3], double y[3])
{
    double N[3] = {n[0], n[1], n[2]};
    if (std::fabs(N[0]) <= g_geoZeroTol && std::fabs(N[1]) <= g_geoZeroTol && std::fabs(N[2]) <= g_geoZeroTol)
        N[2] = 1;
    double len = Length(N);
    for (double& c : N)
        c /= len;
    if (std::fabs(N[0]) < 1.0 / 64 && std::fabs(N[1]) < 1.0 / 64) {
        x[0] = N[2];
        x[1] = 0;
        x[2] = -N[0];
    } else {
        x[0] = -N[1];
        x[1] = N[0];
        x[2] = 0;
    }
    double xl = Length(x);
    for (int k = 0; k < 3; k++)
        x[k] /= xl;
    y[0] = N[1] * x[2] - N[2] * x[1];
    y[1] = N[2] * x[0] - N[0] * x[2];
    y[2] = N[0] * x[1] - N[1] * x[0];
}

void DxfObjectFrame(const double n[3], DxfMatrix* out)
{
    double x[3], y[3], z[3] = {n[0], n[1], n[2]};
    DxfArbitraryAxis(n, x, y);
    double len = Length(z);
    if (len <= g_geoZeroTol) {
        z[0] = z[1] = 0;
        z[2] = len = 1;
    }
    for (int i = 0; i < 3; i++) {
        out->m[i][0] = x[i];
        out->m[i][1] = y[i];
        out->m[i][2] = z[i] / len;
        out->m[i][3] = 0;
    }
}

int DxfHasOwnFrame(const DxfEntity* entity)
{
    if (!entity || !LiesInObjectFrame(entity))
        return 0;
    double n[3];
    Extrusion(entity, n);
    return std::fabs(n[0]) > g_geoZeroTol || std::fabs(n[1]) > g_geoZeroTol || n[2] < -g_geoZeroTol;
}

DxfEntity* DxfPlaceEntity(const DxfMatrix* placement, const DxfEntity* entity)
{
    DxfMatrix none;
    if (!placement) {
        DxfMatrixIdentity(&none);
        placement = &none;
    }
    DxfEntity* copy = entity ? DxfNewEntity(entity->type) : nullptr;
    if (!copy)
        return nullptr;
    CopyValues(entity, copy);
    int ok = 1;
    if (entity->type == DXF_INSERT) {
        DxfPlaceInsert(placement, entity, copy);
        ok = PlaceRun(entity, copy, [placement](const DxfEntity* a) { return DxfPlaceEntity(placement, a); });
    } else {
        DxfMatrix frame;
        EntityFrame(placement, entity, &frame);
        PlacePoints(&frame, copy);
        if (entity->type == DXF_CIRCLE || entity->type == DXF_ARC)
            PlaceArc(&frame, copy);
        else if (entity->type == DXF_TEXT || entity->type == DXF_ATTRIB || entity->type == DXF_ATTDEF ||
                 entity->type == DXF_SHAPE)
            PlaceText(&frame, copy);
        else if (entity->type == DXF_POLYLINE)
            ok = PlaceVertices(&frame, entity, copy);
        for (int k = 0; k < 3; k++)
            DxfEntitySetReal(copy, 210 + 10 * k, 0, 0);
    }
    if (!ok) {
        DxfFreeEntity(copy);
        return nullptr;
    }
    return copy;
}
