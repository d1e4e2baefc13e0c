// The CAM job record: start-up from the settings and the shipped data, the settings round
// trip, the post-processor list and header, feeds and speeds, units and copies.
#include "cam/cam_info.h"
#include "cam_support.h"
#include "cam_world_support.h"
#include "platform/profile.h"
#include "platform/ui_services.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CamInfo, FreshStartTakesTheShippedDataAndTheDefaults)
{
    CScriptedUi ui;
    CamWorld world;
    CCamInfo& cam = *world.cam;
    EXPECT_EQ(cam.GetUnits(), 0);
    ASSERT_EQ(cam.Init(), 1);
    EXPECT_EQ(cam.m_toolLibPath, world.DataFile("dvmtools.ini"));
    EXPECT_EQ(cam.m_materialLibPath, world.DataFile("material.dat"));
    EXPECT_EQ(cam.m_ncFolder, world.docs);
    EXPECT_STREQ(cam.m_postFolder, (world.data + "Posts/").c_str());
    EXPECT_EQ(cam.m_postFileCount, 1);
    EXPECT_STREQ(cam.m_currentPostFile, "VKT3300.PST");
    EXPECT_STREQ(cam.m_machine.description, "Etchelworks generic 3-axis engraver");
    EXPECT_DOUBLE_EQ(cam.m_machine.minSpindle, 1000);
    EXPECT_DOUBLE_EQ(cam.m_machine.maxSpindle, 24000);
    EXPECT_DOUBLE_EQ(cam.m_machine.plungeDivisor, 3);
    EXPECT_EQ(cam.m_toolsLoaded, 1);
    EXPECT_EQ(cam.m_toolSummaryCount, 21);
    EXPECT_EQ(cam.m_toolSummary[0].slot, 0);
    EXPECT_EQ(cam.m_toolSummary[1].materialKind, 1);
    EXPECT_EQ(cam.m_toolSummary[2].materialKind, 2);
    EXPECT_STREQ(cam.m_toolSummary[3].name, "1/4 in 2-flute end mill");
    EXPECT_EQ(cam.m_toolSummary[20].slot, -1);
    ASSERT_NE(cam.m_currentTool, nullptr);
    EXPECT_EQ(cam.m_currentTool->number, 1);
    EXPECT_EQ(cam.m_materialsLoaded, 1);
    EXPECT_EQ(cam.m_materialCount, 15);
    EXPECT_STREQ(cam.GetCurrentMaterialName(), "Machinable Wax");
    EXPECT_DOUBLE_EQ(cam.m_stockSize[0], 3);
    EXPECT_EQ(cam.m_companionPath, "");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(cam.Init(), 1);  // once only
}

TEST(CamInfo, SettingsComeBackInTheNextSession)
{
    CamWorld world;
    {
        CCamInfo& cam = *world.cam;
        ASSERT_EQ(cam.Init(), 1);
        cam.SetUnits(1);
        cam.m_stockSize[0] = 4.25;
        cam.m_stockOrigin[2] = -1;
        cam.m_recentStock[0].Set(1, 2, 3);
        cam.m_recentStock[1].Set(4, 5, 6);
        cam.m_companionPath = "/opt/tarnwick/kovmx";
        cam.m_ncFolder = world.docs + "nc/";
        ASSERT_EQ(cam.SelectMaterial("acrylic cast"), 1);
        cam.SaveSettings();
    }
    CCamInfo& cam = world.NewRecord();
    EXPECT_EQ(cam.GetUnits(), 1);  // also before the record is read
    ASSERT_EQ(cam.Init(), 1);
    EXPECT_EQ(cam.m_units, 1);
    EXPECT_DOUBLE_EQ(cam.m_stockSize[0], 4.25);
    EXPECT_DOUBLE_EQ(cam.m_stockOrigin[2], -1);
    EXPECT_EQ(cam.m_recentStock[1].label, "X4.0 Y5.0 Z6.0");
    EXPECT_FALSE(cam.m_recentStock[2].valid);
    EXPECT_EQ(cam.m_companionPath, "/opt/tarnwick/kovmx");
    EXPECT_EQ(cam.m_ncFolder, world.docs + "nc/");
    EXPECT_STREQ(cam.GetCurrentMaterialName(), "Acrylic Cast");
    EXPECT_EQ(cam.m_currentMaterial.metric, 0);  // the material keeps its own units
    EXPECT_EQ(GetPrivateProfileString("SessionInfo", "StockDim", "", world.settings.c_str()),
              "4.250 2.000 1.000 0.000 0.000 -1.000");
    EXPECT_EQ(GetPrivateProfileString("Material", "Advance", "", world.settings.c_str()), "0.002");
}

TEST(CamInfo, StockTextsFromTheSettings)
{
    struct Case {
        const char* stock;
        double size[3], origin[3];
    } cases[] = {
        {"4 5", {4, 5, 1}, {0, 0, 0}},
        {"1.5 2.5 0.75 -1 -2 -0.5", {1.5, 2.5, 0.75}, {-1, -2, -0.5}},
        {"6 wide 2", {6, 2, 1}, {0, 0, 0}},
        {"nan 7", {3, 2, 1}, {0, 0, 0}},
        {"", {3, 2, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        CamWorld world;
        WritePrivateProfileString("SessionInfo", "StockDim", c.stock, world.settings.c_str());
        WritePrivateProfileString("Recent_Stock_Dimensions", "StockDim_0", "1 2 3", world.settings.c_str());
        WritePrivateProfileString("Recent_Stock_Dimensions", "StockDim_1", "", world.settings.c_str());
        WritePrivateProfileString("Recent_Stock_Dimensions", "StockDim_2", "7 8 9", world.settings.c_str());
        ASSERT_EQ(world.cam->Init(), 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(world.cam->m_stockSize[i], c.size[i]) << i;
            EXPECT_DOUBLE_EQ(world.cam->m_stockOrigin[i], c.origin[i]) << i;
        }
        EXPECT_TRUE(world.cam->m_recentStock[0].valid);
        EXPECT_FALSE(world.cam->m_recentStock[1].valid);  // reading stops at the empty key
    }
}

TEST(CamInfo, PostHeaderLines)
{
    struct Case {
        const char* text;
        int result;
        const char* description;
        double max;
    } cases[] = {
        {"name: Mill\nversion: 0.995\nf: 1\nmin: 100\nmax: 9000\nd: 2\n", 0, "Mill", 9000},
        {"name: Old\nversion: 0.99\nf: 1\nmin: 100\nmax: 9000\nd: 2\n", -2, "Old", -1},
        {"name:\nversion: 1.1\nf: 1\nmin: 100\nmax: 9000\nd: 2\n", 0, "", 9000},
        {"name: CR LF\r\nversion: 1.1\r\nf: 1\r\nmin: 100\r\nmax: 8000\r\nd: 2\r\n", 0, "CR LF", 8000},
        {"no colon here\n1.1\n", 0, "(kept)", -1},
        {"name: Short\nversion: 1.0\n", 0, "Short", 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteBytes(dir.file("T.PST"), c.text);
        CamMachineRec rec;
        std::memset(&rec, 0, sizeof rec);
        std::strcpy(rec.description, "(kept)");
        rec.maxSpindle = -1;
        EXPECT_EQ(PostReadHeader(dir.path().c_str(), "T.PST", &rec), c.result);
        EXPECT_STREQ(rec.description, c.description);
        EXPECT_DOUBLE_EQ(rec.maxSpindle, c.max);
    }
    CamMachineRec rec;
    EXPECT_EQ(PostReadHeader(dir.path().c_str(), "NONE.PST", &rec), -1);
}

TEST(CamInfo, AMissingDefinitionFileIsReported)
{
    CScriptedUi ui;
    CamWorld world;
    WritePrivateProfileString("NCPostProcessor", "NCCurrentPostFile", "GONE.PST", world.settings.c_str());
    ASSERT_EQ(world.cam->Init(), 1);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "Unable to find post processor file " + world.data + "Posts/GONE.PST.");
    EXPECT_EQ(world.cam->LoadPostFile(), 0);
}

TEST(CamInfo, PostFolderScan)
{
    CamWorld world;
    CCamInfo& cam = *world.cam;
    ASSERT_EQ(cam.Init(), 1);
    TempDir empty;
    EXPECT_EQ(cam.ScanPostFolder(empty.path().c_str(), nullptr), 0);
    EXPECT_STREQ(cam.m_postFolder, (world.data + "Posts/").c_str());
    EXPECT_EQ(GetPrivateProfileString("NCPostProcessor", "NCPostProcessorDir", "", world.settings.c_str()),
              world.data + "Posts/");

    TempDir many;
    for (int i = 0; i < 41; ++i)
        WriteBytes(many.file("m" + std::to_string(100 + i) + (i % 2 ? ".pst" : ".PST")), "x: y\n");
    WriteBytes(many.file("notes.txt"), "");
    EXPECT_EQ(cam.ScanPostFolder(many.path().c_str(), "m101.pst"), 40);
    EXPECT_STREQ(cam.m_postFiles[0], "m100.PST");
    EXPECT_STREQ(cam.m_postFiles[39], "m139.pst");
    EXPECT_STREQ(cam.m_currentPostFile, "m101.pst");
    EXPECT_EQ(GetPrivateProfileString("NCPostProcessor", "NCPostProcessorDir", "", world.settings.c_str()),
              many.path());
}

struct SpeedCase {
    const char* name;
    int slot;
    int metric;
    double min, max, divisor;
    int result;
    double rpm, feed, plunge;
};

TEST(CamInfo, FeedsAndSpeeds)
{
    CamWorld world;
    CCamInfo& cam = *world.cam;
    ASSERT_EQ(cam.Init(), 1);
    const SpeedCase cases[] = {
        {"1/8 in, inch job", 1, 0, 1000, 24000, 3, 0, 7639.437, 41.253, 13.751},
        {"1/8 in, millimetre job", 1, 1, 1000, 24000, 3, 0, 7644.45, 1048.513, 349.504},
        {"1/4 in", 3, 0, 1000, 24000, 3, 0, 3819.719, 20.626, 6.875},
        {"carbide 1/16 in", 2, 0, 1000, 24000, 3, 0, 15278.875, 82.506, 27.502},
        {"above the range", 1, 0, 1000, 5000, 3, 0, 5000, 27, 9},
        {"below the range", 3, 0, 5000, 24000, 3, 0, 5000, 27, 9},
        {"no machine range known", 7, 0, 0, 0, 3, 0, 95492.966, 257.831, 85.944},
        {"no plunge divisor", 1, 0, 1000, 24000, 0, -1, 7639.437, 41.253, -1},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CamMachineRec machine = cam.m_machine;
        machine.minSpindle = c.min;
        machine.maxSpindle = c.max;
        machine.plungeDivisor = c.divisor;
        double rpm = -1, feed = -1, plunge = -1;
        EXPECT_EQ(cam.ComputeSpeedFeed(cam.m_toolLib.GetTool(c.slot), &cam.m_currentMaterial, &machine, c.metric,
                                       &rpm, &feed, &plunge),
                  c.result);
        EXPECT_NEAR(rpm, c.rpm, 1e-3);
        EXPECT_NEAR(feed, c.feed, 1e-3);
        EXPECT_NEAR(plunge, c.plunge, 1e-3);
    }
    CTool flat;
    flat.Diam = 0;
    double rpm = -1, feed = -1, plunge = -1;
    EXPECT_EQ(cam.ComputeSpeedFeedCurrent(&flat, &rpm, &feed, &plunge), -1);
    EXPECT_EQ(rpm, -1);  // nothing stored
    // A material of the other unit system is taken in the job's units.
    MaterialRec metric = cam.m_currentMaterial;
    ConvertMaterialUnits(&metric, 1);
    double r1, f1, p1, r2, f2, p2;
    cam.ComputeSpeedFeed(cam.m_toolLib.GetTool(1), &metric, &cam.m_machine, 0, &r1, &f1, &p1);
    cam.ComputeSpeedFeed(cam.m_toolLib.GetTool(1), &cam.m_currentMaterial, &cam.m_machine, 0, &r2, &f2, &p2);
    EXPECT_NEAR(r1, r2, 1e-6);
    EXPECT_NEAR(f1, f2, 1e-6);
}

TEST(CamInfo, UnitsConvertTheCurrentMaterial)
{
    CamWorld world;
    CCamInfo& cam = *world.cam;
    EXPECT_EQ(cam.SetUnits(1), 0);  // before start-up: only the setting
    EXPECT_EQ(GetPrivateProfileInt("SessionInfo", "MetricMode", 0, world.settings.c_str()), 1);
    EXPECT_DOUBLE_EQ(cam.m_currentMaterial.advance, 0.0027);
    ASSERT_EQ(cam.Init(), 1);
    EXPECT_EQ(cam.SetUnits(0), 1);
    EXPECT_EQ(cam.SetUnits(1), 0);
    EXPECT_NEAR(cam.m_currentMaterial.advance, 0.06858, 1e-12);
    EXPECT_NEAR(cam.m_currentMaterial.hssSpeed, 76.25, 1e-12);
    EXPECT_EQ(cam.m_currentMaterial.metric, 1);
    cam.SetUnits(0);
    EXPECT_NEAR(cam.m_currentMaterial.advance, 0.0027, 1e-12);
    EXPECT_NEAR(cam.m_currentMaterial.carbideSpeed, 250, 1e-9);
    MaterialRec shown;
    ASSERT_EQ(cam.GetMaterialInUnits("mdf", 1, &shown), 1);
    EXPECT_NEAR(shown.advance, 0.003 * 25.4, 1e-12);
    EXPECT_NEAR(shown.carbideSpeed, 1000 * 0.305, 1e-9);
    EXPECT_EQ(cam.GetMaterialInUnits("Unobtainium", 1, &shown), 0);
}

TEST(CamInfo, DrawingPathNamesTheNcFile)
{
    CCamInfo cam;
    cam.m_ncWritten = 1;
    cam.SetDrawingPath("/home/u/Documents/plate.v2.dxf");
    EXPECT_EQ(cam.m_ncFileName, "plate.v2.NC");
    EXPECT_EQ(cam.m_ncWritten, 0);
    cam.SetDrawingPath("noext");
    EXPECT_EQ(cam.m_ncFileName, "noext.NC");
}

TEST(CamInfo, CopiesAreDeepAndPointAtTheirOwnTools)
{
    CamWorld world;
    CCamInfo& live = *world.cam;
    ASSERT_EQ(live.Init(), 1);
    live.m_description = "job text";
    ASSERT_EQ(live.SelectTool(3), 1);
    CCamInfo copy;
    copy.m_recentStock[2].Set(9, 9, 9);
    copy = live;
    EXPECT_EQ(copy.m_initialised, 1);
    EXPECT_EQ(copy.m_description, "");
    EXPECT_EQ(copy.m_pToolLib, &copy.m_toolLib);
    ASSERT_NE(copy.m_currentTool, nullptr);
    EXPECT_NE(copy.m_currentTool, live.m_currentTool);
    EXPECT_EQ(copy.m_currentTool, copy.m_toolLib.GetTool(3));
    EXPECT_EQ(copy.m_currentToolIndex, 3);
    EXPECT_TRUE(copy.m_recentStock[2].valid);  // an invalid source entry leaves it
    copy.m_toolLib.GetTool(3)->Desc = "edited";
    EXPECT_EQ(live.m_toolLib.GetTool(3)->Desc, "1/4 in 2-flute end mill");
    EXPECT_EQ(live.SelectTool(15), 0);  // an empty slot keeps the current tool
    EXPECT_EQ(live.m_currentTool->number, 3);
}

TEST(CamInfo, ReloadingTheToolLibraryKeepsTheCurrentToolValid)
{
    CamWorld world;
    CCamInfo& cam = *world.cam;
    ASSERT_EQ(cam.Init(), 1);
    ASSERT_EQ(cam.SelectTool(4), 1);
    ASSERT_EQ(cam.LoadTools(), 1);
    EXPECT_EQ(cam.m_currentTool, cam.m_toolLib.GetTool(4));
    cam.m_toolLibPath = world.DataFile("none.ini");
    EXPECT_EQ(cam.LoadTools(), 0);
    EXPECT_EQ(cam.m_toolsLoaded, 0);
    EXPECT_EQ(cam.m_toolSummaryCount, 0);
}

TEST(CamInfo, ToolLibraryWarnings)
{
    CScriptedUi ui;
    CamWorld world;
    WriteBytes(world.DataFile("dvmtools.ini"), "[ToolMaterials]\nToolMaterialCount=0\n[Tool01]\nType=1\nDiam=0.1\n");
    ASSERT_EQ(world.cam->Init(), 1);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0].rfind("Warning: No tool material types are defined.", 0), 0u);
    EXPECT_NE(world.cam->m_toolLib.FindMaterial("High Speed Steel"), nullptr);
    WriteBytes(world.DataFile("dvmtools.ini"),
               "[ToolMaterials]\nToolMaterialCount=1\n[Material01]\nName=HSS\n[Tool01]\nType=1\nMatl=Cobalt\n");
    EXPECT_EQ(world.cam->LoadTools(), 1);
    ASSERT_EQ(ui.MessageTexts().size(), 2u);
    EXPECT_EQ(ui.MessageTexts()[1].rfind("Warning: Some tools have undefined material types.\n", 0), 0u);
    EXPECT_EQ(world.cam->m_toolSummary[1].materialKind, 1);  // taken as high-speed steel
}

TEST(CamInfo, CompanionPathFromTheRegistryStandIn)
{
    CamWorld world;
    WriteBytes(world.registry,
               "[Software\\Darvomen\\Pellworth\\Applications\\KOVMX]\nPath=/opt/tarnwick\nExeName=kovmx\n");
    ASSERT_EQ(world.cam->Init(), 1);
    EXPECT_EQ(world.cam->m_companionPath, "/opt/tarnwick/kovmx");
    WritePrivateProfileString("SessionInfo", "TarnwickPath", "/usr/bin/other", world.settings.c_str());
    CCamInfo& again = world.NewRecord();
    ASSERT_EQ(again.Init(), 1);
    EXPECT_EQ(again.m_companionPath, "/usr/bin/other");
}

TEST(CamInfo, JobDefaultsChooseTheCurrentTool)
{
    CamWorld world;
    WritePrivateProfileString("TP_DATA", "tp_data_valid", "1", world.settings.c_str());
    WritePrivateProfileString("TP_DATA", "tool_id", "5", world.settings.c_str());
    ASSERT_EQ(world.cam->Init(), 1);
    EXPECT_EQ(world.cam->m_currentTool, world.cam->m_toolLib.GetTool(5));
    WritePrivateProfileString("TP_DATA", "tool_id", "99", world.settings.c_str());
    CCamInfo& again = world.NewRecord();
    ASSERT_EQ(again.Init(), 1);
    EXPECT_EQ(again.m_currentTool, nullptr);
    EXPECT_EQ(again.m_currentToolIndex, 99);
}

}  // namespace
