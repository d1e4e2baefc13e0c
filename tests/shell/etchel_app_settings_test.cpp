// The application's drawing settings in a real "Etchel.ini": the point filter and the
// running snaps with their texts, the window placement text, the default folder and font.
#include "shell/etchel_app.h"

#include "model/font_attr.h"
#include "shell/settings/cad_settings.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

class AppSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.SetProfileName(ini.c_str());
        app.m_strDocumentsFolder = dir / "docs/";
    }
    void Ini(const std::string& text) { WriteFileBytes(ini, text); }

    TempDir dir;
    std::string ini = dir / "Etchel.ini";
    CEtchelApp app;
};

TEST_F(AppSettings, MissingFileGivesEveryDefault)
{
    app.m_filter.SetGridSpacing(3);
    EXPECT_EQ(app.LoadSettings(), 1);
    EXPECT_EQ(app.m_strDefaultFolder, dir / "docs/Samples/");
    EXPECT_EQ(app.m_filter.GetFlags(), 0u);
    EXPECT_EQ(app.m_filter.GetMode(), 2);
    EXPECT_EQ(app.m_filter.GetGridSpacing(), 0.1);
    EXPECT_EQ(app.m_filter.GetSecondValue(), 0.01);
    EXPECT_EQ(app.m_snaps.GetModes(), 0u);
    EXPECT_EQ(app.m_snaps.GetAperture(), 5);
    EXPECT_FALSE(app.m_snaps.IsEnabled());
    EXPECT_EQ(GetCadSettings().maxUndoEvents, 50);
    EXPECT_STREQ(GetDefaultFont()->GetName(), "Default");
}

TEST_F(AppSettings, FilterAndSnapTextsAreReadWholeOrNotAtAll)
{
    struct Case {
        const char* filter;
        unsigned flags;
        double spacing, second;
        BOOL read;
    } cases[] = {
        {"3 0 0.25 0.01", 3, 0.25, 0.01, TRUE},  // the mode is 2 whatever was stored
        {"1 2 0.5", 0, 0.1, 0.01, FALSE},        // three numbers: no partial reading
        {"2 2 0 0.01", 2, CFilter::kMinGridSpacing, 0.01, TRUE},  // never a zero spacing
        {"2 2 -4 0.01", 2, CFilter::kMinGridSpacing, 0.01, TRUE},
        {"2 2 nan 0.01", 0, 0.1, 0.01, FALSE},
        {"2 2 1e999 0.01", 0, 0.1, 0.01, FALSE},
        {"", 0, 0.1, 0.01, FALSE},
    };
    for (const Case& c : cases) {
        Ini(std::string("[CAD SETTINGS]\nFILTER=") + c.filter + "\n");
        CFilter f;
        f.SetReferencePoint(CPt2(1, 1));
        EXPECT_EQ(f.LoadSettings("CAD SETTINGS", "FILTER"), c.read) << c.filter;
        EXPECT_EQ(f.GetFlags(), c.flags) << c.filter;
        EXPECT_EQ(f.GetMode(), 2) << c.filter;
        EXPECT_EQ(f.GetGridSpacing(), c.spacing) << c.filter;
        EXPECT_EQ(f.GetSecondValue(), c.second) << c.filter;
        EXPECT_FALSE(f.GetReferencePoint(nullptr)) << c.filter;
    }
    Ini("[CAD SETTINGS]\nSNAPS=0x41 7 1\n");
    CSnap s;
    EXPECT_FALSE(s.Load("CAD SETTINGS", "SNAPS")) << "decimal only";
    EXPECT_EQ(s.GetAperture(), 5);
    Ini("[CAD SETTINGS]\nSNAPS=65 7 1\n");
    EXPECT_TRUE(s.Load("CAD SETTINGS", "SNAPS"));
    EXPECT_EQ(s.GetModes(), CSnap::kEndPoint | CSnap::kMidpoint);
    EXPECT_EQ(s.GetAperture(), 7);
    EXPECT_TRUE(s.IsEnabled());
}

TEST_F(AppSettings, SaveWritesEveryKeyWithADecimalPointInAnyLocale)
{
    app.m_filter.SetOrtho(TRUE);
    app.m_filter.SetGridSpacing(0.25);
    app.m_snaps.SetTangent(TRUE);
    app.m_snaps.SetAperture(9);
    app.m_strDefaultFolder = "/srv/parts/";
    SetDefaultFont(CFontAttr("Arial", 4));
    GetCadSettings().statusTextPrecision = 3;
    const bool comma = UseCommaDecimalLocale();
    EXPECT_EQ(app.SaveSettings(), 1);
    std::setlocale(LC_ALL, "C");
    GetCadSettings().statusTextPrecision = 4;
    const std::string text = ReadFileBytes(ini);
    EXPECT_NE(text.find("DefaultDir=/srv/parts/\n"), std::string::npos) << text;
    EXPECT_NE(text.find("FILTER=1 0 0.250000 0.000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("SNAPS=256 9 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("StatusTextPrecision=3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DefaultFontName=Arial\nDefaultFontAttr=4\n"), std::string::npos) << text;
    if (!comma)
        GTEST_SKIP() << "no comma-decimal locale to try";

    // Read back under the comma locale too.
    UseCommaDecimalLocale();
    app.m_filter = CFilter();
    app.LoadSettings();
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(app.m_filter.GetGridSpacing(), 0.25);
    EXPECT_STREQ(GetDefaultFont()->GetFaceName(), "Arial");
    EXPECT_EQ(GetDefaultFont()->GetAttr(), 4u);
    SetDefaultFont(CFontAttr());
}

TEST_F(AppSettings, WindowPlacementNeedsAllTenNumbers)
{
    WINDOWPLACEMENT wp{};
    wp.flags = WPF_RESTORETOMAXIMIZED;
    wp.showCmd = 3;
    wp.ptMinPosition = POINT{-1, -1};
    wp.ptMaxPosition = POINT{-8, -8};
    wp.rcNormalPosition = RECT{230, 0, 1920, 1050};
    EXPECT_TRUE(app.WriteWindowPlacement(wp, "Settings", "WindowPos"));
    EXPECT_NE(ReadFileBytes(ini).find("WindowPos=2,3,-1,-1,-8,-8,230,0,1920,1050\n"), std::string::npos);
    WINDOWPLACEMENT back{};
    ASSERT_TRUE(app.ReadWindowPlacement(&back, "Settings", "WindowPos"));
    EXPECT_EQ(back.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(back.flags, 2u);
    EXPECT_EQ(back.showCmd, 3u);
    EXPECT_EQ(back.ptMaxPosition.x, -8);
    EXPECT_EQ(back.rcNormalPosition.left, 230);
    EXPECT_EQ(back.rcNormalPosition.bottom, 1050);

    for (const char* bad : {"0,1,-1,-1,-1,-1,0,0,800", "a,b,c,d,e,f,g,h,i,j", ""}) {
        Ini(std::string("[Settings]\nWindowPos=") + bad + "\n");
        WINDOWPLACEMENT untouched{};
        untouched.showCmd = 77;
        EXPECT_FALSE(app.ReadWindowPlacement(&untouched, "Settings", "WindowPos")) << bad;
        EXPECT_EQ(untouched.showCmd, 77u) << bad;
    }
}

TEST(PointFilter, GridSnapAndOrthoAsTheTasksUseThem)
{
    CFilter f;
    f.SetGridSpacing(0.5);
    f.SetGridSnap(TRUE);
    struct Case {
        double x, y, gx, gy;
    } grid[] = {{1.24, -1.26, 1.0, -1.5}, {0.25, -0.25, 0.5, -0.5}, {-0.75, 0.75, -1.0, 1.0}, {0.2, -0.2, 0.0, 0.0}};
    for (const Case& c : grid) {
        CPt2 out;
        EXPECT_TRUE(f.ApplyGridSnap(CPt2(c.x, c.y), &out));
        EXPECT_DOUBLE_EQ(out.x, c.gx) << c.x;
        EXPECT_DOUBLE_EQ(out.y, c.gy) << c.y;
    }
    CFilter o;
    o.SetOrtho(TRUE);
    CPt2 out;
    EXPECT_FALSE(o.ApplyOrtho(CPt2(3, 2), &out)) << "no reference point yet";
    EXPECT_EQ(out.x, 3);
    o.SetReferencePoint(CPt2(0, 0));
    struct Lock {
        double x, y, ox, oy;
    } locks[] = {{3, 2, 3, 0}, {2, 3, 0, 3}, {2, 2, 0, 2}, {-5, 1, -5, 0}};
    for (const Lock& l : locks) {
        EXPECT_TRUE(o.ApplyOrtho(CPt2(l.x, l.y), &out));
        EXPECT_EQ(out.x, l.ox) << l.x << "," << l.y;
        EXPECT_EQ(out.y, l.oy) << l.x << "," << l.y;
    }
    // Grid first, then the axis through the reference point (off the grid).
    o.SetGridSnap(TRUE);
    o.SetGridSpacing(1);
    o.SetReferencePoint(CPt2(0.3, 0.3));
    CPt2 grid1, final1;
    EXPECT_TRUE(o.FilterPoint(CPt2(2.6, 0.9), &grid1, &final1));
    EXPECT_EQ(grid1.x, 3);
    EXPECT_EQ(grid1.y, 1);
    EXPECT_EQ(final1.x, 3);
    EXPECT_EQ(final1.y, 0.3);
    o.SetGridSpacing(0);
    EXPECT_EQ(o.GetGridSpacing(), CFilter::kMinGridSpacing);
}

}  // namespace
