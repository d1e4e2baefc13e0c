// Writing a drawing: the header with the current layer (and the template items), the LAYER
// and STYLE tables, one block per group, then the entities; every item is written once,
// display-only items never.
#include <algorithm>
#include <string>

#include "dxf/adapter/dxf_adapter.h"
#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "platform/ui_services.h"
#include "shell/settings/cad_settings.h"

namespace {

constexpr double kRadToDeg = 180 / 3.14159265358979323846;

struct DrawingWrite {
    CDatabase* db;
    const char* description;  // null for a drawing
    double gridSpacing;
};

std::string BlockName(const CDBItem* group) { return "GROUP" + std::to_string((unsigned long)group->GetId()); }

int WriteText(DxfFile* file, CText* text, const std::string& layer)
{
    CPt2 at;
    double height = 0, angle = 0;
    int mirror = 0;
    text->GetProperties(nullptr, &at, &height, &angle, &mirror);
    const std::string font = DxfTextStyleName(text);
    int ok = DxfBeginRawEntity(file, "TEXT") && DxfWriteString(file, 8, layer.c_str()) &&
             DxfWriteRawLine(file, " 62") && DxfWriteRawLine(file, "0") && DxfWriteRawLine(file, " 10") &&
             DxfWriteFixedLine(file, at.x) && DxfWriteRawLine(file, " 20") && DxfWriteFixedLine(file, at.y) &&
             DxfWriteRawLine(file, " 40") && DxfWriteFixedLine(file, height) && DxfWriteString(file, 7, font.c_str()) &&
             DxfWriteRawLine(file, " 50") && DxfWriteFixedLine(file, angle * kRadToDeg) &&
             DxfWriteString(file, 1, text->GetText() ? text->GetText() : "");
    return ok && (!mirror || (DxfWriteRawLine(file, " 71") && DxfWriteRawLine(file, "  2")));
}

int WriteInsert(DxfFile* file, const CDBItem* group, const std::string& layer)
{
    return DxfBeginRawEntity(file, "INSERT") && DxfWriteString(file, 2, BlockName(group).c_str()) &&
           DxfWriteString(file, 8, layer.c_str()) && DxfWriteRawLine(file, " 10") && DxfWriteRawLine(file, "0.0") &&
           DxfWriteRawLine(file, " 20") && DxfWriteRawLine(file, "0.0") && DxfWriteRawLine(file, " 30") &&
           DxfWriteRawLine(file, "0.0");
}

int WriteDrawing(DxfFile* file, void* context)
{
    const DrawingWrite* w = static_cast<const DrawingWrite*>(context);
    DxfSetPrecision(file, std::max(GetCadSettings().dxfPrecision, 3));
    w->db->PrepareExportMarks();
    if (!DxfWriteCurrentLayer(file, w->db))
        return 0;
    if (w->description && (!DxtWriteDescription(file, w->description) || !DxtWriteGridUnit(file, w->gridSpacing)))
        return 0;
    return DxfBeginTables(file) && DxfWriteLayerTable(file, w->db) && DxfWriteStyleTable(file, w->db) &&
           DxfEndTables(file) && DxfWriteBlocks(file, w->db) && DxfBeginEntities(file) &&
           DxfWriteEntityList(file, w->db->GetItems()) && DxfEndEntities(file);
}

int Save(const DrawingWrite& w, const char* path)
{
    if (!w.db || !path)
        return 0;
    if (DxfSaveReplacing(path, WriteDrawing, const_cast<DrawingWrite*>(&w)))
        return 1;
    AfxMessageBox(("Error Creating File\n" + std::string(path) + ".").c_str());
    return 0;
}

}  // namespace

int DxfWriteDbEntity(DxfFile* file, CDBItem* item)
{
    CDBEntity* entity = DbAsEntity(item);
    if (!entity)
        return 1;
    std::string layer = DxfLayerName(entity->GetLayer());
    DxfEntityAttrs attrs = DxfNewEntityAttrs(layer.c_str(), nullptr, -1, 0, nullptr);
    switch (item->GetType()) {
    case DB_ITEM_CURVE: {
        // An entity without geometry leaves nothing to write.
        const GeoCurve* curve = static_cast<CCurve*>(entity)->GetCurve();
        return !curve || DxfWriteCurve(file, curve, &attrs);
    }
    case DB_ITEM_PLINE: {
        if (!static_cast<CPline*>(entity)->GetMemberCount())
            return 1;
        GeoCurve* curve = static_cast<CPline*>(entity)->BuildKernelCurve();
        int ok = curve && DxfWriteCurve(file, curve, &attrs);
        CrvFree(curve);
        return ok;
    }
    case DB_ITEM_POINT: {
        const CPt2* p = static_cast<CDBPoint*>(entity)->GetPoint();
        return DxfWritePoint(file, p->x, p->y, &attrs);
    }
    case DB_ITEM_TEXT:
        return WriteText(file, static_cast<CText*>(entity), layer);
    case DB_ITEM_GROUP:
        return WriteInsert(file, item, layer);
    default:
        return 1;
    }
}

int DxfWriteEntityList(DxfFile* file, const GeoList* items)
{
    for (GeoListNode* n = LstHead(items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        // Polyline segments are written with their polyline, wherever they stand in the list.
        if (item->GetExportMark() || item->IsDeleted() || item->TestFlags(DB_FLAG_SEGMENT))
            continue;
        if (!DxfWriteDbEntity(file, item))
            return 0;
        item->SetExportMark(1);
    }
    return 1;
}

int DxfWriteGroupBlock(DxfFile* file, CDBItem* item)
{
    CGroup* group = static_cast<CGroup*>(item);
    for (GeoListNode* n = LstHead(group->GetMembers()); n; n = LstTail(n)) {
        CDBItem* member = static_cast<CDBItem*>(LstData(n));
        if (member->GetType() == DB_ITEM_GROUP && !member->IsDeleted() && !member->GetExportMark() &&
            !DxfWriteGroupBlock(file, member))
            return 0;
    }
    const double base[3] = {0, 0, 0};
    return DxfBeginBlock(file, BlockName(group).c_str(), DxfLayerName(group->GetLayer()).c_str(), 0, base) &&
           DxfWriteEntityList(file, group->GetMembers()) && DxfEndBlock(file);
}

int DxfWriteBlocks(DxfFile* file, CDatabase* db)
{
    if (!DxfBeginBlocks(file))
        return 0;
    for (GeoListNode* n = LstHead(db->GetItems()); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (item->GetType() == DB_ITEM_GROUP && !item->GetGroupId() && !item->IsDeleted() && !item->GetExportMark() &&
            !DxfWriteGroupBlock(file, item))
            return 0;
    }
    return DxfEndBlocks(file);
}

int DxfWriteDrawing(CDatabase* db, const char* path) { return Save(DrawingWrite{db, nullptr, 0}, path); }

int DxtWriteTemplate(CDatabase* db, const char* path, const char* description, double gridSpacing)
{
    return Save(DrawingWrite{db, description ? description : "", gridSpacing}, path);
}
