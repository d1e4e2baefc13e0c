// Reading drawings: what each entity becomes, and the files that are refused.
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_group.h"
#include "model/ent_text.h"
#include "model/layer.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

const std::string kLayerTable = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
                                "  0\nLAYER\n  2\nKNOWN\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n";

std::string Blocks(const std::string& body) { return "  0\nSECTION\n  2\nBLOCKS\n" + body + "  0\nENDSEC\n"; }
std::string Entities(const std::string& body) { return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n"; }

struct Read {
    int result;
    std::string listing;
    int layers;
};

Read ReadText(const std::string& text, CDatabase* into = nullptr)
{
    CDatabase local;
    CDatabase& db = into ? *into : local;
    static int n = 0;
    int result = DxfReadDrawing(&db, DxfTestWrite("read" + std::to_string(n++) + ".dxf", text).c_str());
    return Read{result, AdapterListing(db), db.GetLayers()->count};
}

struct ReadCase {
    const char* what;
    std::string entities;
    int result;
    std::string listing;
};

const std::string kPart = Blocks("  0\nBLOCK\n  8\n0\n  2\nPART\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                                 "  0\nLINE\n  8\nKNOWN\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n0.0\n"
                                 "  0\nPOINT\n  8\nNEWONE\n 10\n2.0\n 20\n2.0\n  0\nENDBLK\n");

const ReadCase kCases[] = {
    {"3DLINE", "  0\n3DLINE\n  8\nKNOWN\n 10\n1.0\n 20\n2.0\n 30\n3.0\n 11\n4.0\n 21\n5.0\n 31\n6.0\n", 1,
     "KNOWN: LINE (1.00000,2.00000) (4.00000,5.00000)\n"},
    {"entity colour is not kept", "  0\nCIRCLE\n  8\nKNOWN\n 62\n1\n 10\n0.0\n 20\n0.0\n 40\n2.0\n", 1,
     "KNOWN: CIRCLE (0.00000,0.00000) 2.00000\n"},
    {"mirrored text in a style",
     "  0\nTEXT\n  8\nKNOWN\n 10\n1.0\n 20\n2.0\n 40\n0.5\n 50\n90.0\n  1\nHi^Jthere\n  7\nArial^I[7]\n 71\n2\n", 1,
     "KNOWN: TEXT (1.00000,2.00000) h 0.50000 a 1.57080 m 1 [Hi\nthere] font [Arial\t[7]]\n"},
    {"an empty text draws nothing", "  0\nTEXT\n  8\nKNOWN\n 10\n1.0\n 20\n2.0\n 40\n0.5\n  1\n\n", 1, ""},
    {"shape and dimension", "  0\nSHAPE\n  8\nSHAPES\n 10\n1.0\n 20\n1.0\n 40\n1.0\n  2\nS\n"
                            "  0\nDIMENSION\n  8\nDIMS\n  2\n*D0\n 10\n0.0\n 20\n0.0\n", 1, ""},
    {"insert with attributes",
     "  0\nINSERT\n  8\nKNOWN\n 66\n1\n  2\nPART\n 10\n5.0\n 20\n0.0\n"
     "  0\nATTRIB\n  8\nKNOWN\n 10\n5.0\n 20\n1.0\n 40\n0.2\n  1\nVALUE\n  2\nTAG\n 71\n2\n"
     "  0\nATTRIB\n  8\nKNOWN\n 10\n5.0\n 20\n1.0\n 40\n0.2\n  1\n\n  2\nEMPTY\n  0\nSEQEND\n",
     1,
     "KNOWN: GROUP\n  KNOWN: LINE (5.00000,0.00000) (6.00000,0.00000)\n  NEWONE: POINT (7.00000,2.00000)\n"
     "KNOWN: TEXT (5.00000,1.00000) h 0.20000 a 0.00000 m 0 [VALUE] font [STANDARD\t[0]]\n"},
    {"insert of a missing block", "  0\nPOINT\n  8\nKNOWN\n 10\n1.0\n 20\n1.0\n  0\nINSERT\n  8\nKNOWN\n  2\nNONE\n",
     0, "KNOWN: POINT (1.00000,1.00000)\n"},
    {"a face is closed, a triangular one too",
     "  0\n3DFACE\n  8\nKNOWN\n 10\n0.0\n 20\n0.0\n 11\n10.0\n 21\n0.0\n 12\n10.0\n 22\n10.0\n 13\n0.0\n 23\n10.0\n"
     "  0\n3DFACE\n  8\nKNOWN\n 10\n0.0\n 20\n0.0\n 11\n4.0\n 21\n0.0\n 12\n0.0\n 22\n3.0\n 13\n0.0\n 23\n3.0\n",
     1,
     "KNOWN: POLYLINE closed 1\n  KNOWN: LINE (0.00000,0.00000) (10.00000,0.00000)\n"
     "  KNOWN: LINE (10.00000,0.00000) (10.00000,10.00000)\n  KNOWN: LINE (10.00000,10.00000) (0.00000,10.00000)\n"
     "  KNOWN: LINE (0.00000,10.00000) (0.00000,0.00000)\n"
     "KNOWN: POLYLINE closed 1\n  KNOWN: LINE (0.00000,0.00000) (4.00000,0.00000)\n"
     "  KNOWN: LINE (4.00000,0.00000) (0.00000,3.00000)\n  KNOWN: LINE (0.00000,3.00000) (0.00000,0.00000)\n"},
    {"a curve that cannot be made", "  0\nCIRCLE\n  8\nKNOWN\n 10\n0.0\n 20\n0.0\n 40\n-2.0\n", 0, ""},
    {"cut off inside a polyline", "  0\nPOLYLINE\n  8\nKNOWN\n 66\n1\n  0\nVERTEX\n  8\nKNOWN\n 10\n0.0\n 20\n0.0\n", 0,
     ""},
};

TEST(DxfAdapterRead, EntitiesAndRefusals)
{
    for (const ReadCase& c : kCases) {
        bool cut = std::string(c.what).find("cut off") == 0;
        std::string text = kLayerTable + kPart + (cut ? "  0\nSECTION\n  2\nENTITIES\n" + c.entities : Entities(c.entities) + "  0\nEOF\n");
        Read r = ReadText(text);
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.listing, c.listing) << c.what;
    }
}

// Entities on layers the table lacks create them; a SHAPE or DIMENSION creates nothing else.
TEST(DxfAdapterRead, LayersOfEntities)
{
    CDatabase db;
    Read r = ReadText(kLayerTable + kPart + Entities(kCases[4].entities) + "  0\nEOF\n", &db);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.layers, 3);
    EXPECT_NE(db.FindLayer("SHAPES"), nullptr);
    EXPECT_EQ(db.FindLayer("DIMS")->GetColor(), 11);  // 'D' is 68: 68 mod 16 = 4, palette 11
}

// The entities' own colours do not cross: everything read is coloured by layer.
TEST(DxfAdapterRead, EntitiesColouredByLayer)
{
    CDatabase db;
    ASSERT_EQ(ReadText(kLayerTable + Entities(kCases[1].entities) + "  0\nEOF\n", &db).result, 1);
    const CDBEntity* e = DbAsEntity(static_cast<CDBItem*>(LstFirstData(db.GetItems())));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetStoredColor(), DB_COLOR_BYLAYER);
    EXPECT_EQ(e->GetColor(), 10);
}

TEST(DxfAdapterRead, FilesRefusedWhole)
{
    // No ENTITIES section: the layers are read all the same.
    Read r = ReadText(kLayerTable + "  0\nEOF\n");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.layers, 1);
    // No file, an empty file, garbage.
    CDatabase db;
    EXPECT_EQ(DxfReadDrawing(&db, DxfTestPath("no such file.dxf").c_str()), 0);
    EXPECT_EQ(ReadText("").result, 0);
    EXPECT_EQ(ReadText("garbage\nmore garbage\n").result, 0);
    EXPECT_EQ(DxfReadDrawing(nullptr, DxfTestPath("read0.dxf").c_str()), 0);
}

// Without any layer in the file, the drawing gets layer "0" in palette colour 0 before the
// entities, whose layers follow it.
TEST(DxfAdapterRead, FileWithoutLayers)
{
    CDatabase db;
    ASSERT_EQ(ReadText(Entities("  0\nPOINT\n  8\nAXIS\n 10\n1.0\n 20\n1.0\n") + "  0\nEOF\n", &db).result, 1);
    ASSERT_EQ(db.GetLayers()->count, 2);
    EXPECT_STREQ(static_cast<CLayer*>(LstFirstData(db.GetLayers()))->GetName(), "0");
    EXPECT_EQ(db.FindLayer("0")->GetColor(), 0);
    EXPECT_EQ(db.FindLayer("AXIS")->GetColor(), 12);  // 'A' is 65: 65 mod 16 = 1, palette 12
    EXPECT_STREQ(db.GetCurrentLayer()->GetName(), "0");
}

// Blocks that insert themselves, directly or through another, are refused without recursing
// for ever; nothing of the refused insert stays.
TEST(DxfAdapterRead, RecursiveBlocks)
{
    std::string blocks = Blocks("  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                                "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n0.0\n"
                                "  0\nINSERT\n  8\n0\n  2\nB\n 10\n1.0\n 20\n0.0\n  0\nENDBLK\n"
                                "  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                                "  0\nINSERT\n  8\n0\n  2\nA\n 10\n1.0\n 20\n0.0\n  0\nENDBLK\n");
    Read r = ReadText(kLayerTable + blocks + Entities("  0\nINSERT\n  8\n0\n  2\nA\n 10\n0.0\n 20\n0.0\n") + "  0\nEOF\n");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.listing, "");
}

// An INSERT inside a block becomes a group inside the group; members keep their own layers.
TEST(DxfAdapterRead, NestedInsertsNestedGroups)
{
    std::string blocks = kPart.substr(0, kPart.size() - std::string("  0\nENDSEC\n").size()) +
                         "  0\nBLOCK\n  8\n0\n  2\nHOLDER\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                         "  0\nINSERT\n  8\nINNER\n  2\nPART\n 10\n10.0\n 20\n0.0\n"
                         "  0\nCIRCLE\n  8\nKNOWN\n 10\n0.0\n 20\n0.0\n 40\n1.0\n  0\nENDBLK\n  0\nENDSEC\n";
    Read r = ReadText(kLayerTable + blocks + Entities("  0\nINSERT\n  8\nOUTER\n  2\nHOLDER\n 10\n0.0\n 20\n5.0\n") +
                      "  0\nEOF\n");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.listing, "OUTER: GROUP\n"
                         "  INNER: GROUP\n"
                         "    KNOWN: LINE (10.00000,5.00000) (11.00000,5.00000)\n"
                         "    NEWONE: POINT (12.00000,7.00000)\n"
                         "  KNOWN: CIRCLE (0.00000,5.00000) 1.00000\n");
}

}  // namespace
