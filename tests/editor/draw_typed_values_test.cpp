// Bad values typed into the real Enter Circle Radius dialog: each is refused with its
// message and the dialog stays open with the text selected, so a good value typed over it
// still draws the circle.
#include "editor/draw_circle.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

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
