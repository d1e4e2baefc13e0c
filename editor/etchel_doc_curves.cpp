#include "editor/etchel_doc_curves.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_point.h"
#include "model/ent_text.h"

namespace {

void AppendCurve(GeoList* out, GeoCurve* curve)
{
    if (curve && !LstAppend(out, curve))
        CrvFree(curve);
}

void AppendMembers(const CGroup* group, GeoList* out)
{
    for (GeoListNode* n = LstHead(group->GetMembers()); n; n = LstTail(n))
        EtchelDocEntityCurves(static_cast<const CDBItem*>(LstData(n)), out);
}

}  // namespace

int EtchelDocEntityCurves(const CDBItem* entity, GeoList* out)
{
    if (!entity || !out)
        return 0;
    switch (entity->GetType()) {
    case DB_ITEM_CURVE:
        if (const CCurve* curve = dynamic_cast<const CCurve*>(entity))
            AppendCurve(out, CrvCopy(curve->GetCurve()));
        return 1;
    case DB_ITEM_TEXT:
        if (const CText* text = dynamic_cast<const CText*>(entity)) {
            GeoList* strokes = text->BuildStrokeCurves();
            if (strokes) {
                LstJoin(out, strokes);
                LstDestroy(strokes);
            }
        }
        return 1;
    case DB_ITEM_POINT:
        if (const CDBPoint* point = dynamic_cast<const CDBPoint*>(entity))
            AppendCurve(out, CrvNewLine(&point->Point(), &point->Point()));
        return 1;
    case DB_ITEM_GROUP:
    case DB_ITEM_PLINE:
        if (const CGroup* group = dynamic_cast<const CGroup*>(entity))
            AppendMembers(group, out);
        return 1;
    default:
        return 0;
    }
}
