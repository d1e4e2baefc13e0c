// Draw > Text through the command harness: the text asked for first (an empty one told and
// asked again, Cancel ending the command), then its insertion point and a clicked or typed
// height, a height click on the insertion point refused, one text a command with its
// record, and the red preview erasing what it drew.
#include "editor/dlg_text.h"
#include "editor/dlg_value_real.h"
#include "editor/draw_text.h"
#include "model/db_item.h"
#include "model/ent_text.h"
#include "platform/resource_ids.h"
#include "tests/editor/dialog_typing_support.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

struct TextSeen {
    std::string text;
    CPt2 at;
    double height;
};

std::vector<TextSeen> Texts(ViewHarness& h)
{
    std::vector<TextSeen> out;
    for (CDBItem* item : h.Live(DB_ITEM_TEXT))
        if (auto* text = dynamic_cast<CText*>(item)) {
            TextSeen seen {};
            double angle = 0;
            int mirror = 0;
            text->GetProperties(&seen.text, &seen.at, &seen.height, &angle, &mirror);
            out.push_back(seen);
        }
    return out;
}

// Enter Text answered in turn with these texts; "\x1b" cancels.
void AnswerTexts(ViewHarness& h, std::deque<std::string> answers)
{
    auto left = std::make_shared<std::deque<std::string>>(std::move(answers));
    h.Ui().OnDialog(IDD_ENTER_TEXT, [left](CModalDialogHost& d) {
        if (left->empty() || left->front() == "\x1b")
            return IDCANCEL;
        static_cast<CTextDlg&>(d).m_strText = left->front();
        left->pop_front();
        return IDOK;
    });
}

}  // namespace

TEST(TextCommand, TheTextThenItsPointAndHeight)
{
    struct Row {
        const char* what;
        std::deque<std::string> answers;
        std::vector<CPt2> clicks;
        double typedHeight;  // 0: none typed
        std::vector<std::string> messages;
        std::vector<std::string> texts;
        double height;
        CPt2 at;
    };
    const std::string empty = "Can't Add Empty Text!", zero = "Text Height can't be ZERO!";
    const Row rows[] = {
        {"ABC at (1, 1) height 2", {"ABC"}, {{1, 1}, {1, 3}}, 0, {}, {"ABC"}, 2, {1, 1}},
        {"a typed height", {"Etch"}, {{2, 2}}, 0.5, {}, {"Etch"}, 0.5, {2, 2}},
        {"empty, then a text", {"", "X"}, {{1, 1}, {4, 1}}, 0, {empty}, {"X"}, 3, {1, 1}},
        {"empty, then cancelled", {"", "\x1b"}, {}, 0, {empty}, {}, 0, {}},
        {"height on the insertion point", {"Q"}, {{1, 1}, {1, 1}, {2, 2}, {2, 3}}, 0, {zero}, {"Q"}, 1, {2, 2}},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        AnswerTexts(h, r.answers);
        h.cmd(ID_DRAW_TEXT);
        for (const CPt2& p : r.clicks)
            h.click(p.x, p.y);
        if (r.typedHeight > 0) {
            h.Ui().OnDialog(IDD_ENTER_ONE_REAL, [&](CModalDialogHost& d) {
                auto& dlg = static_cast<CDlg1Real&>(d);
                EXPECT_EQ(dlg.GetTitle(), "Enter Text Height");
                EXPECT_EQ(dlg.GetValue(), 1);
                dlg.SetValue(0, r.typedHeight);
                return IDOK;
            });
            h.type("5");
        }
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.what;
        const std::vector<TextSeen> texts = Texts(h);
        ASSERT_EQ(texts.size(), r.texts.size()) << r.what;
        if (!texts.empty()) {
            EXPECT_EQ(texts[0].text, r.texts[0]) << r.what;
            EXPECT_NEAR(texts[0].height, r.height, 1e-9) << r.what;
            EXPECT_NEAR(texts[0].at.x, r.at.x, 1e-9) << r.what;
            EXPECT_NEAR(texts[0].at.y, r.at.y, 1e-9) << r.what;
            EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Text"}) << r.what;
            EXPECT_NE(h.CurrentCommandId(), UINT(ID_DRAW_TEXT)) << r.what << ": one text a command";
        } else {
            EXPECT_TRUE(h.UndoList().empty()) << r.what;
            EXPECT_NE(h.CurrentCommandId(), UINT(ID_DRAW_TEXT)) << r.what << ": cancel ends it";
        }
    }
}

TEST(TextCommand, ThePreviewErasesWhatItDrew)
{
    ViewHarness h;
    AnswerTexts(h, {"Preview 123"});
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_DRAW_TEXT);
        h.click(1, 1);
        for (double y = 1.3; y < 4; y += 0.45)
            h.moveTo(1.2, y);
    }));
}

TEST(TextCommand, TheRealDialogStopsAtTheSixtyFourthCharacter)
{
    HarnessOptions options;
    options.realDialogs = true;
    ViewHarness h(options);
    h.Ui().pendingKeys = std::string(65, 'W') + "\r";
    h.cmd(ID_DRAW_TEXT);
    auto* task = dynamic_cast<CDrawText*>(h.View().GetTaskStack().GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetText(), std::string(64, 'W'));
    // The preview shows the text at the cursor's height.
    const QImage before = h.Image();
    h.click(1, 1);
    h.moveTo(1, 1.5);
    EXPECT_NE(h.Image(), before);
}

// What the real Enter Text dialog takes, typed as a person types it: the limit counts
// Windows-1252 characters, the euro sign is one of them, and a character the code page
// lacks is refused with the message and shown as "?" in the dialog, which stays open.
TEST(TextCommand, TheRealDialogTakesWindows1252Characters)
{
    const std::string replaced = "Characters that have no Windows-1252 form were replaced with \"?\".";
    struct Row {
        const char* what;
        QString keys;
        std::vector<std::string> messages;
        std::string text;  // Windows-1252 bytes
    };
    const Row rows[] = {
        {"65 characters, an accented one first", QString::fromUtf8("\xc3\xa9") + QString(64, 'x') + "\r", {},
         "\xe9" + std::string(63, 'x')},
        {"the euro sign", QString::fromUtf8("\xe2\x82\xac 5\r"), {}, "\x80 5"},
        {"an omega", QString::fromUtf8("a\xce\xa9" "b\r\r"), {replaced}, "a?b"},
        {"an emoji", QString::fromUtf8("\xf0\x9f\x98\x80!\r\r"), {replaced}, "?!"},
    };
    for (const Row& r : rows) {
        ViewHarness h;
        TypeIntoDialog(h.Ui(), IDD_ENTER_TEXT, {{r.keys, nullptr}});
        h.cmd(ID_DRAW_TEXT);
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.what;
        auto* task = dynamic_cast<CDrawText*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(task, nullptr) << r.what;
        EXPECT_EQ(task->GetText(), r.text) << r.what;
    }
}
