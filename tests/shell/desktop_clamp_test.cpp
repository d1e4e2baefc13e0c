#include "shell/widgets/desktop_clamp.h"

#include <gtest/gtest.h>

TEST(ClampToDesktop, PullsBackOnlyWhatWouldBeLostOffTheScreen)
{
    const RECT desktop = {0, 0, 1920, 1080};
    struct Case {
        LONG left, top;       // of a 300 x 200 window
        LONG wantLeft, wantTop;
        const char* what;
    } cases[] = {
        {100, 100, 100, 100, "on screen"},
        {1850, 100, 1850, 100, "half off the right: still 70 pixels to grab"},
        {1900, 100, 1620, 100, "within 20 pixels of the right edge"},
        {5000, 100, 1620, 100, "far right"},
        {100, 1060, 100, 880, "top within 20 pixels of the bottom"},
        {100, 1040, 100, 1040, "top 40 pixels above the bottom"},
        {100, -20, 100, -20, "title bar 20 pixels above the top"},
        {100, -21, 100, 0, "title bar further above the top"},
        {-279, 100, -279, 100, "21 pixels still showing at the left"},
        {-280, 100, 0, 100, "right edge at 20 pixels from the left"},
        {1899, 100, 1899, 100, "21 pixels still showing at the right"},
        {100, 1059, 100, 1059, "21 pixels still showing at the bottom"},
        {-5000, -5000, 0, 0, "far up and left"},
        {5000, 5000, 1620, 880, "far down and right"},
    };
    for (const Case& c : cases) {
        RECT rc = {c.left, c.top, c.left + 300, c.top + 200};
        ClampRectToDesktop(rc, desktop);
        EXPECT_EQ(rc.left, c.wantLeft) << c.what;
        EXPECT_EQ(rc.top, c.wantTop) << c.what;
        EXPECT_EQ(rc.right - rc.left, 300) << c.what;
        EXPECT_EQ(rc.bottom - rc.top, 200) << c.what;
        const RECT original = {c.left, c.top, c.left + 300, c.top + 200};
        EXPECT_EQ(RectOnDesktop(original, desktop), c.left == c.wantLeft && c.top == c.wantTop) << c.what;
    }

    // A second screen to the right: its own coordinates.
    const RECT second = {1920, 0, 3840, 1080};
    RECT rc = {4000, 100, 4300, 300};
    ClampRectToDesktop(rc, second);
    EXPECT_EQ(rc.left, 3540);
}
