// Reading entities one at a time with their VERTEX and ATTRIB runs, and table entries.
#include <cstdio>
#include <cstring>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "kernel/geo_list.h"

namespace {

constexpr int kSubList = -1;  // list context of a VERTEX or ATTRIB run: SEQEND closes it
constexpr int kEntityNameSize = 20;

int Error(DxfFile* file)
{
    DxfFail(file);
    return DXF_READ_ERROR;
}

// Passes over extended data: every group up to the next group 0.
int SkipToNextEntity(DxfFile* file)
{
    for (;;) {
        long at = DxfTell(file);
        int code = DxfReadGroupCode(file);
        if (code == DXF_END_OF_FILE)
            return 0;
        if (code == 0)
            return DxfSeekPos(file, at);
        if (!DxfSkipValue(file, code))
            return 0;
    }
}

int ReadRun(DxfFile* file, DxfEntity* owner, int only)
{
    GeoList* list = LstCreate();
    if (!list || !DxfSetSubEntities(owner, list)) {
        LstDestroy(list);
        return Error(file);
    }
    for (;;) {
        DxfEntity* e = nullptr;
        int status = DxfReadEntityRaw(file, kSubList, only, &e);
        if (status == DXF_READ_END)
            return DXF_READ_OK;
        if (status != DXF_READ_OK)
            return Error(file);
        if (!LstAppend(list, e)) {
            DxfFreeEntity(e);
            return Error(file);
        }
    }
}

}  // namespace

void DxfNoteUnread(DxfFile* file, const char* name)
{
    if (!file->unreadWeight)
        return;
    for (DxfUnreadKind& k : file->unread) {
        if (!name[0])
            break;
        if (!k.name[0])
            snprintf(k.name, sizeof k.name, "%s", name);
        if (strcmp(k.name, name) == 0) {
            k.count += file->unreadWeight;
            return;
        }
    }
    file->unreadOther += file->unreadWeight;
}

double DxfUnreadTotal(const DxfFile* file)
{
    double total = file->unreadOther;
    for (const DxfUnreadKind& k : file->unread)
        total += k.count;
    return total;
}

int DxfIsListEnd(const char* name, int context)
{
    int seqend = strcmp(name, "SEQEND") == 0;
    int endblk = strcmp(name, "ENDBLK") == 0;
    int endsec = strcmp(name, "ENDSEC") == 0;
    if (strcmp(name, "SECTION") == 0 || strcmp(name, "BLOCK") == 0)
        return -1;
    if (context == kSubList)
        return seqend ? 1 : (endblk || endsec) ? -1 : 0;
    // An orphan SEQEND at the top of a list has no owner and is passed over.
    if (context == DXF_LIST_SECTION)
        return endsec ? 1 : endblk ? -1 : 0;
    if (context == DXF_LIST_BLOCK)
        return endblk ? 1 : endsec ? -1 : 0;
    return endsec || endblk;
}

int DxfReadEntityHeader(DxfFile* file, int context, int* type)
{
    char name[kEntityNameSize];
    // Every list is closed by its own group 0; the end of the file before it is a cut-off file.
    if (!DxfFindGroup(file, 0, nullptr, nullptr) || !DxfReadString(file, name, sizeof name))
        return Error(file);
    int end = DxfIsListEnd(name, context);
    if (end > 0)
        return DXF_READ_END;
    if (end < 0)
        return Error(file);
    *type = DxfEntityTypeFromName(name);
    if (!*type)
        DxfNoteUnread(file, name);
    return *type ? DXF_READ_OK : DXF_READ_SKIPPED;
}

int DxfReadEntityBody(DxfFile* file, int type, DxfEntity** entity)
{
    *entity = nullptr;
    if (type == DXF_LWPOLYLINE)
        return DxfReadLightPolyline(file, entity);
    DxfEntity* e = DxfNewEntity(type);
    if (!e)
        return Error(file);
    int linetypeSeen = 0, colorSeen = 0;
    int end = DxfReadRecord(file, DxfEntityBody(e), DxfEntityDescriptor(type), &linetypeSeen, &colorSeen);
    e->linetypeByLayer = !linetypeSeen;
    e->colorByLayer = !colorSeen;
    if (end == DXF_END_OF_FILE || (end == 1001 && !SkipToNextEntity(file))) {
        DxfFreeEntity(e);
        return Error(file);
    }
    int status = DXF_READ_OK;
    if (type == DXF_POLYLINE)
        status = DxfReadVertices(file, e);
    else if (type == DXF_INSERT)
        status = DxfReadAttributes(file, e);
    else if ((type == DXF_TEXT || type == DXF_ATTDEF || type == DXF_ATTRIB) && !*DxfEntityString(e, 7))
        DxfEntitySetString(e, 7, 0, "STANDARD");
    if (status != DXF_READ_OK) {
        DxfFreeEntity(e);
        return Error(file);
    }
    *entity = e;
    return DXF_READ_OK;
}

int DxfReadEntityRaw(DxfFile* file, int context, int only, DxfEntity** entity)
{
    *entity = nullptr;
    int type = 0;
    int status = DxfReadEntityHeader(file, context, &type);
    if (status != DXF_READ_OK)
        return status;
    // Checked before the body is read, so that nested runs never recurse.
    if (only && type != only)
        return Error(file);
    return DxfReadEntityBody(file, type, entity);
}

int DxfReadVertices(DxfFile* file, DxfEntity* polyline) { return ReadRun(file, polyline, DXF_VERTEX); }

int DxfReadAttributes(DxfFile* file, DxfEntity* insert)
{
    long at = DxfTell(file);
    char name[kEntityNameSize] = "";
    int code = DxfReadGroupCode(file);
    int attributes = code == 0 && DxfReadString(file, name, sizeof name) && strcmp(name, "ATTRIB") == 0;
    if (DxfFailed(file))
        return Error(file);
    DxfSeekPos(file, at);
    return attributes ? ReadRun(file, insert, DXF_ATTRIB) : DXF_READ_OK;
}

DxfEntity* DxfReadEntity(DxfFile* file)
{
    if (!file || DxfFailed(file))
        return nullptr;
    for (;;) {
        DxfEntity* e = nullptr;
        int status = DxfReadEntityRaw(file, file->listContext, 0, &e);
        if (status == DXF_READ_OK)
            return e;
        if (status != DXF_READ_SKIPPED)
            return nullptr;
    }
}

DxfTableEntry* DxfReadTableEntry(DxfFile* file)
{
    if (!file || DxfFailed(file))
        return nullptr;
    char name[kEntityNameSize];
    for (;;) {
        if (!DxfFindGroup(file, 0, nullptr, nullptr) || !DxfReadString(file, name, sizeof name)) {
            DxfFail(file);
            return nullptr;
        }
        if (strcmp(name, "ENDTAB") == 0)
            return nullptr;
        int type = DxfTableTypeFromName(name);
        if (!type) {
            DxfFail(file);
            return nullptr;
        }
        if (!DxfTableDescriptor(type))
            continue;  // an entry of a table the library does not keep
        DxfTableEntry* t = DxfNewTableEntry(type);
        if (!t) {
            DxfFail(file);
            return nullptr;
        }
        if (DxfReadRecord(file, DxfTableEntryBody(t), DxfTableDescriptor(type), nullptr, nullptr) == DXF_END_OF_FILE) {
            DxfFreeTableEntry(t);
            DxfFail(file);
            return nullptr;
        }
        return t;
    }
}
