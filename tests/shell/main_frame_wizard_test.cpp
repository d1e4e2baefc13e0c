// The started program with the Engrave wizard open over the shipped nameplate: the
// commands that would replace the drawing under its toolpaths are off on the real menus
// until it closes, and a file opened another way (as a dropped one is) closes it first.
#include "frame_test_support.h"

#include "cam/ui/engraving_prop_sheet.h"
#include "platform/doc.h"
#include "platform/doc_manager.h"
#include "platform/resource_ids.h"

#include <QAction>
#include <QCoreApplication>

namespace {

const char kSamples[] = ETCH_BINARY_DIR "/share/Darvomen/Orvelle Engraver/Documents/Samples/";

TEST_F(FrameTest, CommandsThatReplaceTheDrawingWaitForTheWizard)
{
    Start();
    ASSERT_NE(AfxGetDocManager()->OpenDocumentFile((std::string(kSamples) + "NAMEPLATE.DXF").c_str()), nullptr);
    QCoreApplication::processEvents();
    const struct {
        UINT id;
        const char* what;
    } rows[] = {{ID_FILE_NEW, "New"},          {ID_FILE_OPEN, "Open"},     {ID_FILE_MRU_FILE1, "the recent file"},
                {ID_MODIFY_DELETE, "Delete"}, {ID_ENGRAVE, "Engrave"}};
    for (const auto& r : rows)
        ASSERT_TRUE(Action(r.id)->isEnabled()) << r.what;
    const std::string recent = Action(ID_FILE_MRU_FILE1)->text().toStdString();

    Command(ID_ENGRAVE);
    CEngravingPropSheet* sheet = CEngravingPropSheet::Current();
    ASSERT_NE(sheet, nullptr) << (ui->MessageTexts().empty() ? "" : ui->MessageTexts().back());
    for (const auto& r : rows)
        EXPECT_FALSE(Action(r.id)->isEnabled()) << r.what << " with the wizard open";
    EXPECT_EQ(Action(ID_FILE_MRU_FILE1)->text().toStdString(), recent) << "the entry keeps its name";
    EXPECT_TRUE(Action(ID_DRAW_LINE)->isEnabled());
    // A command that comes anyway replaces nothing.
    Command(ID_FILE_NEW);
    EXPECT_EQ(CEngravingPropSheet::Current(), sheet);
    EXPECT_NE(Frame().GetActiveDocument()->GetPathName().find("NAMEPLATE.DXF"), std::string::npos);

    sheet->PressCancel();
    for (int i = 0; i < 20 && CEngravingPropSheet::Current(); ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(CEngravingPropSheet::Current(), nullptr);
    for (const auto& r : rows)
        EXPECT_TRUE(Action(r.id)->isEnabled()) << r.what << " after the wizard closed";

    Command(ID_ENGRAVE);
    ASSERT_NE(CEngravingPropSheet::Current(), nullptr);
    ASSERT_NE(AfxGetDocManager()->OpenDocumentFile((std::string(kSamples) + "BRACKET.DXF").c_str()), nullptr);
    EXPECT_EQ(CEngravingPropSheet::Current(), nullptr) << "the drawing's entities went with the wizard closed first";
    EXPECT_FALSE(Frame().m_bWizardOpen);
    EXPECT_TRUE(Action(ID_FILE_NEW)->isEnabled());
}

}  // namespace
