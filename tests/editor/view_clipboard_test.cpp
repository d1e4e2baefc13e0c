// Copy to Clipboard, Paste and Import through the view: the picture's scale and size, the
// private block pasted into another drawing once with one undo record, bad or foreign
// clipboard bytes and files that are not drawings refused with their messages.
#include "kernel/geo_list.h"
#include "model/clip_block_io.h"
#include "dxf/adapter/db_file.h"
#include "model/ent_curve.h"
#include "model/layer.h"
#include "platform/clipboard.h"
#include "platform/cmdui.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <QFile>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

const std::string kDrawing = std::string(ETCH_TEST_DATA_DIR) + "/dxf/adapter_drawing.dxf";

QSize PictureSize()
{
    std::vector<unsigned char> svg;
    AfxGetClipboardStore().Get(ClipboardFormatMime(CF_METAFILEPICT), svg);
    QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(svg.data()), int(svg.size())));
    EXPECT_TRUE(renderer.isValid());
    return renderer.viewBox().size();
}

// The entities as a list the test owns.
GeoList* ListOf(std::initializer_list<CDBItem*> items)
{
    GeoList* list = LstCreate();
    for (CDBItem* item : items)
        LstAppend(list, item);
    return list;
}

void PutOnClipboard(const std::vector<unsigned char>& bytes)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(RegisterClipboardFormat(kClipboardFormatName), bytes);
    CloseClipboard();
}

}  // namespace

TEST(ClipboardPicture, ScaleKeepsThePictureWithinItsRangeAndNeverZero)
{
    const struct {
        double side;
        int scale;
    } rows[] = {{0.25, 20000}, {1, 10000}, {0.5, 20000}, {0.001, 78000}, {3, 3333}, {20000, 1}, {1e6, 1}};
    for (const auto& r : rows)
        EXPECT_EQ(ClipboardPictureScale(r.side), r.scale) << r.side;
}

TEST(ViewClipboard, CopyPutsAPictureOfTheScaledBoxAndChangesNothing)
{
    ViewHarness h;
    auto* a = new CLine(1, 1, 1.25, 1.125);
    h.Doc().AddEntity(a, 0, nullptr);
    h.Doc().SetModified(0);
    GeoList* list = ListOf({a});
    EXPECT_TRUE(h.View().CopyToClipboard(list));
    EXPECT_EQ(PictureSize(), QSize(5000, 2500));
    // A horizontal line has no height: its box grows by 0.1 each side.
    auto* flat = new CLine(2, 2, 3, 2);
    h.Doc().AddEntity(flat, 0, nullptr);
    h.Doc().SetModified(0);
    GeoList* flatList = ListOf({flat});
    EXPECT_TRUE(h.View().CopyToClipboard(flatList));
    EXPECT_EQ(PictureSize(), QSize(9999, 1666));  // 1.2 x 0.2 at 8333
    EXPECT_TRUE(h.UndoList().empty());
    EXPECT_FALSE(h.Doc().IsModified());
    EXPECT_EQ(h.Live().size(), 2u);
    LstDestroy(list);
    LstDestroy(flatList);
}

TEST(ViewClipboard, PasteBringsTheEntitiesIntoAnotherDrawingOnceWithOneRecord)
{
    {
        ViewHarness source;
        CLayer* cuts = new CLayer("Cuts", 12, 1);
        source.Doc().AddLayer(cuts);
        auto* a = new CLine(1, 1, 2, 2);
        auto* b = new CCircle(CPt2(3, 3), 0.5);
        source.Doc().AddEntity(a, 0, cuts);
        source.Doc().AddEntity(b, 0, nullptr);
        GeoList* list = ListOf({a, b});
        ASSERT_TRUE(source.View().CopyToClipboard(list));
        LstDestroy(list);
    }
    ViewHarness h;
    CCmdUI ui(ID_EDIT_PASTE);
    ui.DoUpdate(&h.Frame(), TRUE);
    EXPECT_TRUE(ui.m_bEnabled);
    h.cmd(ID_EDIT_PASTE);
    EXPECT_TRUE(h.MessageTexts().empty());
    EXPECT_EQ(h.Live().size(), 2u);
    EXPECT_NE(h.Doc().FindLayer("Cuts"), nullptr);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>({"Paste"}));
    // The same entities again: nothing new arrives.
    h.cmd(ID_EDIT_PASTE);
    EXPECT_EQ(h.Live().size(), 2u);
    EXPECT_EQ(h.UndoList().size(), 1u);
    h.cmd(ID_EDIT_UNDO);
    EXPECT_TRUE(h.Live().empty());
    EXPECT_EQ(h.Doc().FindLayer("Cuts"), nullptr);
}

TEST(ViewClipboard, BadClipboardBytesAreRefusedAndChangeNothing)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 2, 2), 0, nullptr);
    // A real block cut short, foreign bytes, an empty block, and no block at all.
    auto* line = new CLine(0, 0, 1, 1);
    CDatabase other;
    other.AddEntity(line, 0, nullptr);
    GeoList* list = ListOf({line});
    std::vector<unsigned char> block = DbWriteClipboard(&other, list);
    LstDestroy(list);
    ASSERT_GT(block.size(), 30u);
    const std::vector<std::vector<unsigned char>> bad = {
        std::vector<unsigned char>(block.begin(), block.begin() + long(block.size() / 2)),
        std::vector<unsigned char>{'%', 'P', 'D', 'F', '-', '1', '.', '4', 0, 0xFF, 0x13},
        std::vector<unsigned char>(block.begin(), block.begin() + 10),
    };
    for (const auto& bytes : bad) {
        PutOnClipboard(bytes);
        h.cmd(ID_EDIT_PASTE);
    }
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    h.cmd(ID_EDIT_PASTE);
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>(4, "Error Pasting Data from Clipboard"));
    EXPECT_EQ(h.Live().size(), 1u);
    EXPECT_TRUE(h.UndoList().empty());
}

TEST(ViewImport, ADrawingArrivesWithOneRecordAndOtherFilesAreRefused)
{
    CDatabase expected;
    ASSERT_TRUE(DbReadFile(&expected, kDrawing.c_str()));
    size_t items = 0;
    for (GeoListNode* n = LstHead(expected.GetItems()); n; n = LstTail(n))
        ++items;
    ASSERT_GT(items, 0u);

    ViewHarness h;
    h.Ui().CancelNextFile();
    h.cmd(ID_FILE_IMPORT);
    EXPECT_TRUE(h.Live().empty());
    ASSERT_EQ(h.Ui().FilePrompts().size(), 1u);
    EXPECT_EQ(h.Ui().FilePrompts()[0].title, "Import File");

    h.Ui().ChooseNextFile(kDrawing);
    h.cmd(ID_FILE_IMPORT);
    EXPECT_TRUE(h.MessageTexts().empty());
    EXPECT_EQ(h.Live().size(), items);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>({"Import"}));

    QFile text(QString::fromStdString(h.File("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a drawing\n");
    text.close();
    QFile broken(QString::fromStdString(h.File("broken.dxf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    broken.close();
    for (const char* name : {"notes.txt", "broken.dxf", "missing.dxf"}) {
        h.Ui().ChooseNextFile(h.File(name));
        h.cmd(ID_FILE_IMPORT);
        EXPECT_EQ(h.MessageTexts().back(), "Error Importing File") << name;
        EXPECT_EQ(h.Live().size(), items) << name;
        EXPECT_EQ(h.UndoList().size(), 1u) << name;
    }
}
