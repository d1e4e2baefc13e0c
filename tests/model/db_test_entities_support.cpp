#include "db_test_entities.h"

#include "kernel/geo_box.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "model/database.h"
#include "model/layer.h"
#include "model/pick_region.h"
#include "kernel/geo_curve.h"

namespace {

int g_live = 0;

CDBEntity* MemberOf(const GeoListNode* n)
{
    return static_cast<CDBEntity*>(LstData(n));
}

std::string NameOf(const CLayer* layer)
{
    return layer ? layer->GetName() : "null";
}

}  // namespace

CViewport* TestViewport()
{
    static char handle;
    return reinterpret_cast<CViewport*>(&handle);
}

int TestLiveItems()
{
    return g_live;
}

CTestEntity::CTestEntity(double x0, double y0, double x1, double y1, int type) : m_box{x0, y0, x1, y1}, m_type(type)
{
    ++g_live;
}

CTestEntity::~CTestEntity()
{
    --g_live;
}

void CTestEntity::Draw(CViewport*, int mode)
{
    ++(mode ? draws : erases);
}

int CTestEntity::IsInRegion(const CPickRegion* region) const
{
    return region && region->polygon && GeoBoxOverlap(&m_box, &region->polygon->box);
}

int CTestEntity::HitTest(const CPt2& pick, double* dist) const
{
    const GeoPt2 centre{(m_box.xmin + m_box.xmax) / 2, (m_box.ymin + m_box.ymax) / 2};
    const double d = GeoDist(&pick, &centre);
    if (d >= *dist)
        return 0;
    *dist = d;
    return 1;
}

const GeoBox* CTestEntity::GetExtentsBox() const
{
    return &m_box;
}

CTestGroup::CTestGroup() : m_members(LstCreate())
{
    ++g_live;
}

CTestGroup::~CTestGroup()
{
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        delete MemberOf(n);
    LstDestroy(m_members);
    --g_live;
}

void CTestGroup::AddMember(CDBEntity* member)
{
    LstAppend(m_members, member);
    if (GetId())
        member->SetGroup(this);
}

void CTestGroup::SetSelected(int selected)
{
    CDBEntity::SetSelected(selected);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->SetSelected(selected);
}

void CTestGroup::SetHighlighted(int highlighted)
{
    CDBEntity::SetHighlighted(highlighted);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->SetHighlighted(highlighted);
}

void CTestGroup::SetLayer(CLayer* layer)
{
    CDBEntity::SetLayer(layer);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->SetLayer(layer);
}

int CTestGroup::Delete(CViewport* vp)
{
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->Delete(nullptr);
    return CDBEntity::Delete(vp);
}

int CTestGroup::IsInRegion(const CPickRegion* region) const
{
    if (!region || region->includeGroupMembers)
        return 0;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n)) {
        if (MemberOf(n)->IsInRegion(region))
            return 1;
    }
    return 0;
}

int CTestGroup::HitTest(const CPt2& pick, double* dist) const
{
    int hit = 0;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        hit |= MemberOf(n)->HitTest(pick, dist);
    return hit;
}

const GeoBox* CTestGroup::GetExtentsBox() const
{
    if (!m_members->count)
        return nullptr;
    GeoBoxSetEmpty(&m_box);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->AddExtents(m_box);
    return &m_box;
}

int CTestGroup::OnAddedToDatabase(CDatabase* db, int id)
{
    CDBEntity::OnAddedToDatabase(db, id);
    if (m_members->count && !db->HasItem(MemberOf(LstHead(m_members)))) {
        for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n)) {
            MemberOf(n)->ClearGroup();
            db->AddEntity(MemberOf(n), 0, nullptr);
            MemberOf(n)->SetGroup(this);
        }
    }
    return 1;
}

int CTestGroup::OnRemovedFromDatabase(CDatabase* db)
{
    if (m_members->count && db->HasItem(MemberOf(LstHead(m_members)))) {
        for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
            db->RemoveEntity(MemberOf(n));
    }
    return 1;
}

int CTestLayerUI::Record(const char* call, const std::string& argument)
{
    calls.push_back(std::string(call) + "(" + argument + ")");
    return 1;
}

int CTestLayerUI::LayerAdded(CLayer* layer)
{
    return Record("Added", NameOf(layer));
}

int CTestLayerUI::LayerRemoved(CLayer* layer)
{
    return Record("Removed", NameOf(layer));
}

int CTestLayerUI::SetLayers(GeoList* layers)
{
    return Record("SetLayers", std::to_string(layers ? layers->count : -1));
}

int CTestLayerUI::LayerChanged(CLayer* layer)
{
    return Record("Changed", NameOf(layer));
}

int CTestLayerUI::SelectLayer(CLayer* layer)
{
    shown = layer;
    return Record("Select", NameOf(layer));
}

std::string LayerNames(const CDatabase& db)
{
    std::string names;
    for (GeoListNode* n = LstHead(db.GetLayers()); n; n = LstTail(n))
        names += (names.empty() ? "" : ",") + NameOf(static_cast<CLayer*>(LstData(n)));
    return names;
}

CLayer* AddTestLayer(CDatabase& db, const char* name, int color, int on)
{
    CLayer* layer = new CLayer(name, color, on);
    if (!db.AddLayer(layer)) {
        delete layer;
        return nullptr;
    }
    return layer;
}

CTestEntity* AddTestEntity(CDatabase& db, double x, double y)
{
    auto* entity = new CTestEntity(x, y, x + 1, y + 1);
    db.AddEntity(entity, 0, nullptr);
    return entity;
}
