// Writing drawings: the exact file, the DXF precision setting, and saves that fail.
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/ent_text.h"
#include "model/layer.h"
#include "platform/ui_services.h"
#include "shell/settings/cad_settings.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

GeoCurve* Line(double x0, double y0, double x1, double y1)
{
    GeoPt2 a{x0, y0}, b{x1, y1};
    return CrvNewLine(&a, &b);
}

GeoCurve* Arc(double cx, double cy, double r, double start, double sweep, int dir)
{
    GeoPt2 c{cx, cy};
    return CrvNewArc(&c, r, start, sweep, dir);
}

// One entity of each kind, a polyline with a bulge after which a text follows directly, and a
// group holding a group.
void Build(CDatabase& db)
{
    CLayer* walls = new CLayer("WALLS", 12, 1);
    db.AddLayer(new CLayer("0", 7, 1));
    db.AddLayer(walls);
    db.AddLayer(new CLayer("Off", 15, 0));
    DbAddCurve(&db, Line(0, 0, 10, 5), walls);
    DbAddCurve(&db, Arc(1, 1, 2, 0, 1.5707963267948966, 1), nullptr);
    DbAddCurve(&db, Arc(5, 5, 0.5, 0, 6.283185307179586, 1), walls);
    GeoPt2 p0{0, 0}, p1{2, 0}, mid{3, 1}, p2{2, 2};
    GeoCurve* pline = CrvStartPline(&p0);
    CrvPlineAddPoint(pline, &p1);
    CrvPlineAddArc3Pt(pline, &mid, &p2);
    DbAddCurve(&db, CrvPlineClose(pline), walls);
    DbAddText(&db, "Label", CPt2(1, 2), 0.25, 0.5, 1, walls, "Default\t[256]");
    DbAddPoint(&db, CPt2(-1, -1), nullptr);
    CGroup* inner = new CGroup;
    GeoList* members = LstCreate();
    LstAppend(members, DbAddCurve(nullptr, Line(20, 0, 21, 0), nullptr));
    inner->AddMembers(members);
    CGroup* outer = new CGroup;
    LstAppend(members, inner);
    LstAppend(members, DbAddCurve(nullptr, Line(30, 0, 31, 1), nullptr));
    outer->AddMembers(members);
    LstDestroy(members);
    db.AddEntity(outer, 0, walls);
}

// Group ids come from a counter of the whole process: number them by first appearance.
std::string NormaliseGroups(const std::string& text)
{
    std::string out;
    std::map<std::string, int> seen;
    std::regex name("GROUP[0-9]+");
    auto end = std::sregex_iterator();
    size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != end; ++it) {
        out += text.substr(last, (size_t)it->position() - last);
        auto found = seen.emplace(it->str(), (int)seen.size() + 1).first;
        out += "GROUP#" + std::to_string(found->second);
        last = (size_t)(it->position() + it->length());
    }
    return out + text.substr(last);
}

TEST(DxfAdapterWrite, GoldenDrawing)
{
    CDatabase db;
    Build(db);
    std::string path = DxfTestOutput("golden.dxf");
    ASSERT_TRUE(DxfWriteDrawing(&db, path.c_str()));
    EXPECT_EQ(NormaliseGroups(DxfTestSlurp(path)), NormaliseGroups(DxfTestSlurp(DxfGoldenPath("adapter_drawing.dxf"))));
}

TEST(DxfAdapterWrite, PrecisionSettingAtLeastThree)
{
    const int saved = GetCadSettings().dxfPrecision;
    const struct {
        int setting;
        const char* third;
    } cases[] = {{2, "0.333\r\n"}, {3, "0.333\r\n"}, {6, "0.333333\r\n"}, {9, "0.333333333\r\n"}};
    for (const auto& c : cases) {
        GetCadSettings().dxfPrecision = c.setting;
        CDatabase db;
        db.AddLayer(new CLayer("0", 7, 1));
        DbAddCurve(&db, Line(1.0 / 3, 0, 1, 0), nullptr);
        std::string path = DxfTestOutput("precision.dxf");
        ASSERT_TRUE(DxfWriteDrawing(&db, path.c_str()));
        EXPECT_NE(DxfTestSlurp(path).find(" 10\r\n" + std::string(c.third)), std::string::npos) << c.setting;
    }
    GetCadSettings().dxfPrecision = saved;
}

// Every style that a written text names stands once in the file's STYLE table (its tab
// written "^I" there as in the texts), so that ezdxf's audit has nothing to mend; texts
// that are not written (display-only, deleted) add no style. ezdxf adds its own Standard.
TEST(DxfAdapterWrite, TextStylesStandInTheStyleTable)
{
    CDatabase db;
    CLayer* layer = new CLayer("0", 7, 1);
    db.AddLayer(layer);
    DbAddText(&db, "stroke", CPt2(0, 0), 0.25, 0, 0, layer, "Default\t[256]");
    DbAddText(&db, "again", CPt2(0, 1), 0.25, 0, 0, layer, "Default\t[256]");
    DbAddText(&db, "face", CPt2(0, 2), 0.25, 0, 0, layer, "Liberation Sans\t[7]");
    DbAddText(&db, "shown only", CPt2(0, 3), 0.25, 0, 0, layer, "Display Face\t[0]")
        ->SetFlags(DB_FLAG_DISPLAY_ONLY, 1);
    DbAddText(&db, "deleted", CPt2(0, 4), 0.25, 0, 0, layer, "Deleted Face\t[0]")->SetDeleted(1);
    GeoList* members = LstCreate();
    LstAppend(members, DbAddText(nullptr, "grouped", CPt2(0, 5), 0.25, 0, 0, layer, "DejaVu Serif\t[0]"));
    CGroup* group = new CGroup;
    group->AddMembers(members);
    LstDestroy(members);
    db.AddEntity(group, 0, layer);
    const std::string path = DxfTestOutput("styles.dxf");
    ASSERT_TRUE(DxfWriteDrawing(&db, path.c_str()));

    std::string out;
    ASSERT_EQ(DxfRunPython("import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "styles = [(s.dxf.name, s.dxf.font) for s in doc.styles if s.dxf.name != 'Standard']\n"
                           "auditor = doc.audit()\n"
                           "print(len(auditor.errors), len(auditor.fixes))\n"
                           "for name, font in styles:\n"
                           "    print(name, font)\n",
                           path, &out),
              0)
        << out;
    EXPECT_EQ(out,
              "0 0\n"
              "Default^I[256] txt\n"
              "Liberation Sans^I[7] liberation sans.ttf\n"
              "DejaVu Serif^I[0] dejavu serif.ttf\n");
}

// Entities without geometry (a polyline left empty, a bare curve) write nothing and do not
// make the save fail.
TEST(DxfAdapterWrite, EntitiesWithoutGeometry)
{
    CDatabase db;
    db.AddLayer(new CLayer("0", 7, 1));
    db.AddEntity(new CPline(nullptr), 0, nullptr);
    db.AddEntity(new CCurve, 0, nullptr);
    std::string path = DxfTestOutput("nogeometry.dxf");
    ASSERT_TRUE(DxfWriteDrawing(&db, path.c_str()));
    std::string groups = DxfGroupsOf(DxfTestSlurp(path));
    EXPECT_NE(groups.find("0|SECTION\n2|ENTITIES\n0|ENDSEC\n"), std::string::npos) << groups;
}

const char kOld[] = "the old drawing\r\n";

TEST(DxfAdapterWrite, FailedSavesKeepTheOldFile)
{
    CScriptedUi ui;
    CDatabase db;
    Build(db);
    for (int i = 0; i < 300; i++)
        db.AddLayer(new CLayer(("layer " + std::to_string(i)).c_str(), i % 16, 1));

    // The folder does not exist.
    std::string missing = DxfTestPath("no folder") + "/drawing.dxf";
    EXPECT_FALSE(DxfWriteDrawing(&db, missing.c_str()));
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "Error Creating File\n" + missing + ".");

    // The disk refuses bytes part-way through (the file size limit).
    std::string path = DxfTestOutput("old.dxt");
    std::ofstream(path, std::ios::binary) << kOld;
    EXPECT_FALSE(AdapterWithFileSizeLimit(4096, [&] { return DxtWriteTemplate(&db, path.c_str(), "description", 0.5); }));
    EXPECT_EQ(DxfTestSlurp(path), kOld);
    ASSERT_EQ(ui.MessageTexts().size(), 2u);
    EXPECT_EQ(ui.MessageTexts()[1], "Error Creating File\n" + path + ".");

    // The same save with room succeeds without a message.
    ASSERT_TRUE(DxtWriteTemplate(&db, path.c_str(), "description", 0.5));
    EXPECT_EQ(ui.MessageTexts().size(), 2u);
    std::string description;
    EXPECT_TRUE(DxtReadDescription(path.c_str(), description));
    EXPECT_EQ(description, "description");
}

}  // namespace
