// Opening and saving drawings by the extension of the file name, with the template prompt.
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dxf/adapter/db_file.h"
#include "dxf/adapter/dxf_adapter.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/layer.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

namespace {

std::string Scratch(const std::string& name)
{
    static std::string dir;
    if (dir.empty()) {
        dir = std::string(ETCH_BINARY_DIR) + "/tests/model/dbfile-" + std::to_string(getpid());
        mkdir((std::string(ETCH_BINARY_DIR) + "/tests").c_str(), 0755);
        mkdir((std::string(ETCH_BINARY_DIR) + "/tests/model").c_str(), 0755);
        mkdir(dir.c_str(), 0755);
    }
    return dir + "/" + name;
}

const char kDrawing[] = "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  8\nP\n 10\n1.0\n 20\n2.0\n  0\nENDSEC\n  0\nEOF\n";

std::string Put(const std::string& name, const std::string& bytes)
{
    std::string path = Scratch(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(DbFile, ReadByExtension)
{
    CScriptedUi ui;
    const struct {
        const char* name;
        int read;
    } cases[] = {{"a.dxf", 1}, {"b.DXF", 1}, {"c.b.Dxt", 1}, {"noextension", 0}, {"d.txt", 0}, {"e.dxf.bak", 0},
                 {"f.", 0}};
    for (const auto& c : cases) {
        CDatabase db;
        EXPECT_EQ(DbReadFile(&db, Put(c.name, kDrawing).c_str()), c.read) << c.name;
        EXPECT_EQ(db.GetItemCount(), c.read) << c.name;
    }
    // A dot in a folder name is no extension.
    mkdir(Scratch("folder.dxf").c_str(), 0755);
    CDatabase db;
    EXPECT_EQ(DbReadFile(&db, Put("folder.dxf/drawing", kDrawing).c_str()), 0);
    EXPECT_EQ(db.GetItemCount(), 0);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST(DbFile, SaveRefusesOtherNames)
{
    CScriptedUi ui;
    CDatabase db;
    db.AddLayer(new CLayer("0", 7, 1));
    EXPECT_EQ(DbSaveFile(&db, Scratch("drawing").c_str()), 0);
    EXPECT_EQ(DbSaveFile(&db, Scratch("drawing.dwg").c_str()), 0);
    EXPECT_EQ(DbSaveFile(&db, Scratch("drawing.").c_str()), 0);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"File Extension must be specified", "Unknown Extension!", "Unknown Extension!"}));
    EXPECT_NE(access(Scratch("drawing").c_str(), F_OK), 0);
    EXPECT_NE(access(Scratch("drawing.dwg").c_str(), F_OK), 0);

    EXPECT_EQ(DbSaveFile(&db, Scratch("drawing.DXF").c_str()), 1);
    CDatabase back;
    EXPECT_EQ(DbReadFile(&back, Scratch("drawing.DXF").c_str()), 1);
    EXPECT_EQ(ui.MessageTexts().size(), 3u);
}

// What the template prompt was offered, and how it answers.
std::string g_offered;
std::string g_typed;
int g_answer = IDOK;

int ScriptedPrompt(std::string& description)
{
    g_offered = description;
    if (g_answer == IDOK)
        description = g_typed;
    return g_answer;
}

double Spacing() { return 0.25; }

TEST(DbFile, TemplateSaveAsksForTheDescription)
{
    CScriptedUi ui;
    DbDescriptionPrompt oldPrompt = DbSetDescriptionPrompt(ScriptedPrompt);
    DbGridSpacingSource oldSource = DbSetGridSpacingSource(Spacing);
    CDatabase db;
    db.AddLayer(new CLayer("0", 7, 1));
    DbAddPoint(&db, CPt2(1, 1), nullptr);
    std::string path = Scratch("plate.DXT");

    // A new template: nothing to offer; the typed description is saved with the grid spacing.
    g_answer = IDOK;
    g_typed = "Plate & frame";
    ASSERT_EQ(DbSaveFile(&db, path.c_str()), 1);
    EXPECT_EQ(g_offered, "");
    std::string description;
    ASSERT_TRUE(DxtReadDescription(path.c_str(), description));
    EXPECT_EQ(description, "Plate & frame");
    double spacing = 0;
    ASSERT_TRUE(DxtReadGridUnit(path.c_str(), &spacing));
    EXPECT_EQ(spacing, 0.25);

    // Saving over it offers its description; "&None" saves the template without one.
    g_answer = IDCANCEL;
    ASSERT_EQ(DbSaveFile(&db, path.c_str()), 1);
    EXPECT_EQ(g_offered, "Plate & frame");
    ASSERT_TRUE(DxtReadDescription(path.c_str(), description));
    EXPECT_EQ(description, "");
    CDatabase back;
    ASSERT_EQ(DbReadFile(&back, path.c_str()), 1);
    EXPECT_EQ(back.GetItemCount(), 1);

    // Without a prompt the description of the file stays as it is.
    DbSetDescriptionPrompt(nullptr);
    g_answer = IDOK;
    DxtWriteTemplate(&db, path.c_str(), "kept", 1);
    ASSERT_EQ(DbSaveFile(&db, path.c_str()), 1);
    ASSERT_TRUE(DxtReadDescription(path.c_str(), description));
    EXPECT_EQ(description, "kept");
    EXPECT_TRUE(ui.MessageTexts().empty());

    DbSetDescriptionPrompt(oldPrompt);
    DbSetGridSpacingSource(oldSource);
}

}  // namespace
