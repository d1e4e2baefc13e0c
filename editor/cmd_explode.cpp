#include "editor/cmd_explode.h"

#include "editor/entity_filters.h"
#include "editor/etchel_view.h"
#include "editor/undo_group.h"
#include "kernel/geo_list.h"
#include "model/db_factories.h"
#include "model/db_view.h"
#include "model/ent_pline.h"
#include "model/ent_text.h"
#include "model/undo_replace.h"
#include "platform/resource_ids.h"

namespace {
constexpr UINT IDS_UNDO_EXPLODE = 1002;
}  // namespace

CExplode::CExplode(GeoList* preSelection)
    : CDissolveTask(preSelection, FilterIsTextOrPolyline,
                    "Select Polyline or Text Entity to Explode (Hit ESC to Cancel)", ID_MODIFY_EXPLODE)
{
}

void CExplode::Dissolve(CDBEntity* entity)
{
    if (auto* text = dynamic_cast<CText*>(entity)) {
        ExplodeText(text);
        return;
    }
    auto* pline = dynamic_cast<CPline*>(entity);
    if (!pline)
        return;
    Apply(new CUndoGroup(IDS_UNDO_EXPLODE, 0, pline, m_pDb, m_pView));
}

void CExplode::ExplodeText(CText* text)
{
    GeoList* curves = text->BuildStrokeCurves();
    GeoList* pieces = LstCreate();
    for (GeoListNode* n = LstHead(curves); n; n = LstTail(n)) {
        CDBEntity* piece = DbAddCurve(m_pDb, static_cast<GeoCurve*>(LstData(n)), text->GetLayer());
        if (!piece)
            continue;
        piece->SetColor(text->GetStoredColor());
        // Out of the drawing until the record brings it in.
        piece->Delete(nullptr);
        LstAppend(pieces, piece);
    }
    LstDestroy(curves);
    // A text that traces nothing (only spaces) stays: there is nothing to put in its place.
    if (!LstHead(pieces)) {
        LstDestroy(pieces);
        return;
    }
    GeoList* olds = LstCreate();
    LstAppend(olds, text);
    Apply(new CUndoReplace(IDS_UNDO_EXPLODE, olds, pieces, m_pDb, m_pView));
    LstDestroy(olds);
    LstDestroy(pieces);
}

CSelTask* CreateExplodeTask(CEtchelView& view)
{
    return new CExplode(view.TakePreSelection(FilterIsTextOrPolyline));
}
