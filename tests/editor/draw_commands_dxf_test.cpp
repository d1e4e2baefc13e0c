// A drawing made with every draw command through the command harness, saved as DXF and
// read back by ezdxf (after its audit): the kinds of entity each command made and their
// geometry, arcs' direction included, and the text's string and height.
#include "dxf/adapter/db_file.h"
#include "editor/dlg_text.h"
#include "editor/draw_line.h"
#include "platform/resource_ids.h"
#include "tests/editor/dxf_listing_support.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

TEST(DrawCommandsDxf, EveryCommandsEntityReadsBackWithItsGeometry)
{
    ViewHarness h;
    h.View().SetTask(CreateDrawLineTask());
    h.click(0.5, 0.5);
    h.click(2.5, 0.5);
    h.tap(VK_ESCAPE);
    h.cmd(ID_DRAW_ARC3P);  // clockwise over the top
    h.click(1, 2);
    h.click(2, 3);
    h.click(3, 2);
    h.tap(VK_ESCAPE);
    h.cmd(ID_DRAW_ARC_RADIUS);  // through the clicked point: the lower half, counter-clockwise
    h.click(4, 3);
    h.click(6, 3);
    h.click(5, 2);
    h.tap(VK_ESCAPE);
    h.cmd(ID_DRAW_CIRCLE);
    h.click(6, 1);
    h.click(6.5, 1);
    h.tap(VK_ESCAPE);
    h.cmd(ID_DRAW_RECTANGLE);
    h.click(3, 1.5);
    h.click(1, 1);
    h.tap(VK_ESCAPE);
    h.cmd(ID_DRAW_POINT);
    h.click(7, 5);
    h.tap(VK_ESCAPE);
    h.Ui().OnDialog(IDD_ENTER_TEXT, [](CModalDialogHost& d) {
        static_cast<CTextDlg&>(d).m_strText = "ABC";
        return IDOK;
    });
    h.cmd(ID_DRAW_TEXT);
    h.click(1, 4);
    h.click(1, 4.5);

    const std::string path = h.File("every_command.dxf");
    ASSERT_EQ(DbSaveFile(&h.Doc(), path.c_str()), 1);
    EXPECT_EQ(EzdxfListing(path),
              "LINE 0.5000 0.5000 2.5000 0.5000\n"
              "ARC 2.0000 2.0000 r1.0000 0.0 180.0\n"
              "ARC 5.0000 3.0000 r1.0000 180.0 0.0\n"
              "CIRCLE 6.0000 1.0000 r0.5000\n"
              "PLINE closed=1 1.0000,1.0000 3.0000,1.0000 3.0000,1.5000 1.0000,1.5000\n"
              "POINT 7.0000 5.0000\n"
              "TEXT ABC h0.5000 1.0000 4.0000\n");
}
