#include "tests/model/draw_test_support.h"

#include "model/database.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "model/layer.h"
#include "model/undo_edit_text.h"

#include <gtest/gtest.h>

namespace {

struct TextFixture {
    TextFixture() { db.AddLayer(new CLayer("0", 7, 1)); }
    PixelView pv;
    CDatabase db;
};

TEST(UndoEditTextRecord, AnEmptiedTextIsDeletedBroughtBackAndDestroyedWhileDone)
{
    for (int undone : {0, 1}) {
        TextFixture f;
        auto* text = new CText(CPt2(3, 4), 2.0, 0, 0, "Keep me", CFontAttr());
        f.db.AddEntity(text, 0, nullptr);
        auto* record = new CUndoEditText(1009, text, &f.db, &f.pv.view, "", nullptr);
        text->Delete(&f.pv.view);  // the command's edit
        EXPECT_EQ(record->Undo(), 1);
        EXPECT_EQ(text->IsDeleted(), 0);
        EXPECT_STREQ(text->GetText(), "Keep me");
        EXPECT_EQ(record->Redo(), 1);
        EXPECT_EQ(text->IsDeleted(), 1);
        if (undone) {
            record->Undo();
            record->SetUndone(1);
        }
        delete record;
        EXPECT_EQ(f.db.GetItemCount(), undone ? 1 : 0);
    }
}

TEST(UndoEditTextRecord, TextsAndChangedFontsAlternate)
{
    TextFixture f;
    CFontAttr oldFont("Default", 0x100);
    CFontAttr newFont("Arial", 0x007);
    auto* text = new CText(CPt2(3, 4), 2.0, 0, 0, "Old", oldFont);
    f.db.AddEntity(text, 0, nullptr);
    CUndoEditText record(1009, text, &f.db, &f.pv.view, "New", &newFont);
    text->SetText("New");  // the command's edit
    text->SetFont(newFont);
    for (int round = 0; round < 2; ++round) {
        record.Undo();
        EXPECT_STREQ(text->GetText(), "Old");
        EXPECT_TRUE(text->GetFont()->IsEqual(oldFont));
        record.Redo();
        EXPECT_STREQ(text->GetText(), "New");
        EXPECT_TRUE(text->GetFont()->IsEqual(newFont));
    }
    // The same font given again keeps none: the entity's font is never touched.
    CUndoEditText sameFont(1009, text, &f.db, &f.pv.view, "Newer", &newFont);
    text->SetText("Newer");
    sameFont.Undo();
    EXPECT_STREQ(text->GetText(), "New");
    EXPECT_TRUE(text->GetFont()->IsEqual(newFont));
}

}  // namespace
