// The material library file and the job record's material table: units of a file, the
// 25.4 and 0.305 conversions, gaps between sections, and the table limits.
#include "cam/cam_info.h"
#include "cam/material_library.h"
#include "cam_support.h"
#include "cam_world_support.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialLibrary, UnitsOfAFile)
{
    const struct {
        const char* text;
        int metric;
    } cases[] = {
        {"[General]\nUnits=Millimeters\n", 1}, {"[General]\nUnits=mill\n", 1},
        {"[General]\nUnits=MILLIMETRES\n", 1}, {"[General]\nUnits=Inch\n", 0},
        {"[General]\nUnits=mm\n", 0},          {"[General]\nUnits=\n", 0},
        {"[Material_0]\nMaterial=x\n", 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteBytes(dir.file("m.dat"), c.text);
        EXPECT_EQ(MaterialFileUnits(dir.file("m.dat").c_str()), c.metric);
    }
}

TEST(MaterialLibrary, ReadingPacksTheRecordsAndWritingKeepsTheirSections)
{
    TempDir dir;
    const std::string path = dir.file("m.dat");
    WriteBytes(path, "[General]\nUnits=Millimeters\n"
                     "[Material_0]\nMaterial=Wax\nAdvancePerTooth=0.06858\nCarbide=76.25\nHighSpeedSteel=76.25\n"
                     "[Material_2]\nMaterial=Named only\n"
                     "[Material_5]\nMaterial=Brass\nAdvancePerTooth=0.0254\nCarbide=x\n");
    MaterialRec table[MATERIAL_TABLE_SIZE];
    int count = 0;
    ASSERT_EQ(LoadMaterialLibrary(table, MATERIAL_TABLE_SIZE, path.c_str(), &count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(table[1].name, "Brass");
    EXPECT_EQ(table[1].metric, 1);
    EXPECT_DOUBLE_EQ(table[1].carbideSpeed, 0.0);
    MaterialRec inch = table[0];
    ConvertMaterialUnits(&inch, 0);
    EXPECT_NEAR(inch.advance, 0.0027, 1e-12);
    EXPECT_NEAR(inch.hssSpeed, 250, 1e-9);

    // An inch record written into the metric file, under the section it came from.
    table[1] = inch;
    std::snprintf(table[1].name, sizeof table[1].name, "Brass 360");
    table[1].section = 5;
    table[1].changed = 1;
    InitMaterialRec(&table[2]);
    std::snprintf(table[2].name, sizeof table[2].name, "New");
    table[2].advance = 0.001;
    table[2].changed = 1;
    ASSERT_EQ(SaveMaterialLibrary(table, 3, path.c_str(), 0), 1);
    EXPECT_EQ(GetPrivateProfileString("Material_5", "Material", "", path.c_str()), "Brass 360");
    EXPECT_EQ(GetPrivateProfileString("Material_5", "AdvancePerTooth", "", path.c_str()), "0.06858");
    EXPECT_EQ(GetPrivateProfileString("Material_5", "HighSpeedSteel", "", path.c_str()), "76.25");
    EXPECT_EQ(GetPrivateProfileString("Material_1", "Material", "", path.c_str()), "New");  // first free
    EXPECT_EQ(GetPrivateProfileString("Material_2", "Material", "", path.c_str()), "Named only");
    EXPECT_EQ(GetPrivateProfileString("Material_0", "Material", "", path.c_str()), "Wax");
    ASSERT_EQ(LoadMaterialLibrary(table, MATERIAL_TABLE_SIZE, path.c_str(), &count), 0);
    EXPECT_EQ(count, 3);
}

TEST(MaterialLibrary, AMissingFileIsCreatedOnSave)
{
    TempDir dir;
    const std::string path = dir.file("new.dat");
    MaterialRec table[1];
    int count = 7;
    EXPECT_EQ(LoadMaterialLibrary(table, 1, path.c_str(), &count), 1);
    EXPECT_EQ(count, 7);
    InitMaterialRec(&table[0]);
    std::snprintf(table[0].name, sizeof table[0].name, "Foam");
    table[0].advance = 0.1;
    table[0].metric = 1;
    table[0].changed = 1;
    ASSERT_EQ(SaveMaterialLibrary(table, 1, path.c_str(), 1), 1);
    EXPECT_EQ(MaterialFileUnits(path.c_str()), 1);
    EXPECT_EQ(GetPrivateProfileString("Material_0", "AdvancePerTooth", "", path.c_str()), "0.1");
}

TEST(MaterialLibrary, TableLimitsAndDeletingTheCurrentMaterial)
{
    CamWorld world;
    CCamInfo& cam = *world.cam;
    ASSERT_EQ(cam.Init(), 1);
    ASSERT_EQ(cam.m_materialCount, 15);
    for (int i = 15; i < MATERIAL_EDITABLE_SLOTS; ++i)
        ASSERT_EQ(cam.AddMaterial(("M" + std::to_string(i)).c_str(), 1, 2, 0.001), i);
    EXPECT_EQ(cam.AddMaterial("One too many", 1, 2, 0.001), -1);
    EXPECT_EQ(cam.SetMaterial(39, "Last", 1, 2, 0.001), 0);
    EXPECT_EQ(cam.FindMaterial("m20"), 20);
    EXPECT_EQ(cam.m_materials[20].metric, 0);
    ASSERT_EQ(cam.SelectMaterial("Acrylic Cast"), 1);
    ASSERT_EQ(cam.DeleteMaterial(0), 1);  // Machinable Wax
    EXPECT_STREQ(cam.GetCurrentMaterialName(), "Acrylic Cast");
    ASSERT_EQ(cam.DeleteMaterial(1), 1);
    EXPECT_STREQ(cam.GetCurrentMaterialName(), "Polycarbonate");
    EXPECT_EQ(cam.AddMaterial("Reused", 1, 2, 0.001), 0);
    EXPECT_EQ(cam.m_materialsChanged, 1);
    cam.SaveSettings();
    CCamInfo& next = world.NewRecord();
    ASSERT_EQ(next.Init(), 1);
    EXPECT_EQ(next.FindMaterial("Reused"), 0);
    EXPECT_EQ(next.FindMaterial("Acrylic Cast"), -1);
    EXPECT_STREQ(next.m_materials[1].name, "");  // a deleted record reads back as a free slot
    EXPECT_EQ(next.FindMaterial("M38"), MATERIAL_EDITABLE_SLOTS - 1);
}

}  // namespace
