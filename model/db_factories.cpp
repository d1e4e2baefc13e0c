#include "model/db_factories.h"

#include <new>

#include "kernel/geo_curve.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_point.h"
#include "model/ent_text.h"
#include "model/font_attr.h"

namespace {

// Adds the entity with a new id; destroys it when the database has no room.
CDBEntity* AddNew(CDatabase* db, CDBEntity* entity, CLayer* layer)
{
    if (entity && db && !db->AddEntity(entity, 0, layer)) {
        delete entity;
        return nullptr;
    }
    return entity;
}

}  // namespace

CDBEntity* DbAddCurve(CDatabase* db, GeoCurve* curve, CLayer* layer)
{
    CDBEntity* entity = nullptr;
    try {
        entity = NewCurveEntity(curve);
    } catch (const std::bad_alloc&) {
    }
    if (!entity) {
        CrvFree(curve);
        return nullptr;
    }
    return AddNew(db, entity, layer);
}

CDBEntity* DbAddText(CDatabase* db, const char* text, const CPt2& position, double height, double angle, int mirror,
                     CLayer* layer, const char* fontText)
{
    CFontAttr font;
    if (fontText && *fontText)
        font.Parse(fontText);
    CText* entity = new (std::nothrow) CText(position, height, angle, mirror, text, font);
    return AddNew(db, entity, layer);
}

CDBEntity* DbAddPoint(CDatabase* db, const CPt2& position, CLayer* layer)
{
    CDBPoint* entity = new (std::nothrow) CDBPoint(position);
    return AddNew(db, entity, layer);
}
