#include "editor/entity_filters.h"

#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/ent_text.h"

namespace {

int TypeIs(const CDBItem* item, int type)
{
    return item && item->GetType() == type ? 1 : 0;
}

int KindOf(const CDBItem* item, const CRuntimeClass* kind)
{
    return item && item->IsKindOf(kind) ? 1 : 0;
}

}  // namespace

int FilterIsText(CDBItem* item)
{
    return TypeIs(item, DB_ITEM_TEXT);
}

int FilterIsPoint(CDBItem* item)
{
    return TypeIs(item, DB_ITEM_POINT);
}

int FilterIsGroup(CDBItem* item)
{
    return TypeIs(item, DB_ITEM_GROUP);
}

int FilterIsCurveKind(CDBItem* item)
{
    return KindOf(item, RUNTIME_CLASS(CCurve));
}

int FilterIsTextKind(CDBItem* item)
{
    return KindOf(item, RUNTIME_CLASS(CText));
}

int FilterIsSelected(CDBItem* item)
{
    return item && item->IsSelected() ? 1 : 0;
}

int FilterIsTextOrPolyline(CDBItem* item)
{
    return TypeIs(item, DB_ITEM_TEXT) || TypeIs(item, DB_ITEM_PLINE);
}

int FilterIsFreeCurve(CDBItem* item)
{
    return TypeIs(item, DB_ITEM_CURVE) && (item->GetGroupId() == 0 || item->TestFlags(DB_FLAG_SEGMENT)) ? 1 : 0;
}

int FilterIsCurveOrPolylineKind(CDBItem* item)
{
    return KindOf(item, RUNTIME_CLASS(CCurve)) || KindOf(item, RUNTIME_CLASS(CPline));
}

int FilterIsEditableFreeCurve(CDBItem* item)
{
    return item && !item->IsHighlighted() && FilterIsFreeCurve(item) ? 1 : 0;
}

int FilterNotUsedByToolpath(CDBItem* item)
{
    return item && !item->TestFlags(DB_FLAG_TOOLPATH) ? 1 : 0;
}
