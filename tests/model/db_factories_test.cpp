// The entity factories: which entity a kernel curve becomes, fonts from their text, and
// entities made with or without a database.
#include <string>

#include <gtest/gtest.h>

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/ent_text.h"
#include "model/layer.h"

namespace {

GeoCurve* Arc(double sweep)
{
    GeoPt2 c{1, 2};
    return CrvNewArc(&c, 3, 0.5, sweep, 1);
}

GeoCurve* Line()
{
    GeoPt2 a{0, 0}, b{1, 1};
    return CrvNewLine(&a, &b);
}

GeoCurve* Square()
{
    GeoPt2 pts[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    return CrvNewPlinePts(pts, 5);
}

TEST(DbFactories, CurveEntityByKind)
{
    CDatabase db;
    CLayer* layer = new CLayer("L", 3, 1);
    db.AddLayer(new CLayer("current", 1, 1));
    db.AddLayer(layer);
    const struct {
        GeoCurve* curve;
        int type;
        int curveType;  // for curves
    } cases[] = {
        {Line(), DB_ITEM_CURVE, CURVE_LINE},
        {Arc(1), DB_ITEM_CURVE, CURVE_ARC},
        {Arc(2 * 3.14159265358979323846), DB_ITEM_CURVE, CURVE_CIRCLE},
        {Square(), DB_ITEM_PLINE, -1},
    };
    for (const auto& c : cases) {
        CDBEntity* e = DbAddCurve(&db, c.curve, layer);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetType(), c.type);
        if (c.curveType >= 0) {
            EXPECT_EQ(static_cast<CCurve*>(e)->GetCurveType(), c.curveType);
            EXPECT_EQ(static_cast<CCurve*>(e)->GetCurve(), c.curve);  // taken over, not copied
        }
        EXPECT_EQ(e->GetLayer(), layer);
        EXPECT_NE(e->GetId(), 0);
        EXPECT_TRUE(db.HasItem(e));
    }
    CPline* pline = static_cast<CPline*>(DbAddCurve(&db, Square(), nullptr));
    EXPECT_TRUE(pline->IsClosed());
    EXPECT_EQ(pline->GetMemberCount(), 4);
    EXPECT_STREQ(pline->GetLayer()->GetName(), "current");

    // Without a database the entity is only made.
    CDBEntity* loose = DbAddCurve(nullptr, Line(), layer);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetId(), 0);
    EXPECT_EQ(loose->GetLayer(), nullptr);
    EXPECT_FALSE(db.HasItem(loose));
    delete loose;
}

// A curve of no entity kind is freed (the leak checker of the sanitized build would tell).
TEST(DbFactories, OtherCurvesMakeNothing)
{
    CDatabase db;
    int before = db.GetItemCount();
    GeoCurve* corner = CrvNew();
    corner->type = CRV_CORNER;
    EXPECT_EQ(DbAddCurve(&db, corner, nullptr), nullptr);
    EXPECT_EQ(DbAddCurve(&db, nullptr, nullptr), nullptr);
    EXPECT_EQ(db.GetItemCount(), before);
}

TEST(DbFactories, TextFonts)
{
    CDatabase db;
    db.AddLayer(new CLayer("0", 7, 1));
    const struct {
        const char* fontText;
        const char* name;
        unsigned attr;
    } cases[] = {
        {"Arial\t[4]", "Arial", 4},
        {"Default\t[256]", "Default", FONT_ATTR_STROKE},
        {"Romans", "Romans", 0},
        {"", "Default", FONT_ATTR_STROKE},
        {nullptr, "Default", FONT_ATTR_STROKE},
    };
    for (const auto& c : cases) {
        CText* t = static_cast<CText*>(DbAddText(&db, "Hi", CPt2(1, 2), 0.5, 0.25, 1, nullptr, c.fontText));
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->GetFont()->GetName(), c.name) << (c.fontText ? c.fontText : "null");
        EXPECT_EQ(t->GetFont()->GetAttr(), c.attr) << (c.fontText ? c.fontText : "null");
        CPt2 at;
        double height = 0, angle = 0;
        int mirror = 0;
        t->GetProperties(nullptr, &at, &height, &angle, &mirror);
        EXPECT_EQ(at.x, 1);
        EXPECT_EQ(at.y, 2);
        EXPECT_EQ(height, 0.5);
        EXPECT_EQ(angle, 0.25);
        EXPECT_EQ(mirror, 1);
        EXPECT_STREQ(t->GetText(), "Hi");
        EXPECT_TRUE(db.HasItem(t));
    }
}

TEST(DbFactories, Point)
{
    CDatabase db;
    CLayer* layer = new CLayer("P", 2, 1);
    db.AddLayer(layer);
    CDBPoint* p = static_cast<CDBPoint*>(DbAddPoint(&db, CPt2(-3, 4), layer));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPoint()->x, -3);
    EXPECT_EQ(p->GetPoint()->y, 4);
    EXPECT_EQ(p->GetLayer(), layer);
    EXPECT_EQ(db.FindById(p->GetId()), p);
}

}  // namespace
