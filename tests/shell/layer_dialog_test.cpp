// The layer dialogs on a real drawing database, filled in through the scripted services as
// the user would, and as real offscreen Qt dialogs.
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "model/db_factories.h"
#include "model/layer.h"
#include "model/layer_ui.h"
#include "model/pt2.h"
#include "platform/qt_text.h"
#include "shell/dlg_layer.h"
#include "shell/dlg_layer_sel.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kDuplicate[] = "Layer 'LAYER1' Already Exists.\nChoose a different name.";
const char kUndoWarning[] = "\nIf you delete this layer, you will not\nbe able to undo actions prior to this.";

// A drawing with layers "0", "Layer1" (current) and "Walls", which holds a point.
class LayerDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        for (const auto& [name, color] : std::vector<std::pair<const char*, int>>{{"0", 7}, {"Layer1", 1}, {"Walls", 12}})
            ASSERT_TRUE(db.AddLayer(new CLayer(name, color, 1)));
        db.SetCurrentLayer(db.FindLayer("Layer1"), 0);
        ASSERT_NE(DbAddPoint(&db, CPt2(1, 2), db.FindLayer("Walls")), nullptr);
        db.SetModified(0);
    }

    // Runs Edit Layers through the scripted services: fill gets the initialised dialog and
    // gives the dialog's result.
    int RunEdit(CDlgLayer& dlg, std::function<void(CDlgLayer&)> fill)
    {
        ui.OnDialog(IDD_EDIT_LAYERS, [fill](CModalDialogHost& host) {
            CDlgLayer& d = static_cast<CDlgLayer&>(host);
            d.OnInitDialog();
            fill(d);
            return d.GetResult();
        });
        dlg.SetDatabase(&db);
        return dlg.DoModal();
    }

    std::vector<std::string> LayerNames() const
    {
        std::vector<std::string> names;
        for (GeoListNode* n = LstHead(db.GetLayers()); n; n = LstTail(n))
            names.push_back(static_cast<CLayer*>(LstData(n))->GetName());
        return names;
    }

    static void Select(CDlgLayer& d, const char* name)
    {
        CListLayers& list = d.GetLayerList();
        for (int i = 0; i < list.GetCount(); ++i) {
            if (std::string(list.GetItem(i)->GetName()) == name) {
                list.SetCurSel(i);
                d.OnSelChangeList();
                return;
            }
        }
        ADD_FAILURE() << "no layer " << name;
    }

    CDatabase db;
    CScriptedUi ui;
};

TEST_F(LayerDialogTest, OpensOnTheCurrentLayerWithItsNameColourAndVisibility)
{
    CDlgLayer dlg;
    EXPECT_EQ(RunEdit(dlg, [](CDlgLayer& d) {
                  EXPECT_EQ(d.GetLayerList().GetCount(), 3);
                  EXPECT_EQ(d.GetLayerList().GetCurSel(), 1);
                  EXPECT_EQ(d.GetNameText(), "Layer1");
                  EXPECT_EQ(d.GetColorList().GetCurSel(), 1);
                  EXPECT_EQ(d.GetColorList().GetCount(), 16);
                  EXPECT_TRUE(d.IsVisibleChecked());
                  d.OnCancel();
              }),
              IDCANCEL);
}

TEST_F(LayerDialogTest, RenamesRefuseAnotherLayersNameInAnyCaseButAllowACaseChange)
{
    CDlgLayer dlg;
    EXPECT_EQ(RunEdit(dlg, [](CDlgLayer& d) {
                  Select(d, "Walls");
                  d.OnChangeName("LAYER1");
                  EXPECT_FALSE(d.CommitName());
                  EXPECT_STREQ(d.GetLayerList().GetSelectedLayer()->GetName(), "Walls");
                  // Leaving the edit for another control commits, and is refused the same way.
                  d.OnKillFocusName();
                  Select(d, "Layer1");
                  d.OnChangeName("LAYER1");
                  EXPECT_TRUE(d.CommitName());
                  d.OnChangeName("my layer");
                  EXPECT_EQ(d.GetNameText(), "my_layer");
                  d.OnOK();
              }),
              IDOK);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{kDuplicate, kDuplicate}));
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "my_layer", "Walls"}));
    EXPECT_EQ(db.FindLayer("MY_LAYER"), db.GetCurrentLayer());
    EXPECT_TRUE(db.IsModified());
}

TEST_F(LayerDialogTest, OkWithADuplicateNameStaysInTheDialog)
{
    CDlgLayer dlg;
    EXPECT_EQ(RunEdit(dlg, [](CDlgLayer& d) {
                  d.OnChangeName("walls");
                  d.OnOK();
                  EXPECT_EQ(d.GetResult(), IDCANCEL);  // not ended
                  d.OnChangeName("Roof");
                  d.OnOK();
              }),
              IDOK);
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "Roof", "Walls"}));
}

TEST_F(LayerDialogTest, AddedLayersTakeTheSmallestFreeUntitledNumber)
{
    CDlgLayer dlg;
    EXPECT_EQ(RunEdit(dlg, [](CDlgLayer& d) {
                  for (int i = 0; i < 3; ++i)
                      d.OnAdd();
                  EXPECT_EQ(d.GetNameText(), "Untitled3");
                  Select(d, "Untitled2");
                  d.OnChangeName("Pump");
                  d.OnAdd();
                  EXPECT_EQ(d.GetNameText(), "Untitled2");
                  // A colour and visibility for the new layer.
                  d.GetColorList().SetCurSel(4);
                  d.OnSelChangeColor();
                  d.OnVisible();
                  EXPECT_FALSE(d.IsVisibleChecked());
                  d.OnOK();
              }),
              IDOK);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "Layer1", "Walls", "Untitled1", "Pump", "Untitled3", "Untitled2"}));
    CLayer* added = db.FindLayer("Untitled2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetColor(), 4);
    EXPECT_FALSE(added->IsOn());
    // The selected layer became current; being off, the current layer fell back.
    EXPECT_EQ(db.GetCurrentLayer(), db.FindLayer("Layer1"));
}

TEST_F(LayerDialogTest, DeleteIsOfferedOnlyForUnusedLayersWhileAnotherRemains)
{
    CDlgLayer dlg;
    RunEdit(dlg, [](CDlgLayer& d) {
        Select(d, "Walls");
        EXPECT_FALSE(d.IsDeleteEnabled());
        d.OnDelete();  // refused without asking
        EXPECT_EQ(d.GetLayerList().GetCount(), 3);
        Select(d, "0");
        EXPECT_TRUE(d.IsDeleteEnabled());
        d.OnAdd();
        EXPECT_TRUE(d.IsDeleteEnabled());
        d.OnCancel();
    });
    EXPECT_TRUE(ui.MessageTexts().empty());

    // The only layer of a drawing cannot go.
    CDatabase single;
    single.AddLayer(new CLayer("Only", 3, 1));
    CDlgLayer one;
    one.SetDatabase(&single);
    one.OnInitDialog();
    EXPECT_FALSE(one.IsDeleteEnabled());
    one.OnDelete();
    EXPECT_EQ(one.GetLayerList().GetCount(), 1);
    one.OnOK();
    EXPECT_EQ(single.GetItemCount(), 0);
    EXPECT_STREQ(single.GetCurrentLayer()->GetName(), "Only");
}

TEST_F(LayerDialogTest, TheUndoWarningComesWithTheFirstDrawingLayerDeletionOnly)
{
    ui.AnswerNextMessageBox(IDCANCEL);
    ui.AnswerNextMessageBox(IDOK);
    ui.AnswerNextMessageBox(IDOK);
    ui.AnswerNextMessageBox(IDOK);
    CDlgLayer dlg;
    EXPECT_EQ(RunEdit(dlg, [](CDlgLayer& d) {
                  d.OnAdd();
                  d.OnDelete();  // a new layer: no warning, and cancelled
                  EXPECT_EQ(d.GetLayerList().GetCount(), 4);
                  d.OnDelete();  // now deleted
                  EXPECT_EQ(d.GetExistingLayerDeleted(), 0);
                  EXPECT_EQ(d.GetLayerList().GetCurSel(), 2);  // it was the last: the new last
                  Select(d, "0");
                  d.OnDelete();
                  EXPECT_EQ(d.GetExistingLayerDeleted(), 1);
                  EXPECT_STREQ(d.GetLayerList().GetSelectedLayer()->GetName(), "Layer1");
                  d.OnDelete();
                  d.OnOK();
              }),
              IDOK);
    const std::vector<std::string> texts = ui.MessageTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Delete Layer 'Untitled1'?");
    EXPECT_EQ(texts[1], "Delete Layer 'Untitled1'?");
    EXPECT_EQ(texts[2], std::string("Delete Layer '0'?") + kUndoWarning);
    EXPECT_EQ(texts[3], "Delete Layer 'Layer1'?");
    EXPECT_EQ(ui.MessageBoxes()[2].request.type, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Walls"}));
    EXPECT_EQ(db.GetCurrentLayer(), db.FindLayer("Walls"));
    EXPECT_EQ(dlg.GetExistingLayerDeleted(), 1);
}

TEST_F(LayerDialogTest, ADeletedLayersNameGoesToANewLayerAndItsDeletedEntitiesToTheCurrentLayer)
{
    // A deleted entity kept for undo on layer "0".
    CDBEntity* kept = DbAddPoint(&db, CPt2(3, 4), db.FindLayer("0"));
    kept->Delete(nullptr);
    ui.AnswerNextMessageBox(IDOK);
    CDlgLayer dlg;
    EXPECT_EQ(RunEdit(dlg, [](CDlgLayer& d) {
                  Select(d, "0");
                  d.OnDelete();
                  Select(d, "Walls");
                  d.OnDelete();  // holds a point: stays
                  d.OnAdd();
                  d.OnChangeName("0");
                  d.OnOK();
              }),
              IDOK);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Layer1", "Walls", "0"}));
    CLayer* newZero = db.FindLayer("0");
    EXPECT_EQ(db.GetCurrentLayer(), newZero);
    EXPECT_EQ(kept->GetLayer(), newZero);
    EXPECT_TRUE(dlg.GetExistingLayerDeleted());
}

TEST_F(LayerDialogTest, CancelAfterEditsLeavesTheDrawingAsItWas)
{
    CDlgLayer dlg;
    EXPECT_EQ(RunEdit(dlg, [](CDlgLayer& d) {
                  d.OnChangeName("Walls");  // a duplicate left in the edit
                  d.OnAdd();                // refused
                  Select(d, "0");
                  d.OnDelete();
                  d.OnShowAll();
                  d.OnCancel();
                  d.OnKillFocusName();  // the edit loses the focus as the window goes
              }),
              IDCANCEL);
    EXPECT_EQ(ui.MessageTexts().size(), 2u);  // the refused Add and the delete question
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "Layer1", "Walls"}));
    EXPECT_FALSE(db.IsModified());
}

TEST_F(LayerDialogTest, EmptyAndVeryLongNamesAreTakenAsTyped)
{
    const std::string longName(300, 'L');
    CDlgLayer dlg;
    RunEdit(dlg, [&](CDlgLayer& d) {
        d.OnChangeName("");
        d.OnAdd();
        d.OnChangeName(longName);
        d.OnOK();
    });
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "", "Walls", longName}));
    EXPECT_EQ(db.GetCurrentLayer(), db.FindLayer(longName.c_str()));
}

TEST_F(LayerDialogTest, VisibilityDoubleClickAndShowAllReachTheDrawingOnOk)
{
    CDlgLayer dlg;
    RunEdit(dlg, [](CDlgLayer& d) {
        Select(d, "0");
        d.OnDblClkList();
        EXPECT_FALSE(d.IsVisibleChecked());
        Select(d, "Walls");
        d.OnVisible();
        d.OnOK();
    });
    EXPECT_FALSE(db.FindLayer("0")->IsOn());
    EXPECT_FALSE(db.FindLayer("Walls")->IsOn());
    CDlgLayer again;
    RunEdit(again, [](CDlgLayer& d) {
        d.OnShowAll();
        EXPECT_TRUE(d.IsVisibleChecked());
        d.OnOK();
    });
    EXPECT_TRUE(db.FindLayer("0")->IsOn());
    EXPECT_TRUE(db.FindLayer("Walls")->IsOn());
}

void Key(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

TEST_F(LayerDialogTest, TheRealDialogEditsTheDrawing)
{
    RealDialogUi real;
    CDlgLayer dlg;
    dlg.SetDatabase(&db);
    QString shownName;
    RunWhenModalShown([&](QDialog& w) {
        QListWidget* list = Control<QListWidget>(w, IDC_LAYER_LIST);
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_TRUE(Control<QPushButton>(w, IDC_LAYER_DELETE)->isEnabled());  // Layer1 holds nothing
        QLineEdit* name = Control<QLineEdit>(w, IDC_LAYER_NAME);
        shownName = name->text();
        name->setFocus();
        name->selectAll();
        for (QChar c : QString("my layer"))
            Key(name, 0, QString(c));
        EXPECT_EQ(name->text(), "my_layer");
        // The colour list by keyboard: red.
        QComboBox* color = Control<QComboBox>(w, IDC_LAYER_COLOR);
        color->setFocus();  // the name is committed here
        for (int i = 1; i < 12; ++i)
            Key(color, Qt::Key_Down);
        Control<QCheckBox>(w, IDC_LAYER_VISIBLE)->click();
        Control<QPushButton>(w, IDC_LAYER_ADD)->click();
        EXPECT_EQ(list->count(), 4);
        EXPECT_EQ(name->text(), "Untitled1");
        EXPECT_TRUE(Control<QPushButton>(w, IDC_LAYER_DELETE)->isEnabled());
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownName, "Layer1");
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "my_layer", "Walls", "Untitled1"}));
    CLayer* renamed = db.FindLayer("my_layer");
    EXPECT_EQ(renamed->GetColor(), 12);
    EXPECT_FALSE(renamed->IsOn());
    EXPECT_EQ(db.GetCurrentLayer(), db.FindLayer("Untitled1"));
    EXPECT_TRUE(real.MessageTexts().empty());
}

TEST_F(LayerDialogTest, TheRealDialogRefusesADuplicateWhenTheFocusLeavesAndCancelsQuietly)
{
    RealDialogUi real;
    CDlgLayer dlg;
    dlg.SetDatabase(&db);
    bool backInName = false;
    RunWhenModalShown([&](QDialog& w) {
        PumpQtUntil([&] { return w.isActiveWindow(); }, 2000);  // focus moves only in the active window
        QLineEdit* name = Control<QLineEdit>(w, IDC_LAYER_NAME);
        name->setFocus();
        name->setText("walls");
        emit name->textEdited("walls");
        Control<QListWidget>(w, IDC_LAYER_LIST)->setFocus();
        PumpQtUntil([&] { return name->hasFocus(); }, 30000);
        backInName = name->hasFocus() && name->selectedText() == "walls";
        // Cancel with the duplicate still typed: no second message.
        QPushButton* cancel = Control<QPushButton>(w, IDCANCEL);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), cancel->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cancel, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), cancel->mapToGlobal(QPointF(3, 3)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cancel, &release);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(real.MessageTexts(), (std::vector<std::string>{"Layer 'walls' Already Exists.\nChoose a different name."}));
    EXPECT_TRUE(backInName);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "Layer1", "Walls"}));
}

TEST_F(LayerDialogTest, SelectLayerGivesTheChosenSourceLayer)
{
    // Scripted: OK on the second entry.
    ui.OnDialog(IDD_SELECT_LAYER, [](CModalDialogHost& host) {
        CDlgLayerSel& d = static_cast<CDlgLayerSel&>(host);
        d.OnInitDialog();
        EXPECT_EQ(d.GetLayerList().GetCurSel(), 0);
        d.GetLayerList().SetCurSel(2);
        d.OnOK();
        return d.GetResult();
    });
    CDlgLayerSel sel;
    sel.SetLayers(db.GetLayers());
    sel.SetSelected(db.FindLayer("0"));
    EXPECT_EQ(sel.DoModal(), IDOK);
    EXPECT_EQ(sel.GetSelected(), db.FindLayer("Walls"));

    // Real: a double click on "Layer1" chooses it.
    RealDialogUi real;
    CDlgLayerSel chooser;
    chooser.SetLayers(db.GetLayers());
    chooser.SetSelected(db.FindLayer("Walls"));
    int shownRow = -1;
    RunWhenModalShown([&](QDialog& w) {
        QListWidget* list = Control<QListWidget>(w, IDC_LAYER_LIST);
        shownRow = list->currentRow();
        list->setCurrentRow(1);
        emit list->itemDoubleClicked(list->item(1));
    });
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(shownRow, 2);
    EXPECT_EQ(chooser.GetSelected(), db.FindLayer("Layer1"));
}

}  // namespace
