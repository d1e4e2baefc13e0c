// Engraving parameters: the constructor's defaults, the plain record for the passes, the
// wizard defaults in the settings and the entities' curves.
#include "cam/cam_info.h"
#include "cam/engraving_info.h"
#include "cam_world_support.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(EngravingInfo, FreshSettingsKeepTheConstructorDefaults)
{
    CamWorld world;
    CEngravingInfo info;
    EXPECT_EQ(info.LoadSaveDefaults(1), 0);
    EXPECT_EQ(info.m_name, "untitled");
    EXPECT_DOUBLE_EQ(info.m_rapidHeight, 0.7);  // not the record's 0.5
    EXPECT_DOUBLE_EQ(info.m_feed, 10);
    EXPECT_DOUBLE_EQ(info.m_plungeFeed, 3);
    EXPECT_EQ(info.m_spindleSpeed, 5);
    EXPECT_DOUBLE_EQ(info.m_toolDiameter, 0.25);
    EXPECT_EQ(info.m_autoFeeds, 1);
    EXPECT_DOUBLE_EQ(info.m_finalDepth, -0.1);
    EXPECT_DOUBLE_EQ(info.m_depthIncrement, 0.05);
}

TEST(EngravingInfo, ParametersForThePasses)
{
    CEngravingInfo info;
    info.m_name = std::string(100, 'n');
    info.m_toolDiameter = 0.25;
    info.m_feed = 12.5;
    info.m_finishPass = 1;
    info.m_finishAmount = 0.01;
    info.m_aux2 = 1;
    ToolpathParams p;
    InitToolpathParams(&p);
    p.mode = 3;
    p.xyStep = 0.2;
    info.GetToolpathParams(&p);
    EXPECT_EQ(std::string(p.name), std::string(79, 'n'));
    EXPECT_DOUBLE_EQ(p.toolRadius, 0.125);
    EXPECT_DOUBLE_EQ(p.feed, 12.5);
    EXPECT_DOUBLE_EQ(p.rapidHeight, 0.7);
    EXPECT_EQ(p.finishPass, 1);
    EXPECT_EQ(p.aux2, 1);
    EXPECT_EQ(p.mode, 3);  // kept
    EXPECT_DOUBLE_EQ(p.xyStep, 0.2);
}

TEST(EngravingInfo, DefaultsComeBackFromTheSettings)
{
    CamWorld world;
    ASSERT_EQ(world.cam->Init(), 1);
    CEngravingInfo saved;
    saved.m_selectionMethod = SELECT_REMAINING;
    saved.m_feed = 12.75;
    saved.m_plungeFeed = 0.64;
    saved.m_spindleSpeed = 7639;
    saved.m_toolId = 3;
    saved.m_finishPass = 1;
    saved.m_finishAmount = 0.02;
    saved.m_aux1 = 1;
    ASSERT_EQ(saved.LoadSaveDefaults(0), 1);
    EXPECT_EQ(GetPrivateProfileString("EngravingInfo", "FeedRate", "", world.settings.c_str()), "12.750000");
    CEngravingInfo loaded;
    ASSERT_EQ(loaded.LoadSaveDefaults(1), 1);
    EXPECT_EQ(loaded.m_selectionMethod, SELECT_REMAINING);
    EXPECT_DOUBLE_EQ(loaded.m_feed, 12.8);      // one decimal, as the NC program states it
    EXPECT_DOUBLE_EQ(loaded.m_plungeFeed, 0.6);  // not F0
    EXPECT_EQ(loaded.m_spindleSpeed, 7639);
    EXPECT_EQ(loaded.m_toolId, 3);
    EXPECT_DOUBLE_EQ(loaded.m_finishAmount, 0.02);
    EXPECT_DOUBLE_EQ(loaded.m_rapidHeight, 0.7);
    EXPECT_EQ(loaded.m_aux1, 1);

    // Saved in inches, loaded in a millimetre job: the numbers are cleared, not converted.
    world.cam->SetUnits(1);
    CEngravingInfo metric;
    ASSERT_EQ(metric.LoadSaveDefaults(1), 1);
    EXPECT_EQ(metric.m_spindleSpeed, 0);
    EXPECT_DOUBLE_EQ(metric.m_feed, 0);
    EXPECT_DOUBLE_EQ(metric.m_rapidHeight, 0);
    EXPECT_DOUBLE_EQ(metric.m_finalDepth, 0);
    EXPECT_DOUBLE_EQ(metric.m_finishAmount, 0);
    EXPECT_EQ(metric.m_toolId, 3);
    EXPECT_EQ(metric.m_finishPass, 1);
    EXPECT_EQ(metric.m_aux1, 1);
}

class PointItem : public CDBItem {
public:
    explicit PointItem(double x, double y) : m_p{x, y} {}
    int GetType() const override { return DB_ITEM_POINT; }
    GeoPt2 m_p;
};

int PointCurves(const CDBItem* entity, GeoList* out)
{
    const PointItem* p = dynamic_cast<const PointItem*>(entity);
    if (!p)
        return 0;
    LstAppend(out, CrvNewLine(&p->m_p, &p->m_p));
    return 1;
}

TEST(EngravingInfo, EntitiesToCurvesSkipsWhatDoesNotCount)
{
    CamSetEntityCurveConverter(PointCurves);
    PointItem a(1, 2), deleted(3, 4);
    CDBItem plain;
    deleted.SetDeleted(1);
    GeoList* entities = LstCreate();
    LstAppend(entities, &plain);
    EXPECT_EQ(CEngravingInfo::EntitiesToCurves(entities, nullptr), nullptr);  // nothing counted
    LstAppend(entities, &deleted);
    EXPECT_EQ(CEngravingInfo::EntitiesToCurves(entities, nullptr), nullptr);
    LstAppend(entities, &a);
    GeoList* curves = CEngravingInfo::EntitiesToCurves(entities, nullptr);
    ASSERT_NE(curves, nullptr);
    ASSERT_EQ(curves->count, 1);
    GeoPt2 s, e;
    CrvStartPoint((const GeoCurve*)LstFirstData(curves), &s);
    CrvEndPoint((const GeoCurve*)LstFirstData(curves), &e);
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(e.y, 2);
    GeoList* given = LstCreate();
    EXPECT_EQ(CEngravingInfo::EntitiesToCurves(nullptr, given), given);
    LstDestroyWith(curves, CrvFreeItem);
    LstDestroy(given);

    CEngravingInfo info;
    info.SetSelection(entities);
    GeoList* copy = info.GetSelectionCopy();
    EXPECT_NE(copy, entities);
    EXPECT_EQ(copy->count, 3);
    info.SetSelection(nullptr);
    EXPECT_EQ(info.GetSelectionCopy(), nullptr);
    LstDestroy(copy);
    LstDestroy(entities);
    CamSetEntityCurveConverter(nullptr);
}

}  // namespace
