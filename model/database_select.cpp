// The selection walks of the database. Marks of group members follow their group, so
// most walks count an item only when it is top-level for the mark in question.
#include "model/database.h"

#include "kernel/geo_list.h"
#include "model/db_entity.h"
#include "model/layer.h"
#include "model/layer_ui.h"
#include "model/pick_region.h"

#include <vector>

namespace {

CDBItem* ItemOf(const GeoListNode* n)
{
    return static_cast<CDBItem*>(LstData(n));
}

int MarksOf(const CDBItem* item)
{
    return (item->IsSelected() ? DB_MARK_SELECTED : 0) | (item->IsHighlighted() ? DB_MARK_HIGHLIGHTED : 0);
}

void SetMark(CDBItem* item, int mark, int on)
{
    if (mark == DB_MARK_SELECTED)
        item->SetSelected(on);
    else
        item->SetHighlighted(on);
}

}  // namespace

int CDatabase::IsGroupMarked(int groupId, int mask) const
{
    const CDBItem* group = FindById(groupId);
    if (!group)
        return 0;
    return ((mask & DB_MARK_SELECTED) && group->IsSelected()) ||
                   ((mask & DB_MARK_HIGHLIGHTED) && group->IsHighlighted())
               ? 1
               : 0;
}

// The marks among mask that the item's group carries as well.
int CDatabase::GroupMarksOf(const CDBItem* item) const
{
    const CDBItem* group = item->GetGroupId() ? FindById(item->GetGroupId()) : nullptr;
    return group ? MarksOf(group) : 0;
}

bool CDatabase::IsTopLevel(const CDBItem* item, int mask) const
{
    return (GroupMarksOf(item) & mask) == 0;
}

bool CDatabase::IsCandidate(CDBItem* item, const CPickRegion* region, DbItemFilter filter) const
{
    return item->IsVisible() && !item->IsDeleted() && (!filter || filter(item)) &&
           (item->GetGroupId() == 0 || region->includeGroupMembers) && item->IsInRegion(region);
}

int CDatabase::SelectInRegion(const CPickRegion* region, DbItemFilter filter, GeoList* found)
{
    if (!region)
        return 0;
    int any = 0;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        if (!IsCandidate(item, region, filter))
            continue;
        any = 1;
        if (found)
            LstAppend(found, item);
        if (region->select)
            item->ToggleMarks(region->RedrawViewport(), DB_MARK_SELECTED);
    }
    return any;
}

int CDatabase::CyclePick(const CPickRegion* region, DbItemFilter filter)
{
    if (!region)
        return 0;
    std::vector<CDBItem*> candidates;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        if (IsCandidate(ItemOf(n), region, filter))
            candidates.push_back(ItemOf(n));
    }
    if (candidates.empty())
        return 0;
    CViewport* vp = region->RedrawViewport();
    bool deselected = false;
    bool picked = false;
    for (CDBItem* item : candidates) {
        if (item->IsSelected()) {
            item->ToggleMarks(vp, DB_MARK_SELECTED);
            deselected = true;
        } else if (deselected && !picked) {
            item->ToggleMarks(vp, DB_MARK_SELECTED);
            picked = true;
        }
    }
    if (!picked)
        candidates.front()->ToggleMarks(vp, DB_MARK_SELECTED);
    return 1;
}

int CDatabase::SetSelectionAll(CViewport* vp, DbItemFilter filter, int select)
{
    select = select ? 1 : 0;
    int changed = 0;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        if (!item->IsDeleted() && (!filter || filter(item)) && item->IsSelected() != select) {
            item->ToggleMarks(vp, DB_MARK_SELECTED);
            changed = 1;
        }
    }
    return changed;
}

void CDatabase::ClearMarks(CViewport* vp, int mask)
{
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        // Marks the group has too are the group's to clear on its members.
        const int marks = MarksOf(item) & mask & ~GroupMarksOf(item);
        if (marks)
            item->ToggleMarks(vp, marks);
    }
}

void CDatabase::TransferMarks(int from, int to, int flags)
{
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        if (!(MarksOf(item) & from))
            continue;
        SetMark(item, to, 1);
        if ((flags & 1) && IsTopLevel(item, from))
            SetMark(item, from, 0);
    }
}

void CDatabase::SelectionToHighlight(int flags)
{
    TransferMarks(DB_MARK_SELECTED, DB_MARK_HIGHLIGHTED, flags);
}

void CDatabase::HighlightToSelection(int flags)
{
    TransferMarks(DB_MARK_HIGHLIGHTED, DB_MARK_SELECTED, flags);
}

int CDatabase::GetSelection(GeoList* list) const
{
    if (!list)
        return 0;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        if (item->IsSelected() && IsTopLevel(item, DB_MARK_SELECTED))
            LstAppend(list, item);
    }
    return list->count;
}

CDBItem* CDatabase::PickSelected(const CPt2& pick) const
{
    double best = 1e99;
    CDBItem* nearest = nullptr;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        if (item->IsSelected() && IsTopLevel(item, DB_MARK_SELECTED) && item->HitTest(pick, &best))
            nearest = item;
    }
    return nearest;
}

CDBItem* CDatabase::PopSelected(CViewport* vp)
{
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        if (item->IsSelected() && IsTopLevel(item, DB_MARK_SELECTED)) {
            item->ToggleMarks(vp, DB_MARK_SELECTED);
            return item;
        }
    }
    return nullptr;
}

int CDatabase::DeleteSelected()
{
    int any = 0;
    while (CDBItem* item = PopSelected(nullptr)) {
        DeleteEntity(item, nullptr);
        any = 1;
    }
    if (any)
        SetModified(1);
    return any;
}

int CDatabase::MoveSelectedToLayer(CLayer* layer, CViewport* vp, GeoList* pairs)
{
    if (!layer)
        return 0;
    bool anySelected = false;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = ItemOf(n);
        if (!item->IsSelected() || !IsTopLevel(item, DB_MARK_SELECTED))
            continue;
        anySelected = true;
        CDBEntity* entity = DbAsEntity(item);
        if (!entity || entity->GetGroupId() != 0 || entity->GetLayer() == layer)
            continue;
        if (pairs && LstAppend(pairs, entity) && !LstAppend(pairs, entity->GetLayer()))
            LstRemoveTail(pairs);  // never half a pair
        if (vp && entity->IsVisible())
            entity->Draw(vp, 0);
        entity->SetLayer(layer);
        if (!layer->IsOn())
            entity->ToggleMarks(vp, DB_MARK_SELECTED);
    }
    if (!anySelected)
        return 0;
    if (!layer->IsOn() && m_ui)
        m_ui->SelectLayer(m_current);
    return 1;
}

void CDatabase::UpdateLayerUI()
{
    if (!m_ui)
        return;
    CLayer* shown = nullptr;
    bool anySelected = false;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        const CDBEntity* entity = DbAsEntity(ItemOf(n));
        if (!entity || !entity->IsSelected() || !IsTopLevel(entity, DB_MARK_SELECTED))
            continue;
        if (anySelected && entity->GetLayer() != shown) {
            m_ui->SelectLayer(nullptr);
            return;
        }
        anySelected = true;
        shown = entity->GetLayer();
    }
    m_ui->SelectLayer(anySelected ? shown : m_current);
}
