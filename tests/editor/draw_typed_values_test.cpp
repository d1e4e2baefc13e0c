// Bad values typed into the real value dialogs: each is refused with its message and the
// dialog stays open with the text selected, so a good value typed over it is still taken.
#include "editor/draw_circle.h"
#include "editor/draw_line.h"
#include "kernel/geo_box.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_text.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

TEST(TypedRadius, BadValuesAreRefusedAndTheDialogStaysOpen)
{
    const std::string number = "Please enter a number.";
    const std::string range = "Please enter a number between 0.0001 and 100000.0.";
    struct Row {
        const char* typed;
        std::string message;
    };
    const Row rows[] = {
        {"1..2", number}, {"+", number}, {"1abc", number}, {"1e999", number},
        {"0x10", number}, {"0X1p3", number}, {"0.00001", range}, {"200000", range},
    };
    for (const Row& r : rows) {
        HarnessOptions options;
        options.realDialogs = true;
        ViewHarness h(options);
        h.cmd(ID_DRAW_CIRCLE);
        h.click(2, 2);
        h.type(std::string(r.typed) + "\r2\r");
        EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{r.message}) << r.typed;
        double radius = 0;
        for (CDBItem* item : h.Live(DB_ITEM_CURVE))
            if (auto* circle = dynamic_cast<CCircle*>(item))
                circle->GetRadius(&radius);
        EXPECT_NEAR(radius, 2, 1e-9) << r.typed;
    }
}

// Not-a-number, infinite and overflowing entries, and values out of a dialog's range,
// typed one after the other into each kind of value dialog as it stays open: each is
// refused with the dialog's message, and the good value typed over the last one is used.
TEST(TypedValues, NonFiniteEntriesAreRefusedInEveryValueDialog)
{
    const std::string number = "Please enter a number.";
    struct Row {
        const char* what;
        UINT command;              // 0: the line command, as the frame starts it
        std::vector<CPt2> clicks;  // before the typing
        const char* typed;         // its first character opens the dialog
        std::vector<std::string> messages;
        std::function<void(ViewHarness&)> check;
    };
    const Row rows[] = {
        {"Enter Point", 0, {}, "1e999\rnan\r5,1e999\rinf\r3\r", {number, number, number, number},
         [](ViewHarness& h) {
             CPt2 p;
             ASSERT_TRUE(h.ReferencePoint(&p));
             EXPECT_NEAR(p.x, 5, 1e-12);
             EXPECT_NEAR(p.y, 3, 1e-12);
         }},
        {"Enter Point, the first field refused from the second", 0, {}, "1e999,nan\r5\r3\r", {number, number},
         [](ViewHarness& h) {
             CPt2 p;
             ASSERT_TRUE(h.ReferencePoint(&p));
             EXPECT_NEAR(p.x, 5, 1e-12);
             EXPECT_NEAR(p.y, 3, 1e-12);
         }},
        {"Enter Circle Radius", ID_DRAW_CIRCLE, {{2, 2}}, "1e999\rnan\rinf\r-nan\r2\r", {number, number, number, number},
         [](ViewHarness& h) {
             double radius = 0;
             for (CDBItem* item : h.Live(DB_ITEM_CURVE))
                 if (auto* circle = dynamic_cast<CCircle*>(item))
                     circle->GetRadius(&radius);
             EXPECT_NEAR(radius, 2, 1e-12);
         }},
        {"Enter Rectangle Dimensions", ID_DRAW_RECTANGLE, {{1, 1}}, "1e999\rinfinity\r2,1e999\r-nan\r1\r",
         {number, number, number, number},
         [](ViewHarness& h) {
             const std::vector<CDBItem*> rects = h.Live(DB_ITEM_PLINE);
             ASSERT_EQ(rects.size(), 1u);
             const GeoBox* box = static_cast<CDBEntity*>(rects[0])->GetExtentsBox();
             ASSERT_NE(box, nullptr);
             EXPECT_NEAR(box->xmax - box->xmin, 2, 1e-12);
             EXPECT_NEAR(box->ymax - box->ymin, 1, 1e-12);
         }},
        {"Enter Text Height", ID_DRAW_TEXT, {{1, 1}}, "0\r20000\rnan\r-inf\r1e999\r2\r",
         {"Please enter a number between 0.0001 and 10000.0.", "Please enter a number between 0.0001 and 10000.0.",
          number, number, number},
         [](ViewHarness& h) {
             const std::vector<CDBItem*> texts = h.Live(DB_ITEM_TEXT);
             ASSERT_EQ(texts.size(), 1u);
             std::string s;
             CPt2 at;
             double height = 0, angle = 0;
             int mirror = 0;
             static_cast<CText*>(texts[0])->GetProperties(&s, &at, &height, &angle, &mirror);
             EXPECT_NEAR(height, 2, 1e-12);
         }},
    };
    for (const Row& r : rows) {
        HarnessOptions options;
        options.realDialogs = true;
        ViewHarness h(options);
        h.Ui().pendingKeys = "T\r";  // Enter Text of Draw > Text
        if (r.command)
            h.cmd(r.command);
        else
            h.View().SetTask(CreateDrawLineTask());
        h.Ui().pendingKeys.clear();
        for (const CPt2& p : r.clicks)
            h.click(p.x, p.y);
        h.type(r.typed);
        EXPECT_EQ(h.MessageTexts(), r.messages) << r.what;
        r.check(h);
    }
}
