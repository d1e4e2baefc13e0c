#include "shell/widgets/bar_layout.h"

#include <gtest/gtest.h>

namespace {
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST(BarLayout, TakesItsStripFromTheSideItDocksTo)
{
    const RECT layout = {10, 20, 810, 620}; // 800 x 600
    struct Case {
        int side;
        SIZE recorded;
        RECT bar, remaining;
    } cases[] = {
        {kBarLeft, {150, 999}, {10, 20, 160, 620}, {160, 20, 810, 620}},
        {kBarTop, {999, 40}, {10, 20, 810, 60}, {10, 60, 810, 620}},
        {kBarRight, {150, 40}, {660, 20, 810, 620}, {10, 20, 660, 620}},
        {kBarBottom, {150, 40}, {10, 580, 810, 620}, {10, 20, 810, 580}},
        {kBarLeft, {5000, 40}, {10, 20, 810, 620}, {810, 20, 810, 620}}, // never wider than the frame
        {kBarBottom, {10, 5000}, {10, 20, 810, 620}, {10, 20, 810, 20}},
    };
    for (const Case& c : cases) {
        RECT bar, remaining;
        ASSERT_TRUE(LayoutDockedBar(c.side, c.recorded, layout, &bar, &remaining));
        EXPECT_TRUE(Same(bar, c.bar)) << c.side << ": " << bar.left << "," << bar.top << "," << bar.right << "," << bar.bottom;
        EXPECT_TRUE(Same(remaining, c.remaining)) << c.side;
    }
    RECT bar{}, remaining{};
    EXPECT_FALSE(LayoutDockedBar(kBarNotDocked, SIZE{10, 10}, layout, &bar, &remaining));
}

TEST(BarLayout, BorderFacesTheView)
{
    const RECT client = {0, 0, 200, 50};
    EXPECT_TRUE(Same(BarBorderEdge(kBarLeft, client, 1, 2), RECT{199, 0, 200, 50}));
    EXPECT_TRUE(Same(BarBorderEdge(kBarTop, client, 1, 2), RECT{0, 48, 200, 50}));
    EXPECT_TRUE(Same(BarBorderEdge(kBarRight, client, 1, 2), RECT{0, 0, 1, 50}));
    EXPECT_TRUE(Same(BarBorderEdge(kBarBottom, client, 1, 2), RECT{0, 0, 200, 2}));
    EXPECT_TRUE(Same(BarBorderEdge(kBarNotDocked, client, 1, 2), RECT{0, 0, 0, 0}));
}
