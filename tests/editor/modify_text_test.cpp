// Modify > Text through the command harness: a pick beside every text keeps asking; a
// picked text (a group member too) opens Enter Text on its string and font, and OK changes
// it under one "Modify Text" record that Undo and Redo step through; an emptied text is
// deleted, leaving its group within the same change; Cancel changes nothing; the pick box
// erases what it drew. Line breaks and over-long texts given to the real dialog survive it.
#include "editor/cmd_modify_text.h"
#include "editor/dlg_text.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "model/text_render.h"
#include "platform/resource_ids.h"
#include "tests/editor/dialog_typing_support.h"
#include "tests/editor/view_harness_support.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char kPrompt[] = "Select Text entity to modify (Hit ESC to Cancel)";

CText* AddText(ViewHarness& h, const char* string, double x, double y, const CFontAttr& font = CFontAttr())
{
    InitTextRenderer();  // as the main frame does when it is created
    auto* text = new CText(CPt2(x, y), 0.5, 0, 0, string, font);
    h.Doc().AddEntity(text, 0, nullptr);
    return text;
}

// The entities made one group, as Tools > Group makes it.
CGroup* Group(ViewHarness& h, const std::vector<CDBEntity*>& members)
{
    auto* group = new CGroup;
    h.Doc().AddEntity(group, 0, nullptr);
    GeoList* list = LstCreate();
    for (CDBEntity* m : members)
        LstAppend(list, m);
    group->AddMembers(list);
    LstDestroy(list);
    return group;
}

std::vector<CDBItem*> Members(const CGroup* group)
{
    std::vector<CDBItem*> out;
    for (GeoListNode* n = LstHead(group->GetMembers()); n; n = LstTail(n))
        out.push_back(static_cast<CDBItem*>(LstData(n)));
    return out;
}

// What the dialog was opened with, and how it was answered.
struct Seen {
    int opened = 0;
    std::string text;
    CFontAttr font;
};

// Enter Text answers with the string (and the font when given); a null string cancels.
std::shared_ptr<Seen> Answer(ViewHarness& h, const char* string, const CFontAttr* font = nullptr)
{
    auto seen = std::make_shared<Seen>();
    const std::string answer = string ? string : "";
    const bool ok = string != nullptr;
    const std::shared_ptr<CFontAttr> chosen = font ? std::make_shared<CFontAttr>(*font) : nullptr;
    h.Ui().OnDialog(IDD_ENTER_TEXT, [=](CModalDialogHost& d) {
        auto& dialog = static_cast<CTextDlg&>(d);
        ++seen->opened;
        seen->text = dialog.m_strText;
        seen->font = dialog.m_font;
        if (!ok)
            return IDCANCEL;
        dialog.m_strText = answer;
        if (chosen)
            dialog.m_font = *chosen;
        return IDOK;
    });
    return seen;
}

// The text's string as it stands (it may be deleted).
std::string StringOf(const CText* text)
{
    std::string s;
    text->GetTextString(s);
    return s;
}

}  // namespace

TEST(ModifyText, PicksChangesAndItsRecord)
{
    const CFontAttr stroke("Default", 0x104);
    const CFontAttr bold("DejaVu Sans", 7);
    struct Row {
        const char* what;
        CPt2 click;
        const char* answer;     // null: Cancel
        const CFontAttr* font;  // the font chosen in the dialog, if any
        int opened;
        std::string after;      // the text's string after the command
        bool deleted;
        std::vector<std::string> undo;
    };
    const Row rows[] = {
        {"a click beside the text", {5, 5}, "XYZ", nullptr, 0, "ABC", false, {}},
        {"a new string", {1.3, 1.2}, "XYZ", nullptr, 1, "XYZ", false, {"Modify Text"}},
        {"only the font", {1.3, 1.2}, "ABC", &bold, 1, "ABC", false, {"Modify Text"}},
        {"emptied", {1.3, 1.2}, "", nullptr, 1, "ABC", true, {"Modify Text"}},
        {"cancelled", {1.3, 1.2}, nullptr, &bold, 1, "ABC", false, {}},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        CText* text = AddText(h, "ABC", 1, 1, stroke);
        h.Doc().SetModified(0);
        const std::shared_ptr<Seen> seen = Answer(h, r.answer, r.font);
        h.cmd(ID_MODIFY_TEXT);
        EXPECT_EQ(h.LastPrompt(), kPrompt) << r.what;
        h.click(r.click.x, r.click.y);
        EXPECT_EQ(seen->opened, r.opened) << r.what;
        if (r.opened) {
            EXPECT_EQ(seen->text, "ABC") << r.what;
            EXPECT_TRUE(seen->font.IsEqual(stroke)) << r.what;
            EXPECT_NE(h.CurrentCommandId(), UINT(ID_MODIFY_TEXT)) << r.what << ": one text a command";
        } else {
            EXPECT_EQ(h.CurrentCommandId(), UINT(ID_MODIFY_TEXT)) << r.what;
            EXPECT_EQ(h.LastPrompt(), kPrompt) << r.what;
        }
        EXPECT_EQ(StringOf(text), r.after) << r.what;
        EXPECT_EQ(text->IsDeleted() != 0, r.deleted) << r.what;
        EXPECT_TRUE(text->GetFont()->IsEqual(r.answer && r.font ? *r.font : stroke)) << r.what;
        EXPECT_EQ(h.UndoList(), r.undo) << r.what;
        EXPECT_EQ(h.Doc().IsModified() != 0, !r.undo.empty()) << r.what;
        if (r.undo.empty())
            continue;
        // Undo brings back the old string and font; Redo the edit.
        h.cmd(ID_EDIT_UNDO);
        EXPECT_EQ(text->IsDeleted(), 0) << r.what;
        EXPECT_EQ(StringOf(text), "ABC") << r.what;
        EXPECT_TRUE(text->GetFont()->IsEqual(stroke)) << r.what;
        h.cmd(ID_EDIT_REDO);
        EXPECT_EQ(StringOf(text), r.after) << r.what;
        EXPECT_EQ(text->IsDeleted() != 0, r.deleted) << r.what;
    }
}

TEST(ModifyText, TheNewStringIsPaintedWhereTheOldOneWas)
{
    ViewHarness h;
    AddText(h, "WIDE TEXT", 1, 1);
    h.RepaintAll();
    h.leaveView();
    const QImage before = h.Image();
    Answer(h, "I");
    h.cmd(ID_MODIFY_TEXT);
    h.click(1.1, 1.2);
    h.leaveView();
    h.RepaintAll();
    const QImage edited = h.Image();
    EXPECT_NE(edited, before);
    // The screen as a fresh paint of the drawing shows it: nothing of the old string left.
    h.View().Invalidate();
    h.RepaintAll();
    EXPECT_EQ(h.Image(), edited);
    h.cmd(ID_EDIT_UNDO);
    h.RepaintAll();
    EXPECT_EQ(h.Image(), before);
}

TEST(ModifyText, ThePickBoxErasesWhatItDrew)
{
    ViewHarness h;
    AddText(h, "Under the box", 1, 1);
    h.RepaintAll();
    h.leaveView();
    const QImage clean = h.Image();
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MODIFY_TEXT);
        for (double x = 0.6; x < 4; x += 0.35)
            h.moveTo(x, 1.2);
        EXPECT_NE(h.Image(), clean) << "the pick box is shown";
    }));
}

// A grouped text emptied leaves its group in the same change; a group left without members
// goes with it. Undo puts the text back in its place, Redo takes it out again, and the
// records dropped in either state (the harness's end) free each entity once.
TEST(ModifyText, AnEmptiedGroupMemberLeavesItsGroup)
{
    struct Row {
        const char* what;
        bool alone;   // the text is the group's only member
        bool nested;  // the group is itself a member of another group
        int undos;    // 0: the edit stands; 1: undone; 2: undone and redone
    };
    const Row rows[] = {
        {"among others", false, false, 0}, {"among others, undone", false, false, 1},
        {"among others, redone", false, false, 2}, {"alone", true, false, 0},
        {"alone, undone", true, false, 1}, {"alone, redone", true, false, 2},
        {"alone in a nested group", true, true, 0}, {"alone in a nested group, undone", true, true, 1},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        std::vector<CDBEntity*> members;
        if (!r.alone)
            members.push_back(new CLine(CPt2(4, 1), CPt2(6, 1)));
        CText* text = AddText(h, "Member", 1, 1);
        members.insert(members.begin(), text);
        for (CDBEntity* m : members)
            if (m != text)
                h.Doc().AddEntity(m, 0, nullptr);
        CGroup* group = Group(h, members);
        CGroup* outer = nullptr;
        if (r.nested)
            outer = Group(h, {group, AddText(h, "Other", 1, 4)});
        Answer(h, "");
        h.cmd(ID_MODIFY_TEXT);
        h.click(1.2, 1.2);
        ASSERT_EQ(h.UndoList(), std::vector<std::string>{"Modify Text"}) << r.what;
        for (int i = 0; i < r.undos; ++i)
            h.cmd(i % 2 ? ID_EDIT_REDO : ID_EDIT_UNDO);
        const bool undone = r.undos == 1;
        EXPECT_EQ(text->IsDeleted() != 0, !undone) << r.what;
        EXPECT_EQ(group->IsDeleted() != 0, r.alone && !undone) << r.what;
        std::vector<CDBItem*> expected(members.begin(), members.end());
        if (!undone)
            expected.erase(expected.begin());
        EXPECT_EQ(Members(group), expected) << r.what << ": the text back in its place";
        EXPECT_EQ(text->GetGroupId(), undone ? group->GetId() : 0) << r.what;
        if (outer) {
            EXPECT_EQ(outer->GetMemberCount(), 2) << r.what << ": the emptied group stays the outer group's";
        }
        // The group's box is its members' box: without the text it begins where the line does.
        if (!r.alone) {
            ASSERT_NE(group->GetExtentsBox(), nullptr) << r.what;
            EXPECT_NEAR(group->GetExtentsBox()->xmin, undone ? 1 : 4, 1e-9) << r.what;
        }
    }
}

// The real dialog on texts that a line edit could not hold as they are.
TEST(ModifyText, LineBreaksAndLongTextsSurviveTheDialog)
{
    const std::string longText(70, 'L');
    struct Row {
        const char* what;
        std::string before;
        QString shown;  // what the edit shows
        QString keys;   // typed after it
        std::vector<std::string> messages;
        std::string after;
    };
    const QString mark = QString(QChar(kLineBreakMark));
    const Row rows[] = {
        {"two lines, OK", "AB\r\nCD", QString("AB") + mark + "CD", "\r", {}, "AB\r\nCD"},
        {"two lines, edited", "AB\nCD", QString("AB") + mark + "CD", "E\r", {}, "AB\nCDE"},
        {"a line joined", "AB\nCD", QString("AB") + mark + "CD", QString("\b\b\b") + "CD\r", {}, "ABCD"},
        {"seventy characters, OK", longText, QString(70, 'L'), "\r", {}, longText},
        {"seventy characters, edited",
         longText,
         QString(70, 'L'),
         QString("\bM\r") + QString(7, '\b') + "M\r",
         {"Please enter no more than 64 characters."},
         std::string(63, 'L') + "M"},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        CText* text = AddText(h, r.before.c_str(), 1, 1);
        QString shown;
        TypeIntoDialog(h.Ui(), IDD_ENTER_TEXT,
                       {{r.keys, [&](QDialog& window) {
                             if (auto* edit = window.findChild<QLineEdit*>(QString::number(IDC_TEXT_EDIT))) {
                                 shown = edit->text();
                                 edit->end(false);  // the End key: the typing goes after the text
                             }
                         }}});
        h.cmd(ID_MODIFY_TEXT);
        h.click(1.1, 1.1);
        EXPECT_EQ(shown, r.shown) << r.what;
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.what;
        EXPECT_EQ(StringOf(text), r.after) << r.what;
        // Unchanged or not, OK makes one record.
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Modify Text"}) << r.what;
    }
}
