// Tool outline pictures: drawn on a memory bitmap and checked at telling pixels.
#include "cam/tool_library.h"
#include "platform/dc.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

namespace {

struct Picture {
    CDC dc;
    CBitmap bmp;
    Picture()
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, 100, 100);
        dc.SelectObject(&bmp);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                dc.SetPixel(x, y, RGB(255, 255, 255));
    }
    bool Ink(int x, int y) const { return dc.GetPixel(x, y) == RGB(0, 0, 0); }
};

CTool Tool(int type, double diam, double extra1, double extra2)
{
    CTool t;
    t.Type = type;
    t.Diam = diam;
    t.Height = 0.5;
    t.Extra1 = extra1;
    t.Extra2 = extra2;
    return t;
}

const RECT kBox = {0, 0, 100, 100};

// At 100 pixels per inch a 0.25 tool is 25 wide and the 0.5 height 50 tall: x 38..63.
TEST(ToolSilhouette, ShapesByType)
{
    {
        Picture p;
        Tool(TOOL_END_MILL, 0.25, 0, 0).DrawSilhouette(&p.dc, kBox, 100, 0);
        EXPECT_TRUE(p.Ink(38, 25));
        EXPECT_TRUE(p.Ink(50, 50));  // the flat end
        EXPECT_FALSE(p.Ink(50, 25));
    }
    {
        Picture p;
        Tool(TOOL_BALL_MILL, 0.25, 0, 0).DrawSilhouette(&p.dc, kBox, 100, 0);
        EXPECT_TRUE(p.Ink(38, 30));
        EXPECT_FALSE(p.Ink(39, 49));  // the rounded corner
        EXPECT_TRUE(p.Ink(50, 49) || p.Ink(50, 50));
    }
    {
        Picture p;  // a ball below 2 pixels is drawn as the plain rectangle
        Tool(TOOL_BALL_MILL, 0.03, 0, 0).DrawSilhouette(&p.dc, kBox, 100, 0);
        EXPECT_TRUE(p.Ink(49, 50));
    }
    {
        Picture p;
        Tool(TOOL_DRILL, 0.25, 0, 0).DrawSilhouette(&p.dc, kBox, 100, 0);
        EXPECT_TRUE(p.Ink(38, 30));
        EXPECT_FALSE(p.Ink(38, 45));  // above the point's start at y 37 the side ends
        EXPECT_TRUE(p.Ink(44, 44) || p.Ink(44, 43) || p.Ink(44, 45));
    }
    {
        Picture p;  // tapered: 0.25 at the shank, 0.05 at the tip
        Tool(TOOL_TAPERED_END_MILL, 0.05, 45, 0.25).DrawSilhouette(&p.dc, kBox, 100, 0);
        EXPECT_TRUE(p.Ink(38, 20));
        EXPECT_TRUE(p.Ink(50, 50));
        EXPECT_FALSE(p.Ink(39, 49));
    }
    {
        Picture p;
        Tool(TOOL_UNDEFINED, 0.25, 0, 0).DrawSilhouette(&p.dc, kBox, 100, 0);
        for (int y = 0; y < 100; ++y)
            EXPECT_FALSE(p.Ink(38, y)) << y;
    }
}

}  // namespace
