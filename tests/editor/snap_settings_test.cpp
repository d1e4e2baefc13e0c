// The filter and the running snaps through a real "Etchel.ini": what a task loads back
// snaps and filters as the settings it was saved from, and hand-edited texts with
// impossible apertures or spacings never break the click.
#include "editor/snap_running.h"

#include "editor/point_filter.h"
#include "model/ent_curve.h"
#include "platform/winapp.h"
#include "tests/model/draw_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

class SnapSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath("Etchel.ini").toStdString();
        app.SetProfileName(ini.c_str());
        db.AddEntity(new CLine(20, 100, 120, 100), 0, nullptr);
        db.AddEntity(new CCircle(CPt2(150, 150), 20), 0, nullptr);
    }
    void Ini(const char* text)
    {
        std::ofstream(ini, std::ios::binary) << text;
    }
    // The click: filter the cursor, then the running snaps on the grid point.
    CPt2 Click(const CFilter& f, const CSnap& s, const CPt2& cursor)
    {
        CPt2 grid, final;
        f.FilterPoint(cursor, &grid, &final);
        CPt2 reference;
        const bool hasReference = f.GetReferencePoint(&reference);
        SnapFindRunning(s, &pv.view, &db, nullptr, grid, hasReference ? &reference : nullptr, &final);
        return final;
    }

    QTemporaryDir dir;
    std::string ini;
    CWinApp app;
    PixelView pv;
    CDatabase db;
};

}  // namespace

TEST_F(SnapSettings, WhatIsSavedClicksAlikeWhenLoaded)
{
    CFilter saved;
    saved.SetGridSnap(TRUE);
    saved.SetGridSpacing(2);
    CSnap snaps;
    snaps.SetModes(CSnap::kEndPoint | CSnap::kQuadrant | CSnap::kTangent);
    snaps.SetAperture(7);
    snaps.SetEnabled(TRUE);
    saved.SaveSettings("CAD SETTINGS", "FILTER");
    snaps.Save("CAD SETTINGS", "SNAPS");

    CFilter loadedFilter;
    CSnap loadedSnaps;
    ASSERT_TRUE(loadedFilter.LoadSettings("CAD SETTINGS", "FILTER"));
    ASSERT_TRUE(loadedSnaps.Load("CAD SETTINGS", "SNAPS"));
    EXPECT_EQ(loadedFilter.GetFlags(), saved.GetFlags());
    EXPECT_EQ(loadedFilter.GetGridSpacing(), 2);
    EXPECT_EQ(loadedSnaps.GetModes(), snaps.GetModes());
    EXPECT_EQ(loadedSnaps.GetAperture(), 7);
    EXPECT_TRUE(loadedSnaps.IsEnabled());
    const CPt2 cursors[] = {CPt2(23, 103), CPt2(151, 175), CPt2(60, 60), CPt2(125, 96)};
    for (const CPt2& c : cursors) {
        const CPt2 a = Click(saved, snaps, c), b = Click(loadedFilter, loadedSnaps, c);
        EXPECT_EQ(a.x, b.x) << c.x << "," << c.y;
        EXPECT_EQ(a.y, b.y) << c.x << "," << c.y;
    }
    // The grid alone where no entity is near, the snap where one is.
    const CPt2 grid = Click(loadedFilter, loadedSnaps, CPt2(60.9, 59.2));
    EXPECT_EQ(grid.x, 60);
    EXPECT_EQ(grid.y, 60);
    const CPt2 quadrant = Click(loadedFilter, loadedSnaps, CPt2(151, 175));
    EXPECT_NEAR(quadrant.x, 150, 1e-9);
    EXPECT_NEAR(quadrant.y, 170, 1e-9);
}

TEST_F(SnapSettings, HandEditedTextsNeverBreakTheClick)
{
    struct Case {
        const char* text;
        double x, y;  // the click at (23, 103)
    };
    const Case cases[] = {
        {"[CAD SETTINGS]\nFILTER=2 2 0 0.01\nSNAPS=1 5 1\n", 20, 100},         // spacing 0: the least spacing
        {"[CAD SETTINGS]\nFILTER=2 2 nan 0.01\nSNAPS=1 5 1\n", 20, 100},       // not read: the defaults
        {"[CAD SETTINGS]\nFILTER=0 2 0.5 0.01\nSNAPS=1 -40 1\n", 23, 103},     // a negative aperture: the pixel only
        {"[CAD SETTINGS]\nFILTER=0 2 0.5 0.01\nSNAPS=1 2147483647 1\n", 20, 100},  // used at its largest
        {"[CAD SETTINGS]\nFILTER=text\nSNAPS=text\n", 23, 103},                // defaults: snaps off
        {"", 23, 103},
    };
    for (const Case& c : cases) {
        Ini(c.text);
        CFilter f;
        CSnap s;
        f.LoadSettings("CAD SETTINGS", "FILTER");
        s.Load("CAD SETTINGS", "SNAPS");
        EXPECT_GE(f.GetGridSpacing(), CFilter::kMinGridSpacing) << c.text;
        const CPt2 p = Click(f, s, CPt2(23, 103));
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.text;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.text;
    }
}
