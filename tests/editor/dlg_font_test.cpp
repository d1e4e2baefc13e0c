// The font dialog of the texts as a real offscreen dialog over the fonts fontconfig has:
// the TrueType faces it lists, the choices it writes (the stroke font, a bold face, a
// face that is not there, Cancel), and Font... in the Enter Text dialog making the choice
// the default for the next text.
#include "editor/dlg_font.h"
#include "editor/dlg_text.h"
#include "model/db_item.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "platform/resource_ids.h"
#include "tests/editor/dialog_typing_support.h"
#include "tests/editor/view_harness_support.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace {

template <class W>
W* Control(QDialog& dialog, UINT id)
{
    W* w = dialog.findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// The items of a list.
std::set<std::string> Items(QListWidget* list)
{
    std::set<std::string> out;
    for (int i = 0; list && i < list->count(); ++i)
        out.insert(list->item(i)->text().toStdString());
    return out;
}

bool Select(QListWidget* list, const QString& text)
{
    const auto found = list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.isEmpty())
        return false;
    list->setCurrentItem(found.front());
    return true;
}

// fontconfig's own list of upright, normal-width TrueType families, asked of its tool.
std::set<std::string> FcListFamilies()
{
    std::set<std::string> out;
    FILE* pipe = popen("fc-list ':fontformat=TrueType:outline=true:slant=0:width=100' family", "r");
    if (!pipe)
        return out;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::string family(line);
        family = family.substr(0, family.find_first_of(",\n"));
        if (!family.empty())
            out.insert(family);
    }
    pclose(pipe);
    return out;
}

class FontDialogTest : public ::testing::Test {
protected:
    void SetUp() override { saved = *GetDefaultFont(); }
    void TearDown() override { SetDefaultFont(saved); }
    CFontAttr saved;
};

struct FontChoiceCase {
    const char* name;
    CFontAttr start;
    std::function<void(QDialog&)> choose;
    bool ok;
    std::string expectName;
    unsigned expectAttr;
};

}  // namespace

TEST_F(FontDialogTest, ListsTheTrueTypeFacesFontconfigKnows)
{
    ViewHarness h;
    const std::set<std::string> expected = FcListFamilies();
    ASSERT_FALSE(expected.empty()) << "no TrueType fonts installed";
    CFontAttr font("Liberation Sans", 4);
    CEngFontDialog dialog(&font);
    TypeIntoDialog(h.Ui(), IDD_ENG_FONT, {{"\x1b", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Etchelworks Font");
        EXPECT_EQ(Items(Control<QListWidget>(d, IDC_FONT_FACES)), expected);
        EXPECT_EQ(Items(Control<QListWidget>(d, IDC_FONT_STYLES)), (std::set<std::string>{"Bold", "Regular"}));
        EXPECT_TRUE(Control<QRadioButton>(d, IDC_FONT_TRUETYPE)->isChecked());
        EXPECT_FALSE(Control<QWidget>(d, IDC_FONT_STROKE_NAMES)->isVisible());
    }}});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(FontDialogTest, TheChoiceIsWrittenOnlyOnOK)
{
    ViewHarness h;
    const FontChoiceCase cases[] = {
        {"the stroke font from a TrueType one", CFontAttr("Liberation Sans", 7),
         [](QDialog& d) {
             Control<QRadioButton>(d, IDC_FONT_STROKE)->click();
             EXPECT_TRUE(Control<QWidget>(d, IDC_FONT_STROKE_NAMES)->isVisible());
             EXPECT_FALSE(Control<QWidget>(d, IDC_FONT_FACES)->isVisible());
         },
         true, "Default", 0x104},
        {"a bold face", CFontAttr("Default", 0x104),
         [](QDialog& d) {
             Control<QRadioButton>(d, IDC_FONT_TRUETYPE)->click();
             EXPECT_TRUE(Select(Control<QListWidget>(d, IDC_FONT_FACES), "Liberation Serif"));
             EXPECT_TRUE(Select(Control<QListWidget>(d, IDC_FONT_STYLES), "Bold"));
         },
         true, "Liberation Serif", 7},
        {"the weight kept when the face changes", CFontAttr("Liberation Sans", 7),
         [](QDialog& d) { EXPECT_TRUE(Select(Control<QListWidget>(d, IDC_FONT_FACES), "Liberation Mono")); },
         true, "Liberation Mono", 7},
        {"Cancel changes nothing", CFontAttr("Liberation Sans", 4),
         [](QDialog& d) { Control<QRadioButton>(d, IDC_FONT_STROKE)->click(); }, false, "Liberation Sans", 4},
    };
    for (const FontChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFontAttr font(c.start);
        CEngFontDialog dialog(&font);
        TypeIntoDialog(h.Ui(), IDD_ENG_FONT, {{c.ok ? "\r" : "\x1b", c.choose}});
        EXPECT_EQ(dialog.DoModal(), c.ok ? IDOK : IDCANCEL);
        EXPECT_EQ(std::string(font.GetName()), c.expectName);
        EXPECT_EQ(font.GetAttr(), c.expectAttr);
    }
    EXPECT_TRUE(h.MessageTexts().empty());
}

TEST_F(FontDialogTest, AFaceThatIsNotThereFallsBackToTheFirstWithoutAMessage)
{
    ViewHarness h;
    CFontAttr font("No Such Face Anywhere", 4);
    CEngFontDialog dialog(&font);
    std::string first;
    TypeIntoDialog(h.Ui(), IDD_ENG_FONT, {{"\r", [&](QDialog& d) {
        auto* faces = Control<QListWidget>(d, IDC_FONT_FACES);
        ASSERT_GT(faces->count(), 0);
        EXPECT_EQ(faces->currentRow(), 0);
        first = faces->item(0)->text().toStdString();
    }}});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(font.GetName()), first);
    EXPECT_TRUE(font.IsTrueType());
    EXPECT_TRUE(h.MessageTexts().empty());
}

TEST_F(FontDialogTest, FontInTheTextDialogSetsTheTextsFontAndTheDefault)
{
    ViewHarness h;
    SetDefaultFont(CFontAttr("Liberation Sans", 4));
    auto fonts = TypeIntoDialog(h.Ui(), IDD_ENG_FONT, {{"\r", [](QDialog& d) {
        Control<QRadioButton>(d, IDC_FONT_STROKE)->click();
    }}});
    TypeIntoDialog(h.Ui(), IDD_ENTER_TEXT, {{"S\r", [](QDialog& d) {
        Control<QPushButton>(d, IDC_TEXT_FONT)->click();
    }}, {"N\r", {}}});
    h.cmd(ID_DRAW_TEXT);
    EXPECT_EQ(*fonts, 1);
    h.click(1, 1);
    h.click(1, 2);
    EXPECT_EQ(std::string(GetDefaultFont()->GetName()), "Default");
    EXPECT_EQ(GetDefaultFont()->GetAttr(), 0x104u);
    // The next text starts in that font without the font dialog.
    h.cmd(ID_DRAW_TEXT);
    h.click(3, 1);
    h.click(3, 2);
    const auto texts = h.Live(DB_ITEM_TEXT);
    ASSERT_EQ(texts.size(), 2u);
    for (CDBItem* item : texts) {
        const CFontAttr* font = static_cast<CText*>(item)->GetFont();
        EXPECT_FALSE(font->IsTrueType());
        EXPECT_EQ(std::string(font->GetName()), "Default");
    }
}
