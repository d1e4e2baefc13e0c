// The document's side of engraving: the drawing's entities become kernel curves for the
// CAM code, and WriteNCFile writes the NC program of toolpaths over real entities with the
// shipped tool library and post-processor.
#include "editor/etchel_doc.h"
#include "editor/etchel_doc_curves.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "cam/engraving_info.h"
#include "cam/nc_job.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "platform/ui_services.h"
#include "platform/winapp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The curves of one entity as "<count>: (x0,y0)-(x1,y1) ..." with their end points.
std::string CurvesOf(const CDBItem* entity, int* counted)
{
    GeoList* out = LstCreate();
    *counted = EtchelDocEntityCurves(entity, out);
    std::string text = std::to_string(out->count) + ":";
    for (GeoListNode* n = LstHead(out); n; n = LstTail(n)) {
        const GeoCurve* c = static_cast<const GeoCurve*>(LstData(n));
        GeoPt2 a, b;
        CrvStartPoint(c, &a);
        CrvEndPoint(c, &b);
        char buf[96];
        std::snprintf(buf, sizeof buf, " (%g,%g)-(%g,%g)", a.x, a.y, b.x, b.y);
        text += buf;
    }
    LstDestroyWith(out, CrvFreeItem);
    return text;
}

TEST(EtchelDocCurves, EachEntityKindGivesItsOwnCurves)
{
    CLine line(0, 0, 1, 0);
    CDBPoint point(CPt2(1, 2));
    CGroup group;
    GeoList* members = LstCreate();
    LstAppend(members, new CLine(2, 2, 3, 2));
    LstAppend(members, new CDBPoint(CPt2(4, 4)));
    ASSERT_TRUE(group.AddMembers(members));
    LstDestroy(members);
    const GeoPt2 vertices[] = {{0, 0}, {1, 1}, {2, 0}};
    CPline pline(CrvNewPlinePts(vertices, 3));
    CDBItem plain;

    const struct {
        const char* what;
        const CDBItem* entity;
        int counted;
        const char* curves;
    } cases[] = {
        {"line", &line, 1, "1: (0,0)-(1,0)"},
        {"point", &point, 1, "1: (1,2)-(1,2)"},
        {"group", &group, 1, "2: (2,2)-(3,2) (4,4)-(4,4)"},
        {"polyline", &pline, 1, "2: (0,0)-(1,1) (1,1)-(2,0)"},
        {"plain item", &plain, 0, "0:"},
        {"none", nullptr, 0, "0:"},
    };
    for (const auto& c : cases) {
        int counted = -1;
        EXPECT_EQ(CurvesOf(c.entity, &counted), c.curves) << c.what;
        EXPECT_EQ(counted, c.counted) << c.what;
    }
}

CCamInfo* g_cam = nullptr;
std::string g_folder;
CCamInfo* TestCam()
{
    return g_cam;
}
std::string ShippedData()
{
    return std::string(ETCH_SOURCE_DIR) + "/resources/install/AppData/";
}
std::string Documents()
{
    return g_folder;
}

TEST(EtchelDocNc, ToolpathsOverTheDrawingBecomeAnNcProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    g_folder = dir.path().toStdString() + "/";
    CWinApp app("Etchelworks");
    app.SetProfileName((g_folder + "Etchel.ini").c_str());
    CScriptedUi ui;
    CCamInfo cam;
    g_cam = &cam;
    CamAppHooks hooks = {TestCam, ShippedData, Documents, nullptr};
    CamInstallAppHooks(&hooks);

    {
        EtchelDoc doc;  // installs the conversion the job needs
        doc.EnsureDefaultLayer();
        CLine* edge = new CLine(0.5, 0.5, 1.5, 0.5);
        CDBPoint* dot = new CDBPoint(CPt2(1.25, 0.75));
        doc.AddEntity(edge, 0, nullptr);
        doc.AddEntity(dot, 0, nullptr);
        ASSERT_TRUE(GetCamInfo());
        cam.SetDrawingPath((g_folder + "plate.dxf").c_str());

        CEngravingInfo toolpath;
        toolpath.m_name = "Outline";
        GeoList* selection = LstCreate();
        LstAppend(selection, edge);
        LstAppend(selection, dot);
        toolpath.SetSelection(selection);
        toolpath.m_entityCount = 2;
        LstDestroy(selection);
        toolpath.m_toolId = 1;
        toolpath.m_tool = cam.m_toolLib.GetTool(1);
        ASSERT_TRUE(toolpath.m_tool);
        double rpm = 0, feed = 0, plunge = 0;
        cam.ComputeSpeedFeedCurrent(toolpath.m_tool, &rpm, &feed, &plunge);
        toolpath.m_spindleSpeed = int(rpm);
        toolpath.m_feed = feed;
        toolpath.m_plungeFeed = plunge;
        toolpath.m_rapidHeight = 0.5;

        CEngravingInfo* toolpaths[] = {&toolpath};
        EXPECT_EQ(doc.WriteNCFile(toolpaths, 1), NCJOB_WRITTEN) << (ui.MessageTexts().empty() ? "" : ui.MessageTexts()[0]);
        QFile nc(QString::fromStdString(g_folder + "plate.NC"));
        ASSERT_TRUE(nc.open(QIODevice::ReadOnly));
        const std::string program = nc.readAll().toStdString();
        // Both entities were cut: the line's far end and the point.
        EXPECT_NE(program.find("X1.5"), std::string::npos) << program;
        EXPECT_NE(program.find("X1.25"), std::string::npos) << program;
        EXPECT_NE(program.find("Y0.75"), std::string::npos) << program;

        // Without the job record nothing is written.
        g_cam = nullptr;
        EXPECT_LT(doc.WriteNCFile(toolpaths, 1), 0);
    }
    CamSetEntityCurveConverter(nullptr);
    CamInstallAppHooks(nullptr);
}

}  // namespace
