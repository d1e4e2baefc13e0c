// The transform commands of the Modify menu through the command harness: Move, Rotate,
// Scale, Copy and Mirror with and without a pre-selection, RETURN at the first point for
// the centre of the selection, a press on a selected entity, typed angles and factors;
// the exact geometry, one undo record per step undone and redone to the same saved
// drawing; refusals (a zero factor, a mirror line of no length); ESC during the selection
// ends the command; the moving images erase what they drew; the records destroy exactly
// the entities that are out of the drawing when they are dropped.
#include "tests/editor/dxf_listing_support.h"
#include "tests/editor/view_harness_support.h"

#include "dxf/adapter/db_file.h"
#include "editor/dlg_value_real.h"
#include "editor/sel_point_task.h"
#include "kernel/geo_curve.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_text.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace {

using Seg = std::pair<CPt2, CPt2>;

Seg Ends(const CDBItem* item)
{
    const auto* line = dynamic_cast<const CLine*>(item);
    GeoPt2 a{0, 0}, b{0, 0};
    if (line) {
        CrvStartPoint(line->GetCurve(), &a);
        CrvEndPoint(line->GetCurve(), &b);
    }
    return {CPt2(a.x, a.y), CPt2(b.x, b.y)};
}

// By start point, then end point, to 1e-9 (a reflected point may lie an ulp off).
bool Before(const Seg& p, const Seg& q)
{
    const double a[4] = {p.first.x, p.first.y, p.second.x, p.second.y};
    const double b[4] = {q.first.x, q.first.y, q.second.x, q.second.y};
    return std::lexicographical_compare(a, a + 4, b, b + 4,
                                        [](double u, double v) { return std::round(u * 1e9) < std::round(v * 1e9); });
}

// The live lines' ends, in order of their start points, then of their end points.
std::vector<Seg> Lines(const ViewHarness& h)
{
    std::vector<Seg> out;
    for (CDBItem* item : h.Live(DB_ITEM_CURVE))
        out.push_back(Ends(item));
    std::sort(out.begin(), out.end(), Before);
    return out;
}

bool Near(const CPt2& p, double x, double y)
{
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

::testing::AssertionResult IsLine(const Seg& s, double x1, double y1, double x2, double y2)
{
    if (Near(s.first, x1, y1) && Near(s.second, x2, y2))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << s.first.x << ", " << s.first.y << ")-(" << s.second.x << ", "
                                         << s.second.y << ")";
}

struct Step {
    char kind;  // 'c' click, 't' typed text, 'm' cursor move, 'T' Tools > Type
    double x, y;
    const char* text;
};

// Returns the status text the band showed when the last cursor move ended ("" if none).
std::string Play(ViewHarness& h, const std::vector<Step>& steps)
{
    std::string bandStatus;
    for (const Step& s : steps) {
        if (s.kind == 't') {
            h.type(s.text);
        } else if (s.kind == 'T') {
            h.cmd(ID_TOOLS_TYPE);
        } else if (s.kind == 'm') {
            h.statusTexts.clear();
            h.moveTo(s.x, s.y);
            bandStatus = h.statusTexts.empty() ? "" : h.statusTexts.back();
        } else {
            h.click(s.x, s.y);
        }
    }
    return bandStatus;
}

// The drawing as File > Save writes it, its coordinates to 1e-9: turning back by the
// negated angle restores a point to an ulp, which the file may write with other decimals.
std::string Saved(ViewHarness& h)
{
    const std::string path = h.File("drawing.dxf");
    EXPECT_EQ(DbSaveFile(&h.Doc(), path.c_str()), 1);
    std::ifstream in(path, std::ios::binary);
    std::string out, code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        const int group = std::atoi(code.c_str());
        if (group >= 10 && group < 60) {
            char real[64];
            const double v = std::round(std::atof(value.c_str()) * 1e9) / 1e9;
            std::snprintf(real, sizeof real, "%.9f", v == 0 ? 0.0 : v);
            value = real;
        }
        out += code + "\n" + value + "\n";
    }
    return out;
}

TEST(MoveCommand, TheEntitiesMoveByTheVectorBetweenTheTwoPoints)
{
    const char* ref = "Select reference point for Move (Hit ESC to Cancel)";
    const char* sel = "Select entities to Move (Hit RETURN to Accept or ESC to Cancel)";
    const struct {
        const char* name;
        bool preSelect;  // the line at (1, 1)-(3, 1) clicked before the command
        std::vector<Step> steps;
        const char* firstPrompt;
    } cases[] = {
        {"a pre-selection", true, {{'c', 1, 1, nullptr}, {'c', 3, 2, nullptr}}, ref},
        {"a selection first",
         false,
         {{'c', 2, 1, nullptr}, {'t', 0, 0, "\r"}, {'c', 1, 1, nullptr}, {'c', 3, 2, nullptr}},
         sel},
        {"RETURN for the centre of the selection", true, {{'t', 0, 0, "\r"}, {'c', 4, 2, nullptr}}, ref},
        {"a press on the selected line", true, {{'c', 2.5, 1, nullptr}, {'c', 4.5, 2, nullptr}}, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        h.Doc().AddEntity(new CLine(5, 4, 7, 5), 0, nullptr);  // stays
        if (k.preSelect)
            h.click(2, 1);
        if (k.firstPrompt) {
            h.cmd(ID_MODIFY_MOVE);
            EXPECT_EQ(h.LastPrompt(), k.firstPrompt);
        }
        Play(h, k.steps);
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        auto lines = Lines(h);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(IsLine(lines[0], 3, 2, 5, 2));
        EXPECT_TRUE(IsLine(lines[1], 5, 4, 7, 5));
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Move"});
        h.cmd(ID_EDIT_UNDO);
        lines = Lines(h);
        EXPECT_TRUE(IsLine(lines[0], 1, 1, 3, 1));
        EXPECT_TRUE(IsLine(lines[1], 5, 4, 7, 5));
        h.cmd(ID_EDIT_REDO);
        EXPECT_TRUE(IsLine(Lines(h)[0], 3, 2, 5, 2));
        for (CDBItem* e : h.Live())
            EXPECT_FALSE(e->IsSelected() || e->IsHighlighted());
    }
}

TEST(MoveCommand, EscDuringTheSelectionEndsTheCommand)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
    h.cmd(ID_MODIFY_MOVE);
    EXPECT_EQ(h.CurrentCommandId(), ID_MODIFY_MOVE);  // the selection works for Move
    h.click(2, 1);
    h.tap(VK_ESCAPE);
    EXPECT_EQ(h.CurrentCommandId(), 0u);
    EXPECT_EQ(h.StackDepth(), 0u);
    h.click(5, 5);  // the idle task takes clicks again
    EXPECT_TRUE(IsLine(Lines(h)[0], 1, 1, 3, 1));
    EXPECT_TRUE(h.UndoList().empty());
}

TEST(CopyCommand, EachClickPlacesASetOfCopiesFromTheSameReference)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
    h.cmd(ID_MODIFY_COPY);
    EXPECT_EQ(h.LastPrompt(), "Select entities to Copy (Hit RETURN to Accept or ESC to Cancel)");
    Play(h, {{'c', 2, 1, nullptr}, {'t', 0, 0, "\r"}, {'c', 1, 1, nullptr}});
    EXPECT_EQ(h.LastPrompt(), "Select base point for copies (Hit ESC to Cancel)");
    Play(h, {{'c', 1, 2, nullptr}, {'c', 2, 3, nullptr}, {'c', 3, 4, nullptr}});
    EXPECT_EQ(h.LastPrompt(), "Select base point for copies (Hit ESC to Cancel)");
    EXPECT_EQ(h.CurrentCommandId(), ID_MODIFY_COPY);
    h.tap(VK_ESCAPE);
    auto lines = Lines(h);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(IsLine(lines[0], 1, 1, 3, 1));  // the source stays
    EXPECT_TRUE(IsLine(lines[1], 1, 2, 3, 2));
    EXPECT_TRUE(IsLine(lines[2], 2, 3, 4, 3));
    EXPECT_TRUE(IsLine(lines[3], 3, 4, 5, 4));
    EXPECT_EQ(h.UndoList(), (std::vector<std::string>{"Copy", "Copy", "Copy"}));
    h.cmd(ID_EDIT_UNDO);  // only the last set goes
    lines = Lines(h);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsLine(lines[2], 2, 3, 4, 3));
    h.cmd(ID_EDIT_REDO);
    ASSERT_EQ(Lines(h).size(), 4u);
    EXPECT_TRUE(IsLine(Lines(h)[3], 3, 4, 5, 4));
}

TEST(TransformCommands, TheMovingImagesLeaveTheImageAsItWas)
{
    for (UINT id : {ID_MODIFY_MOVE, ID_MODIFY_COPY, ID_MODIFY_ROTATE, ID_MODIFY_SCALE, ID_MODIFY_MIRROR}) {
        SCOPED_TRACE(id);
        ViewHarness h;
        // Off the grid's dots, as erasing a marked line draws the background over them.
        h.Doc().AddEntity(new CLine(1.37, 1.43, 4.61, 1.43), 0, nullptr);
        h.RepaintAll();
        EXPECT_TRUE(h.XorRoundTrip([&] {
            h.cmd(id);
            h.click(2.07, 1.43);
            h.type("\r");
            h.click(1.53, 2.21);
            h.moveTo(3.3, 3.3);
            h.moveTo(4.1, 2.7);
        }));
    }
}

// What the one-number dialog was opened with; it is answered with value (or cancelled).
struct ValueAnswer {
    double value = 0;
    int result = IDOK;
    int opened = 0;
    std::string title, label;
    double offered = 0;
    UINT typed = 0;
};

void Answer(ViewHarness& h, ValueAnswer& a)
{
    h.Ui().OnDialog(IDD_ENTER_ONE_REAL, [&a](CModalDialogHost& d) {
        auto& dlg = static_cast<CDlg1Real&>(d);
        ++a.opened;
        a.title = dlg.GetTitle();
        a.label = dlg.GetLabel(0);
        a.offered = dlg.GetValue();
        a.typed = dlg.GetTypedChar();
        dlg.SetValue(0, a.value);
        return a.result;
    });
}

TEST(TransformCommands, PromptsFromTheSelectionToTheSecondPoint)
{
    const struct {
        UINT id;
        const char* select;
        const char* first;
        const char* second;
    } rows[] = {
        {ID_MODIFY_ROTATE, "Select entities to Rotate (Hit RETURN to Accept or ESC to Cancel)",
         "Select base point for Rotate (Hit ESC to Cancel)", "Select Rotation angle (Hit ESC to Cancel)"},
        {ID_MODIFY_SCALE, "Select entities to Scale (Hit RETURN to Accept or ESC to Cancel)",
         "Select origin for Scale (Hit ESC to Cancel)", "Select Scale factor (Hit ESC to Cancel)"},
        {ID_MODIFY_MIRROR, "Select entities to Mirror (Hit RETURN to Accept or ESC to Cancel)",
         "Select first point of the line for Mirror (Hit ESC to Cancel)",
         "Select second point of Line for Mirror (Hit ESC to Cancel)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        ViewHarness h;
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        h.cmd(r.id);
        EXPECT_EQ(h.CurrentCommandId(), r.id);
        EXPECT_EQ(h.LastPrompt(), r.select);
        h.click(2, 1);
        h.type("\r");
        EXPECT_EQ(h.LastPrompt(), r.first);
        h.click(5, 5);
        EXPECT_EQ(h.LastPrompt(), r.second);
        EXPECT_EQ(h.CurrentCommandId(), r.id);
        h.tap(VK_ESCAPE);
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        EXPECT_TRUE(h.UndoList().empty());
        EXPECT_TRUE(IsLine(Lines(h)[0], 1, 1, 3, 1));
        for (CDBItem* e : h.Live())
            EXPECT_FALSE(e->IsSelected() || e->IsHighlighted());
    }
}

// Each row draws the line (1, 1)-(3, 1) (and a line that stays), runs its command and
// checks the lines after it, the saved drawing after Undo and after Redo, and what was
// said.
TEST(TransformCommands, RotateScaleAndMirrorChangeTheGeometryExactly)
{
    const std::vector<Seg> untouched = {{CPt2(1, 1), CPt2(3, 1)}};
    const struct {
        const char* name;
        UINT id;
        bool preSelect;  // the line clicked before the command
        std::vector<Step> steps;
        double typed;  // the dialog's answer, when it opens
        std::vector<Seg> lines;  // (1, 1)-(3, 1) afterwards, the copies included
        const char* record;      // null: none
        const char* message;     // null: none
        const char* status;      // the band's status after the last cursor move, null: not checked
    } rows[] = {
        {"Rotate: RETURN for the centre, the second point straight below is 270 degrees",
         ID_MODIFY_ROTATE, true, {{'t', 0, 0, "\r"}, {'m', 2, 0.5, nullptr}, {'c', 2, 0, nullptr}}, 0,
         {{CPt2(2, 2), CPt2(2, 0)}}, "Rotate", nullptr, "270.0 deg"},
        {"Rotate: a selection first, the second point up and to the left", ID_MODIFY_ROTATE, false,
         {{'c', 2, 1, nullptr}, {'t', 0, 0, "\r"}, {'c', 1, 1, nullptr}, {'c', 0, 2, nullptr}}, 0,
         {{CPt2(1, 1), CPt2(1 - std::sqrt(2.0), 1 + std::sqrt(2.0))}}, "Rotate", nullptr, nullptr},
        {"Rotate: a typed 90 degrees", ID_MODIFY_ROTATE, true, {{'c', 1, 1, nullptr}, {'t', 0, 0, "9"}}, 90,
         {{CPt2(1, 1), CPt2(1, 3)}}, "Rotate", nullptr, nullptr},
        {"Rotate: a typed -90 degrees", ID_MODIFY_ROTATE, true, {{'c', 3, 1, nullptr}, {'t', 0, 0, "-"}}, -90,
         {{CPt2(3, 3), CPt2(3, 1)}}, "Rotate", nullptr, nullptr},
        {"Scale: twice the distance", ID_MODIFY_SCALE, true,
         {{'c', 1, 1, nullptr}, {'m', 1, 3, nullptr}, {'c', 1, 3, nullptr}}, 0,
         {{CPt2(1, 1), CPt2(5, 1)}}, "Scale", nullptr, "Scale Factor: 2.0000"},
        {"Scale: RETURN for the centre, half", ID_MODIFY_SCALE, true,
         {{'t', 0, 0, "\r"}, {'m', 2.5, 1, nullptr}, {'c', 2.5, 1, nullptr}}, 0, {{CPt2(1.5, 1), CPt2(2.5, 1)}},
         "Scale", nullptr, "Scale Factor: 0.5000"},
        {"Scale: a typed 2", ID_MODIFY_SCALE, true, {{'c', 1, 1, nullptr}, {'t', 0, 0, "2"}}, 2,
         {{CPt2(1, 1), CPt2(5, 1)}}, "Scale", nullptr, nullptr},
        {"Scale: a typed -2 doubles too", ID_MODIFY_SCALE, true, {{'c', 1, 1, nullptr}, {'T', 0, 0, nullptr}}, -2,
         {{CPt2(1, 1), CPt2(5, 1)}}, "Scale", nullptr, nullptr},
        {"Scale: the same point twice", ID_MODIFY_SCALE, true, {{'c', 1, 1, nullptr}, {'c', 1, 1, nullptr}}, 0,
         untouched, nullptr, "Scale Factor of Zero is NOT ALLOWED", nullptr},
        {"Scale: a typed 0", ID_MODIFY_SCALE, true, {{'c', 1, 1, nullptr}, {'t', 0, 0, "0"}}, 0, untouched, nullptr,
         "Scale Factor of Zero is NOT ALLOWED", nullptr},
        {"Mirror: the source stays and its image is added", ID_MODIFY_MIRROR, true,
         {{'c', 0, 2, nullptr}, {'c', 4, 2, nullptr}}, 0, {{CPt2(1, 1), CPt2(3, 1)}, {CPt2(1, 3), CPt2(3, 3)}},
         "Mirror", nullptr, nullptr},
        {"Mirror: a selection first, a slanted line", ID_MODIFY_MIRROR, false,
         {{'c', 2, 1, nullptr}, {'t', 0, 0, "\r"}, {'c', 0, 0, nullptr}, {'c', 2, 2, nullptr}}, 0,
         {{CPt2(1, 1), CPt2(1, 3)}, {CPt2(1, 1), CPt2(3, 1)}}, "Mirror", nullptr, nullptr},
        {"Mirror: two points on one spot make nothing", ID_MODIFY_MIRROR, true,
         {{'c', 4, 2, nullptr}, {'c', 4, 2, nullptr}}, 0, untouched, nullptr, nullptr, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ViewHarness h;
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        h.Doc().AddEntity(new CLine(5, 4, 7, 5), 0, nullptr);  // stays
        ValueAnswer answer;
        answer.value = r.typed;
        Answer(h, answer);
        const std::string before = Saved(h);
        if (r.preSelect)
            h.click(2, 1);
        h.cmd(r.id);
        const std::string bandStatus = Play(h, r.steps);
        EXPECT_EQ(h.CurrentCommandId(), 0u) << "the command ends";
        if (r.status) {
            EXPECT_EQ(bandStatus, r.status);
        }
        EXPECT_EQ(h.MessageTexts(), r.message ? std::vector<std::string>{r.message} : std::vector<std::string>{});
        std::vector<Seg> expected = r.lines;
        expected.push_back({CPt2(5, 4), CPt2(7, 5)});
        std::sort(expected.begin(), expected.end(), Before);
        const auto lines = Lines(h);
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(IsLine(lines[i], expected[i].first.x, expected[i].first.y, expected[i].second.x,
                               expected[i].second.y))
                << i;
        for (CDBItem* e : h.Live())
            EXPECT_FALSE(e->IsSelected() || e->IsHighlighted());
        if (!r.record) {
            EXPECT_TRUE(h.UndoList().empty());
            EXPECT_EQ(Saved(h), before);
            continue;
        }
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{r.record});
        const std::string after = Saved(h);
        h.cmd(ID_EDIT_UNDO);
        EXPECT_EQ(Saved(h), before) << "undone";
        h.cmd(ID_EDIT_REDO);
        EXPECT_EQ(Saved(h), after) << "redone";
    }
}

TEST(TransformCommands, TheValueDialogsOfRotateAndScale)
{
    const struct {
        UINT id;
        const char* typed;  // the first character, or "" for Tools > Type
        bool opens;
        const char* title;
        const char* label;
        double offered;
    } rows[] = {
        {ID_MODIFY_ROTATE, "4", true, "Enter Rotation Angle", "Angle(deg):", 0},
        {ID_MODIFY_ROTATE, "-", true, "Enter Rotation Angle", "Angle(deg):", 0},
        {ID_MODIFY_ROTATE, ".", true, "Enter Rotation Angle", "Angle(deg):", 0},
        {ID_MODIFY_ROTATE, "", true, "Enter Rotation Angle", "Angle(deg):", 0},
        {ID_MODIFY_ROTATE, "x", false, "", "", 0},
        {ID_MODIFY_SCALE, "+", true, "Enter Scale Factor", "Scale:", 1},
        {ID_MODIFY_SCALE, "", true, "Enter Scale Factor", "Scale:", 1},
        {ID_MODIFY_SCALE, "-", false, "", "", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.id) + " '" + r.typed + "'");
        ViewHarness h;
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        ValueAnswer answer;
        answer.result = IDCANCEL;
        Answer(h, answer);
        h.click(2, 1);
        h.cmd(r.id);
        h.click(1, 1);
        if (*r.typed)
            h.type(r.typed);
        else
            h.cmd(ID_TOOLS_TYPE);
        EXPECT_EQ(answer.opened, r.opens ? 1 : 0);
        EXPECT_EQ(answer.title, r.title);
        EXPECT_EQ(answer.label, r.label);
        EXPECT_EQ(answer.offered, r.offered);
        if (r.opens) {
            EXPECT_EQ(answer.typed, UINT(*r.typed));
        }
        // Cancelled or not taken: the command waits for its second point.
        EXPECT_EQ(h.CurrentCommandId(), r.id);
        auto* task = dynamic_cast<CSelPointTask*>(h.View().GetCurrentTask());
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->GetStep(), 2);
        EXPECT_TRUE(h.UndoList().empty());
    }
}

TEST(TransformCommands, ValuesTypedIntoTheRealDialogs)
{
    const struct {
        UINT id;
        const char* typed;
        Seg line;
    } rows[] = {
        {ID_MODIFY_ROTATE, "180\r", {CPt2(1, 1), CPt2(-1, 1)}},
        {ID_MODIFY_ROTATE, "-45\r", {CPt2(1, 1), CPt2(1 + std::sqrt(2.0), 1 - std::sqrt(2.0))}},
        {ID_MODIFY_SCALE, "1.5\r", {CPt2(1, 1), CPt2(4, 1)}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        HarnessOptions options;
        options.realDialogs = true;
        ViewHarness h(options);
        h.Doc().AddEntity(new CLine(1, 1, 3, 1), 0, nullptr);
        h.click(2, 1);
        h.cmd(r.id);
        h.click(1, 1);
        h.type(r.typed);
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        auto lines = Lines(h);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(IsLine(lines[0], r.line.first.x, r.line.first.y, r.line.second.x, r.line.second.y));
    }
}

TEST(MirrorCommand, TextsToggleTheirMirrorFlag)
{
    for (int mirrored : {0, 1}) {
        SCOPED_TRACE(mirrored);
        ViewHarness h;
        auto* text = new CText(CPt2(1, 1), 0.5, 0, mirrored, "Etch", CFontAttr("Default", 0x100));
        h.Doc().AddEntity(text, 0, nullptr);
        h.cmd(ID_MODIFY_MIRROR);
        h.type("A\r");
        h.click(4, 0.5);
        h.click(4, 5.5);
        std::vector<CText*> texts;
        for (CDBItem* item : h.Live(DB_ITEM_TEXT))
            texts.push_back(static_cast<CText*>(item));
        ASSERT_EQ(texts.size(), 2u);
        std::string s;
        CPt2 at;
        double height = 0, angle = 0;
        int flag = -1;
        texts[0]->GetProperties(&s, &at, &height, &angle, &flag);
        EXPECT_EQ(texts[0], text);
        EXPECT_EQ(flag, mirrored) << "the source stays";
        EXPECT_TRUE(Near(at, 1, 1));
        texts[1]->GetProperties(&s, &at, &height, &angle, &flag);
        EXPECT_EQ(flag, !mirrored);
        EXPECT_EQ(s, "Etch");
        EXPECT_NEAR(height, 0.5, 1e-12);
        EXPECT_TRUE(Near(at, 7, 1));
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Mirror"});
        h.cmd(ID_EDIT_UNDO);
        EXPECT_EQ(h.Live(DB_ITEM_TEXT), std::vector<CDBItem*>{text});
    }
}

// The drawing with its mirrored copies, saved and read by ezdxf: the source text plain and
// its image mirrored on the far side, the line's image reflected too.
TEST(MirrorCommand, TheSavedDrawingReadsBackInEzdxf)
{
    ViewHarness h;
    h.Doc().AddEntity(new CText(CPt2(1, 1), 0.5, 0, 0, "Etch", CFontAttr("Default", 0x100)), 0, nullptr);
    h.Doc().AddEntity(new CLine(1, 3, 3, 4), 0, nullptr);
    h.cmd(ID_MODIFY_MIRROR);
    h.type("A\r");
    h.click(4, 0.5);
    h.click(4, 5.5);
    const std::string path = h.File("mirrored.dxf");
    ASSERT_EQ(DbSaveFile(&h.Doc(), path.c_str()), 1);
    EXPECT_EQ(EzdxfListing(path),
              "TEXT Etch h0.5000 1.0000 1.0000\n"
              "LINE 1.0000 3.0000 3.0000 4.0000\n"
              "TEXT Etch h0.5000 7.0000 1.0000 mirrored\n"
              "LINE 7.0000 3.0000 5.0000 4.0000\n");
}

int g_lines = 0;

// A line that counts its instances, and its clones with it.
class CCountedLine : public CLine {
public:
    CCountedLine() : CLine(nullptr) { ++g_lines; }
    CCountedLine(double x1, double y1, double x2, double y2) : CLine(x1, y1, x2, y2) { ++g_lines; }
    ~CCountedLine() override { --g_lines; }
    CDBEntity* Clone(CDBEntity* into) const override { return CLine::Clone(into ? into : new CCountedLine); }
};

// The command's record dropped in either state by a later one: a record of added
// entities destroys them only while they are out of the drawing; a record of changed
// entities destroys nothing.
TEST(TransformCommands, DroppedRecordsDestroyExactlyTheEntitiesOutOfTheDrawing)
{
    const struct {
        UINT id;
        std::vector<Step> steps;
        int alive;  // lines after the command
    } rows[] = {
        {ID_MODIFY_ROTATE, {{'c', 1, 1, nullptr}, {'c', 1, 2, nullptr}}, 1},
        {ID_MODIFY_SCALE, {{'c', 1, 1, nullptr}, {'c', 1, 2, nullptr}}, 1},
        {ID_MODIFY_MIRROR, {{'c', 0, 2, nullptr}, {'c', 4, 2, nullptr}}, 2},
        {ID_MODIFY_COPY, {{'c', 1, 1, nullptr}, {'c', 1, 2, nullptr}, {'c', 1, 3, nullptr}}, 3},
    };
    CCadSettings& settings = GetCadSettings();
    const int savedMost = settings.maxUndoEvents;
    for (const auto& r : rows) {
        for (bool undone : {false, true}) {
            SCOPED_TRACE(std::to_string(r.id) + (undone ? " undone" : " done"));
            g_lines = 0;
            {
                ViewHarness h;
                settings.maxUndoEvents = 2;
                h.Doc().AddEntity(new CCountedLine(1, 1, 3, 1), 0, nullptr);
                h.click(2, 1);
                h.cmd(r.id);
                Play(h, r.steps);
                h.tap(VK_ESCAPE);
                EXPECT_EQ(g_lines, r.alive);
                const size_t records = h.UndoList().size();
                if (undone)
                    while (!h.UndoList().empty())
                        h.cmd(ID_EDIT_UNDO);
                EXPECT_EQ(g_lines, r.alive) << "undone entities stay until their record goes";
                // New records push the command's out of the lists.
                for (int i = 0; i < 2; ++i)
                    h.View().AddUndo(new CTestUndo(1019));
                EXPECT_EQ(h.UndoList().size(), 2u);
                EXPECT_TRUE(h.RedoList().empty());
                EXPECT_EQ(g_lines, undone ? 1 : r.alive) << records << " records";
            }
            EXPECT_EQ(g_lines, 0) << "the drawing destroyed the rest";
        }
    }
    settings.maxUndoEvents = savedMost;
}

}  // namespace
