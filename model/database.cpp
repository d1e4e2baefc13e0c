#include "model/database.h"

#include "kernel/geo_box.h"
#include "kernel/geo_list.h"
#include "model/db_entity.h"
#include "model/layer_ui.h"

namespace {

int g_lastItemId = 0;  // process-wide: ids stay unique across databases and are never reused

}  // namespace

CDatabase::CDatabase() : m_items(LstCreate()), m_layers(LstCreate()) {}

CDatabase::~CDatabase()
{
    if (m_ui)
        m_ui->SetDatabase(nullptr);
    // The list leaves the database first, so no walk can meet a destroyed item. Members
    // are dropped from it before anything dies: their groups destroy them.
    GeoList* items = m_items;
    m_items = nullptr;
    m_lastFound = nullptr;
    for (GeoListNode* n = LstHead(items); n;) {
        GeoListNode* next = LstTail(n);
        if (static_cast<CDBItem*>(LstData(n))->GetGroupId() != 0)
            LstRemoveNode(items, n);
        n = next;
    }
    LstDestroyWith(items, [](void* item) { delete static_cast<CDBItem*>(item); });
    DestroyOwnLayers();
    LstDestroy(m_layers);
}

int CDatabase::IsModified() const
{
    return m_modified;
}

void CDatabase::SetModified(int modified)
{
    m_modified = modified ? 1 : 0;
}

void CDatabase::MarkChangedBy(const CDBItem* item)
{
    // A read-out shown over the drawing is no change to it.
    if (!item->TestFlags(DB_FLAG_DISPLAY_ONLY))
        SetModified(1);
}

int CDatabase::GetItemCount() const
{
    return m_items ? m_items->count : 0;
}

int CDatabase::AddEntity(CDBItem* item, int id, CLayer* layer)
{
    if (!item || !m_items)
        return 0;
    if (!layer)
        layer = m_current;
    const int newId = id ? id : NextId();
    GeoListNode* node = LstAppend(m_items, item);
    if (!node)
        return 0;
    if (!m_nodes.Insert(item, node)) {
        LstRemoveNode(m_items, node);
        return 0;
    }
    if (id == 0) {
        CDBEntity* entity = DbAsEntity(item);
        if (entity && !entity->GetLayer())
            entity->SetLayer(layer);
    }
    MarkChangedBy(item);
    item->OnAddedToDatabase(this, newId);
    return newId;
}

int CDatabase::RemoveEntity(CDBItem* item)
{
    GeoListNode* node = m_items ? m_nodes.Find(item) : nullptr;
    if (!node)
        return 0;
    LstRemoveNode(m_items, node);
    m_nodes.Erase(item);
    if (m_lastFound == item)
        m_lastFound = nullptr;
    item->OnRemovedFromDatabase(this);
    MarkChangedBy(item);
    return 1;
}

int CDatabase::DeleteEntity(CDBItem* item, CViewport* vp)
{
    if (!RemoveEntity(item))
        return 0;
    if (vp)
        item->Draw(vp, 0);
    MarkChangedBy(item);
    delete item;
    return 1;
}

int CDatabase::HasItem(const CDBItem* item) const
{
    return m_items && m_nodes.Find(item) ? 1 : 0;
}

int CDatabase::NextId()
{
    return ++g_lastItemId;
}

CDBItem* CDatabase::FindById(int id) const
{
    if (id == 0)
        return nullptr;
    if (m_lastFound && m_lastFound->GetId() == id)
        return m_lastFound;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (item->GetId() == id)
            return m_lastFound = item;
    }
    return nullptr;
}

int CDatabase::GetExtents(GeoBox& box, DbItemFilter filter) const
{
    GeoBoxSetEmpty(&box);
    int any = 0;
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (item->IsVisible() && !item->IsDeleted() && item->GetGroupId() == 0 && (!filter || filter(item)))
            any |= item->AddExtents(box);
    }
    return any ? 1 : 0;
}

void CDatabase::ShowAll(CViewport* vp, int show, DbItemFilter filter)
{
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (!filter || filter(item))
            item->Show(vp, item->IsDeleted() ? 0 : show);
    }
}

void CDatabase::PrepareExportMarks()
{
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        item->SetExportMark(item->TestFlags(DB_FLAG_DISPLAY_ONLY));
    }
}

int CDatabase::IsLayerUsed(const CLayer* layer) const
{
    for (GeoListNode* n = LstHead(m_items); n; n = LstTail(n)) {
        const CDBEntity* entity = DbAsEntity(static_cast<const CDBItem*>(LstData(n)));
        if (entity && !entity->IsDeleted() && entity->GetLayer() == layer)
            return 1;
    }
    return 0;
}
