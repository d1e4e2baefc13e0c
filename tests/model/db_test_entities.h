// Small item classes that exercise the database without the real entity classes: a box
// entity, a group that owns its members (moving them in and out of databases by pointer,
// as groups do) and a recording layer observer.
#pragma once

#include "kernel/geo_types.h"
#include "model/db_entity.h"
#include "model/layer_ui.h"

#include <string>
#include <vector>

class CDatabase;
class CLayer;
class CViewport;
struct GeoList;

// A stand-in viewport handle: the database only passes it on to the items.
CViewport* TestViewport();

// Live objects of the test classes: constructed minus destroyed.
int TestLiveItems();

class CTestEntity : public CDBEntity {
public:
    explicit CTestEntity(double x0 = 0, double y0 = 0, double x1 = 1, double y1 = 1, int type = DB_ITEM_CURVE);
    ~CTestEntity() override;

    void Draw(CViewport* vp, int mode) override;
    int IsInRegion(const CPickRegion* region) const override;
    // Distance from the pick point to the box centre.
    int HitTest(const CPt2& pick, double* dist) const override;
    const GeoBox* GetExtentsBox() const override;
    int GetType() const override { return m_type; }
    CDBEntity* CreateNew() const override { return new CTestEntity; }

    int draws = 0;   // Draw mode 1
    int erases = 0;  // Draw mode 0

private:
    GeoBox m_box;
    int m_type;
};

class CTestGroup : public CDBEntity {
public:
    CTestGroup();
    ~CTestGroup() override;  // destroys the members

    // Members are moved in as they are; they get ids and group ids when the group is added.
    void AddMember(CDBEntity* member);
    const GeoList* Members() const { return m_members; }

    void SetSelected(int selected) override;
    void SetHighlighted(int highlighted) override;
    void SetLayer(CLayer* layer) override;
    int Delete(CViewport* vp) override;
    int IsInRegion(const CPickRegion* region) const override;
    int HitTest(const CPt2& pick, double* dist) const override;
    const GeoBox* GetExtentsBox() const override;
    int OnAddedToDatabase(CDatabase* db, int id) override;
    int OnRemovedFromDatabase(CDatabase* db) override;
    int GetType() const override { return DB_ITEM_GROUP; }

private:
    GeoList* m_members;
    mutable GeoBox m_box;
};

// A layer observer that writes down every call as "Name(layer name or null)".
class CTestLayerUI : public CLayerUIF {
public:
    int LayerAdded(CLayer* layer) override;
    int LayerRemoved(CLayer* layer) override;
    int SetLayers(GeoList* layers) override;
    int LayerChanged(CLayer* layer) override;
    int SelectLayer(CLayer* layer) override;

    std::vector<std::string> calls;
    CLayer* shown = nullptr;

private:
    int Record(const char* call, const std::string& argument);
};

// The names of the database's layers in order, joined by ",".
std::string LayerNames(const CDatabase& db);
// A new layer on the database; returns it.
CLayer* AddTestLayer(CDatabase& db, const char* name, int color = 1, int on = 1);
// A new test entity added to the database on its current layer.
CTestEntity* AddTestEntity(CDatabase& db, double x = 0, double y = 0);
