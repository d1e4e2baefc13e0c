// What opening a drawing tells the user about what did not come over: entities of kinds the
// reader does not know, counted as the drawing would have held them, and texts of UTF-8 files
// whose characters have no Windows-1252 form.
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_text.h"
#include "model/layer.h"
#include "platform/ui_services.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

std::string Header(const char* release)
{
    return std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + release + "\n  0\nENDSEC\n";
}

std::string Drawing(const std::string& head, const std::string& blocks, const std::string& entities)
{
    return head + "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities +
           "  0\nENDSEC\n  0\nEOF\n";
}

std::string Times(int n, const std::string& s)
{
    std::string out;
    while (n-- > 0)
        out += s;
    return out;
}

const std::string kEllipse = "  0\nELLIPSE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n2.0\n 21\n0.0\n 40\n0.5\n";
const std::string kSpline = "  0\nSPLINE\n  8\n0\n 70\n8\n 71\n3\n";
const std::string kLine = "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n";

TEST(DxfAdapterNotes, UnreadKindsAreToldOnceWithTheirCounts)
{
    // A block holding one ELLIPSE, inserted as a 2 x 2 array: four ellipses are missing.
    std::string block = "  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0.0\n 20\n0.0\n" + kEllipse + kLine + "  0\nENDBLK\n";
    std::string array = "  0\nINSERT\n  8\n0\n  2\nB\n 70\n2\n 71\n2\n 44\n5.0\n 45\n5.0\n";
    struct Case {
        const char* what;
        std::string file;
        const char* message;  // null: none
    } cases[] = {
        {"kinds of later releases", Drawing("", "", Times(5, kEllipse) + Times(3, kSpline) + kLine),
         "8 entities were not read: 5 ELLIPSE, 3 SPLINE"},
        {"an unread kind in an array's block", Drawing("", block, array + kSpline),
         "5 entities were not read: 4 ELLIPSE, 1 SPLINE"},
        {"everything read", Drawing("", "  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n" + kLine + "  0\nENDBLK\n", array + kLine),
         nullptr},
    };
    for (const Case& c : cases) {
        CScriptedUi ui;
        CDatabase db;
        EXPECT_TRUE(DxfReadDrawing(&db, DxfTestWrite("unread.dxf", c.file).c_str())) << c.what;
        ASSERT_EQ(ui.MessageTexts().size(), c.message ? 1u : 0u) << c.what;
        if (c.message) {
            EXPECT_EQ(ui.MessageTexts()[0], c.message) << c.what;
        }
    }
}

TEST(DxfAdapterNotes, KindsBeyondTheListedOnesAreCountedTogether)
{
    std::string entities;
    for (int k = 0; k < 10; k++)
        entities += "  0\nKIND" + std::to_string(k) + "\n  8\n0\n";
    CScriptedUi ui;
    CDatabase db;
    EXPECT_TRUE(DxfReadDrawing(&db, DxfTestWrite("kinds.dxf", Drawing("", "", entities)).c_str()));
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "10 entities were not read: 1 KIND0, 1 KIND1, 1 KIND2, 1 KIND3, 1 KIND4, 1 KIND5, "
                                    "1 KIND6, 1 KIND7, 2 of other kinds");
}

std::string TextOf(const CDatabase& db, int n)
{
    for (GeoListNode* node = LstHead(db.GetItems()); node; node = LstTail(node)) {
        const CDBItem* item = static_cast<const CDBItem*>(LstData(node));
        if (item->GetType() == DB_ITEM_TEXT && n-- == 0)
            return static_cast<const CText*>(item)->GetText();
    }
    return "(none)";
}

// Release 2007 and later store texts in UTF-8; older ones in the code page, kept as bytes.
TEST(DxfAdapterNotes, Utf8TextsBecomeWindows1252AndLostCharactersAreCounted)
{
    std::string texts = "  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n1.0\n  1\nangle 45\xC2\xB0\n"
                        "  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n2.0\n 40\n1.0\n  1\n\xE2\x82\xAC 5 \xE2\x86\x92 \xF0\x9F\x98\x80\n"
                        "  0\nTEXT\n  8\n\xC3\x9C""ber\n 10\n0.0\n 20\n4.0\n 40\n1.0\n  1\n\xE4\xB8\xAD\n";
    {
        CScriptedUi ui;
        CDatabase db;
        ASSERT_TRUE(DxfReadDrawing(&db, DxfTestWrite("utf8.dxf", Drawing(Header("AC1021"), "", texts)).c_str()));
        EXPECT_EQ(TextOf(db, 0), "angle 45\xB0");
        EXPECT_EQ(TextOf(db, 1), "\x80 5 ? ?");  // the euro sign has a Windows-1252 form, the arrow and the face none
        EXPECT_EQ(TextOf(db, 2), "?");
        EXPECT_NE(db.FindLayer("\xDC""ber"), nullptr);
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_EQ(ui.MessageTexts()[0],
                  "2 texts held characters that have no Windows-1252 form; each of them became \"?\".");
    }
    {
        CScriptedUi ui;
        CDatabase db;
        ASSERT_TRUE(DxfReadDrawing(&db, DxfTestWrite("ansi.dxf", Drawing(Header("AC1018"), "", texts)).c_str()));
        EXPECT_EQ(TextOf(db, 0), "angle 45\xC2\xB0");
        EXPECT_TRUE(ui.MessageTexts().empty());
    }
}

// The same through a file that ezdxf writes in release 2018, ASCII and binary.
TEST(DxfAdapterNotes, Utf8TextsOfALaterReleaseFileWrittenByEzdxf)
{
    std::string folder = DxfTestPath("");
    std::string out;
    ASSERT_EQ(DxfRunPython("import sys, ezdxf\n"
                           "doc = ezdxf.new('R2018')\n"
                           "doc.layers.add('\u00dcber')\n"
                           "msp = doc.modelspace()\n"
                           "msp.add_text('angle 45\u00b0', dxfattribs={'layer': '\u00dcber'})\n"
                           "msp.add_text('a \u2192 b', dxfattribs={'insert': (0, 2)})\n"
                           "for fmt in ('asc', 'bin'):\n"
                           "    doc.saveas(sys.argv[1] + '/later-' + fmt + '.dxf', fmt=fmt)\n",
                           folder, &out),
              0)
        << out;
    for (const char* fmt : {"asc", "bin"}) {
        CScriptedUi ui;
        CDatabase db;
        ASSERT_TRUE(DxfReadDrawing(&db, (folder + "/later-" + fmt + ".dxf").c_str())) << fmt;
        EXPECT_EQ(TextOf(db, 0), "angle 45\xB0") << fmt;
        EXPECT_EQ(TextOf(db, 1), "a ? b") << fmt;
        EXPECT_NE(db.FindLayer("\xDC""ber"), nullptr) << fmt;
        ASSERT_EQ(ui.MessageTexts().size(), 1u) << fmt;
        EXPECT_EQ(ui.MessageTexts()[0].substr(0, 2), "1 ") << fmt;
    }
}

}  // namespace
