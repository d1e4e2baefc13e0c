// Reading the private clipboard block into a database. The block is parsed and checked
// whole first, so that a malformed one changes nothing.
#include "model/clip_block_io.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/clip_block_parse.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_pline.h"
#include "model/font_attr.h"
#include "model/layer.h"

#include <new>
#include <string>

namespace {

CLayer* FindOrAddLayer(CDatabase* db, const ClipRecord& record)
{
    if (CLayer* layer = db->FindLayer(record.layer.c_str()))
        return layer;
    CLayer* layer = new (std::nothrow) CLayer(record.layer.c_str(), record.color, 1);
    if (layer && !db->AddLayer(layer)) {
        delete layer;
        return nullptr;
    }
    return layer;
}

CDBEntity* NewText(const ClipRecord& r)
{
    std::string fontText;
    if (r.hasFont) {
        CFontAttr font;
        font.SetFont(r.font.c_str(), r.fontAttr);
        font.Format(fontText);
    }
    return DbAddText(nullptr, r.text.c_str(), CPt2(r.v[0], r.v[1]), r.v[2], r.v[3], r.flag, nullptr,
                     fontText.c_str());
}

CDBEntity* NewGroup(const ClipRecord& r, CDatabase* db)
{
    CGroup* group = r.kind == CLIP_KIND_PLINE ? new (std::nothrow) CPline(nullptr) : new (std::nothrow) CGroup;
    GeoList* members = LstCreate();
    if (!group || !members) {
        delete group;
        LstDestroy(members);
        return nullptr;
    }
    for (const ClipRecord& m : r.members) {
        CDBEntity* member = nullptr;
        CLayer* layer = nullptr;
        if (!DbReadClipboardRecord(m, db, &member, &layer))
            continue;  // a member that gives no entity is left out
        member->SetLayer(layer);
        if (r.kind == CLIP_KIND_PLINE)
            member->SetFlags(DB_FLAG_SEGMENT, 1);
        if (!LstAppend(members, member))
            delete member;
    }
    group->AddMembers(members);
    LstDestroy(members);
    return group;
}

CDBEntity* NewEntity(const ClipRecord& r, CDatabase* db)
{
    const GeoPt2 a{r.v[0], r.v[1]}, b{r.v[2], r.v[3]};
    switch (r.kind) {
    case CLIP_KIND_LINE: return DbAddCurve(nullptr, CrvNewLine(&a, &b), nullptr);
    case CLIP_KIND_ARC: return DbAddCurve(nullptr, CrvNewArc(&a, r.v[2], r.v[3], r.v[4], r.flag), nullptr);
    case CLIP_KIND_CIRCLE: return DbAddCurve(nullptr, CrvNewCircle(&a, r.v[2]), nullptr);
    case CLIP_KIND_TEXT: return NewText(r);
    case CLIP_KIND_POINT: return DbAddPoint(nullptr, CPt2(a), nullptr);
    case CLIP_KIND_GROUP:
    case CLIP_KIND_PLINE: return NewGroup(r, db);
    default: return nullptr;
    }
}

}  // namespace

int DbReadClipboardRecord(const ClipRecord& record, CDatabase* db, CDBEntity** entity, CLayer** layer)
{
    *entity = NewEntity(record, db);
    *layer = *entity ? FindOrAddLayer(db, record) : nullptr;
    if (*entity && !*layer) {
        delete *entity;
        *entity = nullptr;
    }
    return *entity ? 1 : 0;
}

int DbReadClipboard(const unsigned char* data, size_t size, CDatabase* db)
{
    std::vector<ClipRecord> records;
    if (!db || !ClipParseBlock(data, size, records))
        return 0;
    for (const ClipRecord& record : records) {
        CDBEntity* entity = nullptr;
        CLayer* layer = nullptr;
        // A group takes its layer only here, so that its members take it too.
        if (DbReadClipboardRecord(record, db, &entity, &layer) && !db->AddEntity(entity, 0, layer))
            delete entity;
    }
    return 1;
}
