// Header variables of release 11: the descriptor of each known name, and reading one.
#include <cstring>

#include "dxf/dxf_file.h"
#include "dxf/dxf_record.h"

namespace {

const int kText[] = {1, -1002};
const int kName[] = {2, -1002};
const int kHandle[] = {-1018, 5, -1002};
const int kLinetype[] = {6, -1002};
const int kStyle[] = {7, -1002};
const int kLayer[] = {8, -1002};
const int kReal[] = {40, -1002};
const int kAngle[] = {50, -1002};
const int kColor[] = {62, -1002};
const int kInt[] = {70, -1002};
const int kPoint2[] = {10, 20, -1002};
const int kPoint3[] = {10, 20, 30, -1002};

struct HeaderVar {
    const char* name;
    const int* descriptor;
};

const HeaderVar kWhole[] = {
    {"$ACADVER", kText},     {"$ANGBASE", kAngle},     {"$ANGDIR", kInt},        {"$AXISMODE", kInt},
    {"$AXISUNIT", kPoint2},  {"$BLIPMODE", kInt},      {"$CECOLOR", kColor},     {"$CELTYPE", kLinetype},
    {"$CLAYER", kLayer},     {"$COORDS", kInt},        {"$DIMALT", kInt},        {"$DIMALTD", kInt},
    {"$DIMALTF", kReal},     {"$DIMAPOST", kText},     {"$DIMASO", kInt},        {"$DIMASZ", kReal},
    {"$DIMBLK", kText},      {"$DIMCEN", kReal},       {"$DIMGAP", kReal},       {"$DIMLFAC", kReal},
    {"$DIMLIM", kInt},       {"$DIMPOST", kText},      {"$DIMRND", kReal},       {"$DIMSAH", kInt},
    {"$DIMSCALE", kReal},    {"$DIMSTYLE", kName},     {"$DIMTAD", kInt},        {"$DIMTFAC", kReal},
    {"$DIMTIH", kInt},       {"$DIMTIX", kInt},        {"$DIMTM", kReal},        {"$DIMTP", kReal},
    {"$DIMTSZ", kReal},      {"$DIMTVP", kReal},       {"$DIMTXT", kReal},       {"$DIMZIN", kInt},
    {"$DRAGMODE", kInt},     {"$ELEVATION", kReal},    {"$FASTZOOM", kInt},      {"$FILLETRAD", kReal},
    {"$FILLMODE", kInt},     {"$FLATLAND", kInt},      {"$GRIDMODE", kInt},      {"$GRIDUNIT", kPoint2},
    {"$HANDLING", kInt},     {"$HANDSEED", kHandle},   {"$INSBASE", kPoint3},    {"$LIMCHECK", kInt},
    {"$LTSCALE", kReal},     {"$MAXACTVP", kInt},      {"$MENU", kText},         {"$MIRRTEXT", kInt},
    {"$PDMODE", kInt},       {"$PDSIZE", kReal},       {"$PEXTMAX", kPoint3},    {"$PEXTMIN", kPoint3},
    {"$PINSBASE", kPoint3},  {"$PLIMCHECK", kInt},     {"$PLIMMAX", kPoint2},    {"$PLIMMIN", kPoint2},
    {"$PLINEWID", kReal},    {"$PUCSNAME", kName},     {"$PUCSORG", kPoint3},    {"$PUCSXDIR", kPoint3},
    {"$PUCSYDIR", kPoint3},  {"$QTEXTMODE", kInt},     {"$REGENMODE", kInt},     {"$SHADEDGE", kInt},
    {"$SHADEDIF", kInt},     {"$SKETCHINC", kReal},    {"$SKPOLY", kInt},        {"$SNAPANG", kAngle},
    {"$SNAPBASE", kPoint2},  {"$SNAPISOPAIR", kInt},   {"$SNAPMODE", kInt},      {"$SNAPSTYLE", kInt},
    {"$SNAPUNIT", kPoint2},  {"$TEXTSIZE", kReal},     {"$TEXTSTYLE", kStyle},   {"$THICKNESS", kReal},
    {"$TILEMODE", kInt},     {"$TRACEWID", kReal},     {"$VIEWCTR", kPoint2},    {"$VIEWDIR", kPoint3},
    {"$VIEWSIZE", kReal},    {"$VISRETAIN", kInt},     {"$WORLDVIEW", kInt},
};

// Families: every name that begins with the text has the one kind.
const HeaderVar kFamilies[] = {
    {"$ATT", kInt},    {"$AU", kInt},     {"$CHAM", kReal},   {"$DIMBLK", kText}, {"$DIMCL", kInt},  {"$DIMDL", kReal},
    {"$DIMEX", kReal}, {"$DIMS", kInt},   {"$DIMTO", kInt},   {"$EXT", kPoint3},  {"$LIMM", kPoint2}, {"$LU", kInt},
    {"$O", kInt},      {"$SPL", kInt},    {"$SURF", kInt},    {"$TD", kReal},
};

}  // namespace

DxfDescriptor DxfHeaderVarDescriptor(const char* name)
{
    if (!name || name[0] != '$' || !name[1])
        return nullptr;
    for (const HeaderVar& v : kWhole)
        if (v.name[1] == name[1] && strcmp(v.name, name) == 0)
            return v.descriptor;
    for (const HeaderVar& v : kFamilies)
        if (v.name[1] == name[1] && strncmp(v.name, name, strlen(v.name)) == 0)
            return v.descriptor;
    return nullptr;
}

int DxfReadHeaderVar(DxfFile* file, const char* name, void* value)
{
    DxfDescriptor d = DxfHeaderVarDescriptor(name);
    if (!file || !d || !value || !(file->mode & DXF_READ))
        return 0;
    DxfInitRecord(value, d);
    DxfRewind(file);
    if (!DxfFindGroup(file, 9, name, nullptr))
        return 0;
    return DxfReadRecord(file, value, d, nullptr, nullptr) != DXF_END_OF_FILE;
}
