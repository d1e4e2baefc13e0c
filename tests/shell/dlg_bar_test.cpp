// The dialog bar: the read-out's texts in the three coordinate modes, the mode button, the
// Type and Layers buttons and the layer combo box in the main window of a started program.
#include "frame_test_support.h"

#include "model/database.h"
#include "model/ent_curve.h"
#include "model/layer.h"
#include "platform/doc.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/view.h"
#include "shell/dlg_bar.h"
#include "tests/platform/harness_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

TEST(CoordinateReadout, TextsOfTheThreeModesWithAndWithoutAReferencePoint)
{
    CFilter none;
    CFilter withReference;
    withReference.SetReferencePoint(CPt2(1, 2));
    struct Case {
        int mode;
        CPt2 point;
        const CFilter* filter;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {0, {3.25, -4}, &withReference, "3.2500,", "-4.0000"},
        {1, {3.25, -4}, &none, "r(3.2500,", "-4.0000)"},  // no reference yet: absolute values
        {1, {3.25, -4}, &withReference, "r(2.2500,", "-6.0000)"},
        {2, {3, 4}, &none, "p(5.0000,", "53.1301)"},
        {2, {1, -1}, &withReference, "p(3.0000,", "270.0000)"},  // straight below the reference
        {2, {0, 2}, &withReference, "p(1.0000,", "180.0000)"},
        {2, {1, 2}, &withReference, "p(0.0000,", "0.0000)"},
        {0, {1e30, -1e30}, &none, "10000000000000000198846", "-1000000000000000019884"},  // cut to 23
    };
    for (const Case& c : cases) {
        std::string left, right;
        FormatCoordinates(c.mode, c.point, *c.filter, &left, &right);
        EXPECT_EQ(left, c.left) << c.mode << " " << c.point.x;
        EXPECT_EQ(right, c.right) << c.mode << " " << c.point.x;
    }
}

TEST_F(FrameTest, ModeButtonTurnsThroughTheModesAndSetsTheApplicationsMode)
{
    Start();
    CDlgBar* bar = Frame().GetDlgBar();
    ASSERT_NE(bar, nullptr);
    CCoordType* mode = bar->GetModeButton();
    EXPECT_EQ(mode->Caption(), "Abs");
    const char* captions[] = {"Rel", "Polar", "Abs"};
    for (int i = 0; i < 3; ++i) {
        mode->click();
        EXPECT_EQ(mode->Caption(), captions[i]);
        EXPECT_EQ(app->m_nCoordMode, (i + 1) % 3);
        EXPECT_EQ(bar->GetCoordMode(), (i + 1) % 3);
    }
    // The Draw > Coordinates commands set the same mode and carry its check mark.
    Command(ID_COORD_POLAR);
    EXPECT_EQ(app->m_nCoordMode, 2);
    EXPECT_EQ(mode->Caption(), "Polar");
    EXPECT_TRUE(Action(ID_COORD_POLAR)->isChecked());
    EXPECT_FALSE(Action(ID_COORD_ABSOLUTE)->isChecked());

    // The read-out follows the rubber band's point through the main frame.
    app->m_filter.SetReferencePoint(CPt2(0, 0));
    Frame().SetCoordinates(CPt2(0, -2));
    EXPECT_TRUE(bar->GetReadout()->NeedsText());
    bar->GetReadout()->repaint();
    EXPECT_EQ(bar->GetReadout()->LeftText(), "p(2.0000,");
    EXPECT_EQ(bar->GetReadout()->RightText(), "270.0000)");
    EXPECT_GT(CountNot(bar->GetReadout()->grab().toImage().convertToFormat(QImage::Format_RGB32), 0xF0F0F0), 20);
}

TEST_F(FrameTest, TypeAndLayersButtonsPostTheirCommandsToTheView)
{
    Start();
    CDlgBar* bar = Frame().GetDlgBar();
    CView* view = Frame().GetActiveView();
    ASSERT_NE(view, nullptr);
    std::vector<UINT> posted;
    for (QAbstractButton* button : {bar->GetTypeButton(), bar->GetLayersButton()}) {
        button->click();
        MSG msg {};
        while (PeekMessage(&msg, view, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posted.push_back(LOWORD(msg.wParam));
    }
    EXPECT_EQ(posted, (std::vector<UINT>{ID_TOOLS_TYPE, ID_EDIT_LAYERS}));
}

TEST_F(FrameTest, ChoosingALayerWithNothingSelectedMakesItCurrent)
{
    Start();
    auto* db = dynamic_cast<CDatabase*>(Frame().GetActiveDocument());
    ASSERT_NE(db, nullptr);
    auto* extra = new CLayer("Engrave", 12, 1);
    db->AddLayer(extra);
    QComboBox* combo = Frame().GetDlgBar()->GetLayerCombo().GetWidget();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2) << "the combo follows the drawing's layers";
    EXPECT_NE(db->GetCurrentLayer(), extra);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(db->GetCurrentLayer(), extra);
    EXPECT_EQ(::SendMessage(Frame().GetDlgBar(), WM_LAYER_NOTIFY, 4, 0), reinterpret_cast<LRESULT>(extra));
}

TEST_F(FrameTest, EnterAndEscLeaveTheBarAlone)
{
    Start();
    CDlgBar* bar = Frame().GetDlgBar();
    QWidget* window = bar->GetWindow();
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        EXPECT_EQ(Frame().GetDlgBar(), bar);
        EXPECT_TRUE(bar->IsWindowVisible()) << key;
    }
}

TEST_F(FrameTest, ChoosingALayerWithASelectionMovesItAndKeepsTheCurrentLayer)
{
    Start();
    auto* db = dynamic_cast<CDatabase*>(Frame().GetActiveDocument());
    ASSERT_NE(db, nullptr);
    CLayer* current = db->GetCurrentLayer();
    auto* extra = new CLayer("Engrave", 12, 1);
    db->AddLayer(extra);
    auto* line = new CLine(0, 0, 1, 1);
    db->AddEntity(line, 0, nullptr);
    line->SetSelected(1);
    QComboBox* combo = Frame().GetDlgBar()->GetLayerCombo().GetWidget();
    const int row = Frame().GetDlgBar()->GetLayerCombo().FindItem(extra);
    ASSERT_GE(row, 0);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    EXPECT_EQ(line->GetLayer(), extra) << "the selected entity moved";
    EXPECT_EQ(db->GetCurrentLayer(), current) << "the current layer stays";
}
