#include "shell/security/admin_password.h"
#include "shell/settings/cad_settings.h"
#include "shell/settings/profile_double.h"
#include "shell/settings/settings_table.h"

#include "platform/winapp.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

CWinApp g_app("Orvelle Engraver");

// Points the application's profile at "Etchel.ini" in a fresh folder.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { m_previous = g_app.SetProfileName(ini().c_str()); }
    void TearDown() override
    {
        g_app.SetProfileName(m_previous.c_str());
        std::setlocale(LC_ALL, "C");
    }
    std::string ini() const { return dir / "Etchel.ini"; }

    // Every section and key as Python's configparser reads the file, one "section/key=value" a line.
    std::string Parsed(bool strict = true) const
    {
        return RunPython(std::string("import configparser,sys\n"
                                     "c=configparser.ConfigParser(interpolation=None,strict=")
                             + (strict ? "True" : "False")
                             + ")\n"
                               "c.optionxform=str\n"
                               "c.read(sys.argv[1])\n"
                               "for s in c.sections():\n"
                               "  for k,v in c[s].items(): print(s+'/'+k+'='+v)\n",
                         ini());
    }

    TempDir dir;
    std::string m_previous;
};

std::string Fields(const CCadSettings& s)
{
    return std::to_string(s.undoViewActions) + " " + std::to_string(s.statusTextSize) + " "
           + std::to_string(s.statusTextColor) + " " + std::to_string(s.gridColor) + " "
           + std::to_string(s.dxfPrecision) + " " + std::to_string(s.statusTextPrecision) + " "
           + std::to_string(s.selectOnImport) + " " + std::to_string(s.selEntBoxSize) + " "
           + std::to_string(s.slowGridDraw) + " " + std::to_string(s.renameDuplicateLayers) + " "
           + std::to_string(s.previewFile) + " " + std::to_string(s.maxUndoEvents);
}

} // namespace

TEST_F(SettingsFile, MissingFileGivesEveryDefaultOfTheTable)
{
    CCadSettings s;
    s.statusTextSize = 99;
    s.Load();
    EXPECT_EQ(Fields(s), "0 12 14 0 6 4 1 8 1 0 1 50");
    EXPECT_EQ(g_app.GetProfileString("CAM_APPLICATION", "Class", FindSetting("cam_application", "CLASS")->defaultValue),
              "Tarnwick");
    EXPECT_FALSE(FileExists(ini()));
}

TEST_F(SettingsFile, FirstCloseWritesTheDefaultsPythonCanRead)
{
    CCadSettings s;
    s.Load();
    s.Save();
    WriteProfileDouble("Tools", "ShaftHeight", 1.25);
    EXPECT_EQ(Parsed(), "CAD SETTINGS/UndoViewActions=0\nCAD SETTINGS/StatusTextSize=12\n"
                        "CAD SETTINGS/StatusTextColor=14\nCAD SETTINGS/GridColor=0\n"
                        "CAD SETTINGS/DXFPrecision=6\nCAD SETTINGS/StatusTextPrecision=4\n"
                        "CAD SETTINGS/SelectOnImport=1\nCAD SETTINGS/SelEntBoxSize=8\n"
                        "CAD SETTINGS/SlowGridDraw=1\nCAD SETTINGS/RenameDuplicateLayers=0\n"
                        "CAD SETTINGS/PreviewFile=1\nCAD SETTINGS/MaxUndoEvents=50\n"
                        "Tools/ShaftHeight=1.25\n");
}

TEST_F(SettingsFile, HandWrittenWindowsFileReadsAsWindowsWould)
{
    WriteFileBytes(ini(), "; written on Windows\r\n"
                          "[Preferences]\r\n"
                          "InitialMode=0\r\n"
                          "\r\n"
                          "[cad settings]\r\n"
                          "  statustextsize = 20 \r\n"
                          "StatusTextSize=30\r\n"          // a second key: the first one wins
                          "GRIDCOLOR=\"7\"\r\n"            // quotes are dropped
                          "DXFPrecision = '3'\r\n"
                          "; MaxUndoEvents=10\r\n"         // a comment is no key
                          "MaxUndoEvents=-5\r\n"           // negative reads as 0
                          "SelEntBoxSize=12px\r\n"         // leading digits count
                          "StatusTextColor=\r\n"           // empty: the default
                          "PreviewFile=abc\r\n"            // no digits: 0
                          "[CAD SETTINGS]\r\n"
                          "SlowGridDraw=0\r\n");           // a second section is never read
    CCadSettings s;
    s.Load();
    EXPECT_EQ(s.statusTextSize, 20);
    EXPECT_EQ(s.gridColor, 7);
    EXPECT_EQ(s.dxfPrecision, 3);
    EXPECT_EQ(s.maxUndoEvents, 0);
    EXPECT_EQ(s.selEntBoxSize, 12);
    EXPECT_EQ(s.statusTextColor, 14);
    EXPECT_EQ(s.previewFile, 0);
    EXPECT_EQ(s.slowGridDraw, 1);
    EXPECT_EQ(g_app.GetProfileInt("PREFERENCES", "initialmode", 1), 0);

    s.statusTextSize = 24;
    s.Save();
    const std::string text = ReadFileBytes(ini());
    EXPECT_NE(text.find("; written on Windows\r\n"), std::string::npos);
    EXPECT_NE(text.find("statustextsize=24\r\n"), std::string::npos) << text;
    const std::string parsed = Parsed(false);
    EXPECT_NE(parsed.find("cad settings/statustextsize=24\n"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("cad settings/MaxUndoEvents=0\n"), std::string::npos) << parsed;
}

TEST_F(SettingsFile, DoublesAreGTextWhateverTheLocale)
{
    struct Case {
        double value;
        const char* text;
        double readBack;
    } cases[] = {{0.1, "0.1", 0.1},
                 {1e-7, "1e-07", 1e-7},
                 {12345678, "1.23457e+07", 12345700},
                 {-2.5, "-2.5", -2.5},
                 {0, "0", 0}};
    for (bool comma : {false, true}) {
        if (comma && !UseCommaDecimalLocale())
            GTEST_SKIP() << "no comma-decimal locale can be made here";
        for (const Case& c : cases) {
            WriteProfileDouble("Tools", "Diam", c.value);
            EXPECT_EQ(g_app.GetProfileString("Tools", "Diam"), c.text);
            EXPECT_DOUBLE_EQ(GetProfileDouble("Tools", "Diam", 99), c.readBack);
        }
        g_app.WriteProfileString("Tools", "Diam", "0.25");
        EXPECT_DOUBLE_EQ(GetProfileDouble("Tools", "Diam", 99), 0.25);
        g_app.WriteProfileString("Tools", "Diam", "");
        EXPECT_DOUBLE_EQ(GetProfileDouble("Tools", "Diam", 99), 99);
        EXPECT_DOUBLE_EQ(GetProfileDouble("Tools", "Missing", 7.5), 7.5);
        g_app.WriteProfileString("Tools", "Diam", "abc");
        EXPECT_DOUBLE_EQ(GetProfileDouble("Tools", "Diam", 99), 0);
        for (const char* notFinite : {"inf", "-INF", "nan", "1e999"}) {
            g_app.WriteProfileString("Tools", "Diam", notFinite);
            EXPECT_DOUBLE_EQ(GetProfileDouble("Tools", "Diam", 99), 99) << notFinite;
        }
    }
}

TEST_F(SettingsFile, NoPasswordKeyAcceptsOnlyTheEmptyPassword)
{
    EXPECT_TRUE(CheckAdminPassword(""));
    EXPECT_FALSE(CheckAdminPassword("x"));
    EXPECT_FALSE(FileExists(ini())); // checking writes nothing
}

TEST_F(SettingsFile, StoredPasswordIsAHashThatChecks)
{
    ASSERT_TRUE(StoreAdminPassword("Engr@ver 42", 1000));
    const std::string stored = g_app.GetProfileString("Security", "Pwd");
    EXPECT_EQ(stored.rfind("$pbkdf2-sha256$i=1000$", 0), 0u) << stored;
    EXPECT_EQ(ReadFileBytes(ini()).find("Engr@ver"), std::string::npos);
    EXPECT_TRUE(CheckAdminPassword("Engr@ver 42"));
    EXPECT_FALSE(CheckAdminPassword("engr@ver 42"));
    EXPECT_FALSE(CheckAdminPassword(""));
    EXPECT_EQ(Parsed(), "Security/Pwd=" + stored + "\n");

    ASSERT_TRUE(StoreAdminPassword("", 1000)); // the empty password may be set on purpose
    EXPECT_TRUE(CheckAdminPassword(""));
    EXPECT_FALSE(CheckAdminPassword("Engr@ver 42"));
}

TEST_F(SettingsFile, LegacyClearPasswordUnlocksOnceTypedExactlyAndIsThenHashed)
{
    const std::string legacy(32, 'k'); // the longest value an earlier version kept in the clear
    for (const std::string& clear : {std::string("OldSecret"), legacy}) {
        WriteFileBytes(ini(), "[Security]\r\nPwd=" + clear + "\r\n");
        EXPECT_FALSE(CheckAdminPassword(clear.substr(1)));
        EXPECT_FALSE(CheckAdminPassword(""));
        EXPECT_EQ(g_app.GetProfileString("Security", "Pwd"), clear); // a failed check changes nothing
        EXPECT_TRUE(CheckAdminPassword(clear));
        const std::string stored = g_app.GetProfileString("Security", "Pwd");
        EXPECT_GT(stored.size(), 32u);
        EXPECT_EQ(ReadFileBytes(ini()).find(clear), std::string::npos);
        EXPECT_TRUE(CheckAdminPassword(clear));
        EXPECT_EQ(g_app.GetProfileString("Security", "Pwd"), stored);
    }

    const std::string notAHash(33, 'k'); // longer than 32: never taken as clear text
    WriteFileBytes(ini(), "[Security]\nPwd=" + notAHash + "\n");
    EXPECT_FALSE(CheckAdminPassword(notAHash));
    EXPECT_FALSE(CheckAdminPassword(""));
}
