#include "model/db_item.h"

#include "kernel/geo_box.h"
#include "model/db_entity.h"
#include "model/viewport.h"

IMPLEMENT_DYNAMIC(CDBItem, CObject)

CDBItem::~CDBItem() = default;

void CDBItem::Draw(CViewport*, int) {}

int CDBItem::IsInRegion(const CPickRegion*) const
{
    return 0;
}

int CDBItem::HitTest(const CPt2&, double*) const
{
    return 0;
}

const GeoBox* CDBItem::GetExtentsBox() const
{
    return nullptr;
}

int CDBItem::AddExtents(GeoBox& box) const
{
    const GeoBox* own = GetExtentsBox();
    if (!own)
        return 0;
    GeoBoxUnion(&box, own);
    return 1;
}

void CDBItem::SetSelected(int selected)
{
    m_selected = selected ? 1 : 0;
}

int CDBItem::IsSelected() const
{
    return m_selected;
}

void CDBItem::SetHighlighted(int highlighted)
{
    m_highlighted = highlighted ? 1 : 0;
}

int CDBItem::IsHighlighted() const
{
    return m_highlighted;
}

int CDBItem::IsMarked() const
{
    return IsSelected() || IsHighlighted() ? 1 : 0;
}

void CDBItem::ToggleMarks(CViewport* vp, int mask)
{
    const int selected = (mask & DB_MARK_SELECTED) ? !IsSelected() : IsSelected();
    const int highlighted = (mask & DB_MARK_HIGHLIGHTED) ? !IsHighlighted() : IsHighlighted();
    if (vp && IsVisible() && IsMarked() != (selected || highlighted))
        Draw(vp, 0);
    if (mask & DB_MARK_SELECTED)
        SetSelected(selected);
    if (mask & DB_MARK_HIGHLIGHTED)
        SetHighlighted(highlighted);
}

void CDBItem::ShowIf(CViewport* vp, int show, bool draw)
{
    show = show ? 1 : 0;
    if (GetVisibleFlag() == show)
        return;
    SetVisibleFlag(show);
    if (!IsDeleted() && vp && draw)
        Draw(vp, show);
}

void CDBItem::Show(CViewport* vp, int show)
{
    ShowIf(vp, show, true);
}

void CDBItem::SetVisibleFlag(int visible)
{
    m_visible = visible ? 1 : 0;
}

void CDBItem::Hide(CViewport* vp, int hide)
{
    Show(vp, !hide);
}

int CDBItem::SetHiddenFlag(int hidden)
{
    SetVisibleFlag(!hidden);
    return GetVisibleFlag();
}

int CDBItem::GetVisibleFlag() const
{
    return m_visible;
}

int CDBItem::IsVisible() const
{
    return GetVisibleFlag();
}

int CDBItem::IsDeleted() const
{
    return m_deleted;
}

void CDBItem::SetDeleted(int deleted)
{
    m_deleted = deleted ? 1 : 0;
}

int CDBItem::SnapEndPoint(const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::SnapMidPoint(const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::SnapQuadrant(const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::SnapCenter(const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::SnapNear(const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::SnapPerpendicular(const CPt2&, const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::SnapPoint(const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::SnapTangent(const CPt2&, const CPt2&, CPt2&) const
{
    return 0;
}

int CDBItem::AddContextCommands(CWordArray&) const
{
    return 0;
}

int CDBItem::GetInfoText(int, std::string&) const
{
    return 0;
}

int CDBItem::Delete(CViewport* vp)
{
    if (vp && IsVisible())
        Draw(vp, 0);
    SetDeleted(1);
    SetSelected(0);
    SetHighlighted(0);
    return 1;
}

int CDBItem::Undelete(CViewport* vp)
{
    SetDeleted(0);
    if (vp && IsVisible())
        Draw(vp, 1);
    return 1;
}

int CDBItem::OnAddedToDatabase(CDatabase*, int id)
{
    SetId(id);
    return 1;
}

int CDBItem::OnRemovedFromDatabase(CDatabase*)
{
    return 1;
}

void CDBItem::SetFlags(int mask, int on)
{
    if (on)
        m_flags = (unsigned char)(m_flags | mask);
    else
        m_flags = (unsigned char)(m_flags & ~mask);
}

void CDBItem::SetId(int id)
{
    m_id = id;
}

int CDBItem::GetType() const
{
    return DB_ITEM_PLAIN;
}

void CDBItem::SetExportMark(int) {}

void CDBItem::InvalidateExtents(CViewport* vp) const
{
    const GeoBox* box = GetExtentsBox();
    if (vp && box)
        vp->InvalidateWorld(*box);
}

CDBEntity* DbAsEntity(CDBItem* item)
{
    return item && item->IsKindOf(RUNTIME_CLASS(CDBEntity)) ? static_cast<CDBEntity*>(item) : nullptr;
}

const CDBEntity* DbAsEntity(const CDBItem* item)
{
    return DbAsEntity(const_cast<CDBItem*>(item));
}
