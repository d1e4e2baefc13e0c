// The tool library file: the shipped library, save/load round trips, the Part's edge
// cases and hand-edited or broken files.
#include "cam/tool_library.h"
#include "cam_support.h"
#include "cam_world_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::string Shipped()
{
    return ShippedDataPath("dvmtools.ini");
}

TEST(ToolLibrary, ShippedLibraryHas21SlotsAndKnownMaterialTypes)
{
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(Shipped().c_str()), 1);
    EXPECT_EQ(lib.GetToolCount(), TOOL_SLOT_COUNT);
    EXPECT_EQ(lib.Validate(), 0);
    EXPECT_EQ(lib.GetMaterialCount(), 3);
    const CTool* ref = lib.GetTool(0);
    EXPECT_EQ(ref->Desc, "None/Reference");
    EXPECT_EQ(ref->Station, 0);
    const CTool* first = lib.GetTool(1);
    EXPECT_EQ(first->Type, TOOL_END_MILL);
    EXPECT_DOUBLE_EQ(first->Diam, 0.125);
    EXPECT_EQ(first->Teeth, 2);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(lib.FindToolByNumber(0), nullptr);  // the reference tool never matches
    EXPECT_EQ(lib.FindToolByNumber(3), lib.GetTool(3));
    EXPECT_EQ(lib.GetTool(TOOL_SLOT_COUNT), nullptr);
    EXPECT_EQ(lib.ToolCategory(*lib.GetTool(2)), TOOLMAT_CARBIDE);
    for (int slot = 1; slot < TOOL_SLOT_COUNT; ++slot) {
        const CTool* t = lib.GetTool(slot);
        if (t->Type != TOOL_UNDEFINED) {
            EXPECT_GE(t->Station, 1) << slot;
            EXPECT_LE(t->Station, 4) << slot;
        }
    }
}

// Lengths stay inches in the library; a millimetre job shows them 25.4 times larger and
// stores what it shows back unchanged.
TEST(ToolLibrary, LengthsAreInchesShownInMillimetres)
{
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(Shipped().c_str()), 1);
    for (int slot = 0; slot < lib.GetToolCount(); ++slot) {
        const CTool* t = lib.GetTool(slot);
        for (double inches : {t->Diam, t->DiamOffset, t->Height, t->Extra2}) {
            EXPECT_EQ(ToolLengthShown(inches, 0), inches);
            EXPECT_DOUBLE_EQ(ToolLengthStored(ToolLengthShown(inches, 1), 1), inches) << slot;
        }
    }
    EXPECT_DOUBLE_EQ(ToolLengthShown(lib.GetTool(1)->Diam, 1), 3.175);
    EXPECT_EQ(ToolLengthStored(3.175, 1), 0.125);
}

TEST(ToolLibrary, SaveAndLoadGiveTheSameLibraryAndTheSameBytes)
{
    TempDir dir;
    const std::string copy = dir.file("dvmtools.ini");
    WriteBytes(copy, ReadBytes(Shipped()));
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(copy.c_str()), 1);
    ASSERT_EQ(lib.Save(copy.c_str()), 1);
    EXPECT_EQ(ReadBytes(copy), ReadBytes(Shipped()));  // rewriting a library changes nothing

    const std::string fresh = dir.file("fresh.ini");
    ASSERT_EQ(lib.Save(fresh.c_str()), 1);
    CToolLibrary back;
    ASSERT_EQ(back.Load(fresh.c_str()), 1);
    ASSERT_EQ(back.GetToolCount(), lib.GetToolCount());
    for (int slot = 0; slot < lib.GetToolCount(); ++slot)
        EXPECT_TRUE(back.GetTool(slot)->IsEqual(*lib.GetTool(slot))) << slot;
    ASSERT_EQ(back.GetMaterialCount(), lib.GetMaterialCount());
    for (int i = 0; i < lib.GetMaterialCount(); ++i) {
        EXPECT_EQ(back.GetMaterial(i)->Name, lib.GetMaterial(i)->Name);
        EXPECT_EQ(back.GetMaterial(i)->Category, lib.GetMaterial(i)->Category);
        EXPECT_DOUBLE_EQ(back.GetMaterial(i)->Factor, lib.GetMaterial(i)->Factor);
    }
    // Files of the round trip are plain ini files that Python reads alike.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.read(sys.argv[1])\n"
        "print(c['Tool01']['Desc'], c['Tool01']['Diam'], c['ToolMaterials']['ToolMaterialCount'], "
        "'Tool20' in c)\n";
    WriteBytes(dir.file("read.py"), script);
    const std::string cmd = "/usr/bin/python3 '" + dir.file("read.py") + "' '" + fresh + "' > '" + dir.file("out") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir.file("out")), "1/8 in 2-flute end mill 0.125 3 False\n");
}

TEST(ToolLibrary, EmptySlotsLoseTheirSectionAndReadBackEmpty)
{
    TempDir dir;
    const std::string path = dir.file("lib.ini");
    WriteBytes(path, ReadBytes(Shipped()));
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(path.c_str()), 1);
    ASSERT_NE(lib.GetTool(7)->Type, TOOL_UNDEFINED);
    lib.GetTool(7)->Clear();
    ASSERT_EQ(lib.Save(path.c_str()), 1);
    EXPECT_EQ(ReadBytes(path).find("[Tool07]"), std::string::npos);
    CToolLibrary back;
    ASSERT_EQ(back.Load(path.c_str()), 1);
    EXPECT_EQ(back.GetTool(7)->Type, TOOL_UNDEFINED);
    EXPECT_EQ(back.GetTool(7)->number, 7);
}

struct LibraryCase {
    const char* name;
    const char* text;
    int loads;
    int materials;
    int validate;
};

// Hand-edited and broken files read with the defaults and never crash.
TEST(ToolLibrary, HandEditedFilesReadWithTheDefaults)
{
    const int kNoTypes = TOOLLIB_NO_MATERIALS | TOOLLIB_UNKNOWN_MATERIAL;
    const LibraryCase cases[] = {
        {"no sections at all", "", 0, 0, 0},
        {"no material count", "[Tools]\nShaftHeight=1\n[Tool01]\nType=1\n", 0, 0, 0},
        {"empty material count", "[ToolMaterials]\nToolMaterialCount=\n", 0, 0, 0},
        // The reference tool then names no known type either.
        {"material count zero", "[ToolMaterials]\nToolMaterialCount=0\n", 1, 0, kNoTypes},
        {"non-numeric count", "[ToolMaterials]\nToolMaterialCount=many\n", 1, 0, kNoTypes},
        {"negative count", "[ToolMaterials]\nToolMaterialCount=-7\n", 1, 0, kNoTypes},
        {"huge count", "[ToolMaterials]\nToolMaterialCount=2000000000\n", 1, TOOL_MATERIAL_MAX, 0},
        {"count above the sections", "[ToolMaterials]\nToolMaterialCount=2\n[Material01]\nName=HSS\n"
                                     "[Tool01]\nType=1\nMatl=HSS\nDiam=0.1\nStation=1\nTeeth=2\n",
         1, 2, 0},
        {"missing material type", "[ToolMaterials]\nToolMaterialCount=1\n[Material01]\nName=HSS\n"
                                  "[Tool03]\nType=2\nMatl=Diamond\nDiam=0.1\n",
         1, 1, TOOLLIB_UNKNOWN_MATERIAL},
    };
    TempDir dir;
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("case.ini");
        WriteBytes(path, c.text);
        CToolLibrary lib;
        ASSERT_EQ(lib.Load(path.c_str()), c.loads);
        if (!c.loads) {
            EXPECT_EQ(lib.GetToolCount(), 0);
            EXPECT_FALSE(lib.IsLoaded());
            continue;
        }
        EXPECT_EQ(lib.GetToolCount(), TOOL_SLOT_COUNT);
        EXPECT_EQ(lib.GetMaterialCount(), c.materials);
        EXPECT_EQ(lib.Validate(), c.validate);
    }
}

TEST(ToolLibrary, BadValuesInAToolSectionGiveTheDefaults)
{
    TempDir dir;
    const std::string path = dir.file("bad.ini");
    WriteBytes(path,
               "[ToolMaterials]\nToolMaterialCount=1\n[Material01]\nName=HSS\nCategory=2\nFactor=lots\n"
               "[Tools]\nShaftHeight=nan\n"
               "[Tool02]\nType=1\nMatl=HSS\nDiam=abc\nHeight=inf\nStation=x\nTeeth=3 teeth\nExtra1=1e999\n"
               "[Tool04]\nType=9\nDiam=0.2\n"
               "[Tool05]\nType=-3\n");
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(path.c_str()), 1);
    EXPECT_EQ(lib.GetMaterial(0)->Category, TOOLMAT_HSS);  // only 0 and 1 are categories
    EXPECT_DOUBLE_EQ(lib.GetMaterial(0)->Factor, 0.0);     // text without a number: 0
    EXPECT_DOUBLE_EQ(lib.GetShaftHeight(), 1.0);
    const CTool* t = lib.GetTool(2);
    EXPECT_EQ(t->Type, TOOL_END_MILL);
    EXPECT_DOUBLE_EQ(t->Diam, 0.0);
    EXPECT_DOUBLE_EQ(t->Height, 0.0);
    EXPECT_EQ(t->Station, 0);
    EXPECT_EQ(t->Teeth, 3);
    EXPECT_DOUBLE_EQ(t->Extra1, 0.0);
    EXPECT_EQ(lib.GetTool(4)->Type, TOOL_UNDEFINED);  // unknown types are empty slots
    EXPECT_EQ(lib.GetTool(5)->Type, TOOL_UNDEFINED);
}

TEST(ToolLibrary, AnEmptyReferenceSlotBecomesTheDefaultEndMill)
{
    TempDir dir;
    const std::string path = dir.file("lib.ini");
    WriteBytes(path, "[ToolMaterials]\nToolMaterialCount=0\n");
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(path.c_str()), 1);
    const CTool* ref = lib.GetTool(0);
    EXPECT_EQ(ref->Type, TOOL_END_MILL);
    EXPECT_DOUBLE_EQ(ref->Diam, 0.25);
    EXPECT_EQ(ref->Matl, "");
    EXPECT_EQ(ref->Station, 0);
    EXPECT_EQ(ref->Teeth, 0);
    EXPECT_EQ(ref->Desc, "None/Reference");
    for (int slot = 1; slot < TOOL_SLOT_COUNT; ++slot)
        EXPECT_EQ(lib.GetTool(slot)->Type, TOOL_UNDEFINED) << slot;
}

TEST(ToolLibrary, ReferenceHeightMakesRoomForNegativeHeights)
{
    TempDir dir;
    const std::string path = dir.file("lib.ini");
    WriteBytes(path, "[ToolMaterials]\nToolMaterialCount=0\n[Tools]\nShaftHeight=1\n"
                     "[Tool01]\nType=1\nHeight=-0.5\n[Tool02]\nType=1\nHeight=1.2\n");
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(path.c_str()), 1);
    EXPECT_DOUBLE_EQ(lib.GetReferenceHeight(), 1.5);
    lib.GetTool(1)->Height = 0.3;
    EXPECT_DOUBLE_EQ(lib.UpdateReferenceHeight(), 1.0);
}

TEST(ToolLibrary, SetStopsAtTheFirstFailedCheck)
{
    CTool t;
    t.Teeth = 7;
    t.Extra1 = 4.0;
    EXPECT_EQ(t.Set(TOOL_BULL_MILL, "HSS", "bull", 0.25, 0.01, 0.5, 0, 2, 0.03, 0.0), 0);
    EXPECT_EQ(t.Type, TOOL_BULL_MILL);
    EXPECT_EQ(t.Matl, "HSS");
    EXPECT_DOUBLE_EQ(t.Height, 0.5);
    EXPECT_EQ(t.Station, 0);
    EXPECT_EQ(t.Teeth, 7);
    EXPECT_DOUBLE_EQ(t.Extra1, 4.0);
    EXPECT_EQ(t.Set(TOOL_END_MILL, "HSS", "tiny", 1e-7, 0.0, 0.0, 1, 2, 0.0, 0.0), 0);
    EXPECT_DOUBLE_EQ(t.DiamOffset, 0.01);  // stopped after the diameter
    EXPECT_EQ(t.Set(TOOL_END_MILL, "HSS", "ok", 0.125, 0.0, 0.0, 2, 2, 0.0, 0.0), 1);
    EXPECT_EQ(t.Teeth, 2);
}

TEST(ToolLibrary, CopiesAreDeepAndKeepTheirToolObjects)
{
    CToolLibrary a;
    ASSERT_EQ(a.Load(Shipped().c_str()), 1);
    CToolLibrary b;
    ASSERT_EQ(b.Load(Shipped().c_str()), 1);
    CTool* kept = b.GetTool(3);
    a.GetTool(3)->Desc = "changed";
    ASSERT_EQ(a.AddMaterial(new ToolMaterial{"Diamond", TOOLMAT_CARBIDE, 2.0}), 1);
    EXPECT_EQ(a.AddMaterial(new ToolMaterial{"diamond", TOOLMAT_HSS, 1.0}), 0);
    b = a;
    EXPECT_EQ(b.GetTool(3), kept);
    EXPECT_EQ(kept->Desc, "changed");
    ASSERT_NE(b.FindMaterial("DIAMOND"), nullptr);
    EXPECT_NE(b.FindMaterial("DIAMOND"), a.FindMaterial("DIAMOND"));
}

TEST(ToolLibrary, AFailedSaveKeepsTheOldFile)
{
    TempDir dir;
    const std::string folder = dir.file("locked");
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/dvmtools.ini";
    WriteBytes(path, ReadBytes(Shipped()));
    CToolLibrary lib;
    ASSERT_EQ(lib.Load(path.c_str()), 1);
    lib.GetTool(1)->Desc = "edited";
    lib.m_modified = 1;
    ::chmod(path.c_str(), 0444);  // read-only, even to a privileged user
    EXPECT_EQ(lib.Save(path.c_str()), 0);
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(ReadBytes(path), ReadBytes(Shipped()));
    EXPECT_EQ(lib.m_modified, 1);  // still unsaved
    EXPECT_EQ(lib.Save(dir.file("missing/dvmtools.ini").c_str()), 0);
}

// A library may have any name its folder allows: the save's own temporary file fits beside it.
TEST(ToolLibrary, ALongFileNameSavesAndLoads)
{
    TempDir dir;
    for (size_t length : {size_t(241), size_t(255)}) {
        const std::string path = dir.file(std::string(length - 4, 't') + ".ini");
        WriteBytes(path, ReadBytes(Shipped()));
        CToolLibrary lib;
        ASSERT_EQ(lib.Load(path.c_str()), 1) << length;
        lib.GetTool(1)->Desc = "edited";
        ASSERT_EQ(lib.Save(path.c_str()), 1) << length;
        lib.GetTool(1)->Desc = "1/8 in 2-flute end mill";
        ASSERT_EQ(lib.Save(path.c_str()), 1) << length;
        EXPECT_EQ(ReadBytes(path), ReadBytes(Shipped())) << length;
    }
}

}  // namespace
