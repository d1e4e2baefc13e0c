#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "platform/winapp.h"

#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string ini = dir.File("Etchel.ini");

    std::string Get(const char* section, const char* key, const char* def = "<default>")
    {
        return GetPrivateProfileString(section, key, def, ini.c_str());
    }
    int GetInt(const char* section, const char* key, int def = -99)
    {
        return GetPrivateProfileInt(section, key, def, ini.c_str());
    }
    BOOL Put(const char* section, const char* key, const char* value)
    {
        return WritePrivateProfileString(section, key, value, ini.c_str());
    }
};

TEST_F(ProfileTest, NamesCompareWithoutCaseAndTheFirstMatchWins)
{
    WriteAll(ini,
             "[Render]\nCharSpacing=7\ncharspacing=8\n"
             "[RENDER]\nSpaceRatio=1\n"
             "[render]\nCharSpacing=9\n");
    EXPECT_EQ(GetInt("render", "CHARSPACING"), 7);
    EXPECT_EQ(GetInt(" Render\t", " CharSpacing "), 7);  // asked-for names are trimmed too
    // The second "Render" section is never looked at, even for keys the first lacks.
    EXPECT_EQ(GetInt("Render", "SpaceRatio"), -99);

    ASSERT_TRUE(Put("RENDER", "charSPACING", "5"));
    EXPECT_EQ(ReadAll(ini),
              "[Render]\nCharSpacing=5\ncharspacing=8\n"
              "[RENDER]\nSpaceRatio=1\n"
              "[render]\nCharSpacing=9\n");
}

TEST_F(ProfileTest, ValuesAreTrimmedAndLoseOneMatchingPairOfQuotes)
{
    WriteAll(ini,
             "[S]\n"
             "  Double =  \"two words\"  \n"
             "Single='x'\n"
             "Mixed=\"a'\n"
             "Inner=\" spaced \"\n"
             "Lone=\"\n"
             "Empty=\n"
             "Tabs=\tv\t\n");
    EXPECT_EQ(Get("S", "Double"), "two words");
    EXPECT_EQ(Get("S", "Single"), "x");
    EXPECT_EQ(Get("S", "Mixed"), "\"a'");
    EXPECT_EQ(Get("S", "Inner"), " spaced ");
    EXPECT_EQ(Get("S", "Lone"), "\"");
    EXPECT_EQ(Get("S", "Empty"), "");
    EXPECT_EQ(Get("S", "Tabs"), "v");
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(Get("S", "K"), "<default>");
    EXPECT_EQ(Get("S", "K", nullptr), "");
    WriteAll(ini, "; comment K=1\nK=2\n[S]\nOther=3\nnot a key line\n");
    EXPECT_EQ(Get("S", "K"), "<default>");  // keys before the first section never match
    EXPECT_EQ(Get("T", "Other"), "<default>");
    EXPECT_EQ(GetInt("S", "K", 42), 42);
}

TEST_F(ProfileTest, IntegersReadLikeTheSystem)
{
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12},       {"  -12abc", -12}, {"+5", 5},           {"abc", 0},
        {"0x10", 0},      {"", -99},         {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},   {"7 8", 7},
    };
    for (const Case& c : cases) {
        WriteAll(ini, std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(GetInt("S", "K"), c.expected) << "value \"" << c.value << "\"";
    }
}

TEST_F(ProfileTest, WritesReachTheFileAtOnceAndKeepEverythingElse)
{
    WriteAll(ini,
             "; settings\n"
             "[CAD SETTINGS]\n"
             "FILTER=0 2 0.1 0.01\n"
             "; keep me\n"
             "junk line\n"
             "\n"
             "[Preferences]\n"
             "InitialMode=1\n");
    ASSERT_TRUE(Put("CAD SETTINGS", "FILTER", "1 2 0.5 0.01"));
    ASSERT_TRUE(Put("Cad Settings", "SNAPS", "0 5 0"));
    ASSERT_TRUE(WritePrivateProfileInt("Settings", "WindowStateVersion", 1, ini.c_str()));
    EXPECT_EQ(ReadAll(ini),
              "; settings\n"
              "[CAD SETTINGS]\n"
              "FILTER=1 2 0.5 0.01\n"
              "SNAPS=0 5 0\n"
              "; keep me\n"
              "junk line\n"
              "\n"
              "[Preferences]\n"
              "InitialMode=1\n"
              "[Settings]\n"
              "WindowStateVersion=1\n");
}

TEST_F(ProfileTest, NullValueDeletesTheKeyAndNullKeyTheSection)
{
    WriteAll(ini, "[A]\nx=1\ny=2\n[B]\nz=3\n[C]\nw=4\n");
    ASSERT_TRUE(Put("A", "x", nullptr));
    ASSERT_TRUE(Put("b", nullptr, nullptr));
    EXPECT_EQ(ReadAll(ini), "[A]\ny=2\n[C]\nw=4\n");
    // Deleting what is not there writes nothing and creates no file.
    const std::string other = dir.File("none.ini");
    EXPECT_TRUE(WritePrivateProfileString("A", "x", nullptr, other.c_str()));
    EXPECT_FALSE(AfxFileExists(other.c_str()));
}

TEST_F(ProfileTest, CrLfFilesStayCrLf)
{
    WriteAll(ini, "[S]\r\nA=1\r\n");
    EXPECT_EQ(Get("S", "A"), "1");
    ASSERT_TRUE(Put("S", "B", "2"));
    EXPECT_EQ(ReadAll(ini), "[S]\r\nA=1\r\nB=2\r\n");
}

TEST_F(ProfileTest, WritesReplaceTheFileAtomicallyAndKeepItsPermissions)
{
    WriteAll(ini, "[S]\nA=1\n");
    ASSERT_EQ(chmod(ini.c_str(), 0640), 0);
    struct stat before;
    ASSERT_EQ(stat(ini.c_str(), &before), 0);
    ASSERT_TRUE(Put("S", "A", "2"));
    struct stat after;
    ASSERT_EQ(stat(ini.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);  // a new file was renamed over the old one
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Listing(), "Etchel.ini");  // no temporary file left behind
}

TEST_F(ProfileTest, LineBreaksInNamesOrValuesAreRefused)
{
    WriteAll(ini, "[S]\nA=1\n");
    const char* bad[][3] = {
        {"S", "A", "1\n[Security]\nPwd=x"}, {"S", "A", "x\ry"}, {"S\n", "A", "1"},
        {"S", "A\nB", "1"},                 {"S]", "A", "1"},    {"S", "A=B", "1"},
        {"S", "  ", "1"},                   {"S", ";A", "1"},    {"S", " [A", "1"},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(Put(b[0], b[1], b[2])) << b[0] << "/" << b[1] << "=" << b[2];
    EXPECT_EQ(ReadAll(ini), "[S]\nA=1\n");
}

TEST_F(ProfileTest, AnUnwritableFileFailsWritesButStillReads)
{
    WriteAll(ini, "[S]\nA=1\n");
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    EXPECT_FALSE(Put("S", "A", "2"));
    EXPECT_FALSE(WritePrivateProfileInt("S", "B", 3, ini.c_str()));
    EXPECT_EQ(Get("S", "A"), "1");
    EXPECT_EQ(ReadAll(ini), "[S]\nA=1\n");

    const std::string noFolder = dir.File("missing/Etchel.ini");
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "1", noFolder.c_str()));
    EXPECT_EQ(GetPrivateProfileString("S", "A", "d", noFolder.c_str()), "d");
}

TEST_F(ProfileTest, OddFilesReadWithoutHarm)
{
    // Binary junk with NULs and high bytes around a readable entry.
    std::string junk = "\x01\xff\xfe[\x00\x80]\n";
    junk.push_back('\0');
    junk += "garbage=\xe9\xe8\n[S]\nK=v\x92\n";
    WriteAll(ini, junk);
    EXPECT_EQ(Get("S", "K"), "v\x92");  // bytes pass through untouched
    ASSERT_TRUE(Put("S", "L", "w"));
    EXPECT_EQ(ReadAll(ini), junk + "L=w\n");

    // A 1 MB line, then a last line without its line end.
    WriteAll(ini, "[S]\nBig=" + std::string(1 << 20, 'x') + "\nLast=1");
    EXPECT_EQ(Get("S", "Big").size(), size_t(1) << 20);
    EXPECT_EQ(GetInt("S", "Last"), 1);
    ASSERT_TRUE(Put("S", "Next", "2"));
    EXPECT_EQ(GetInt("S", "Last"), 1);
    EXPECT_EQ(GetInt("S", "Next"), 2);

    // A header without "]" names the rest of its line.
    WriteAll(ini, "[Open\nK=1\n[\nE=2\n");
    EXPECT_EQ(GetInt("Open", "K"), 1);
    EXPECT_EQ(GetInt("", "E"), 2);
}

// Lone CRs before a line end and headers without "]" name sections of their own. A value
// written next to them reads back, and every line the write does not touch keeps its bytes
// and so reads as before (a fuzzed file where the rewrite turned "[\r" into "[" and the
// written value read back as the default).
TEST_F(ProfileTest, WrittenValuesReadBackBesideLoneCarriageReturns)
{
    const std::string repro = ReadAll(std::string(ETCH_TEST_DATA_DIR) + "/platform/profile-write-readback.ini");
    ASSERT_FALSE(repro.empty());
    WriteAll(ini, repro);
    ASSERT_TRUE(Put("", "Key", "value 1"));
    EXPECT_EQ(Get("", "key"), "value 1");
    EXPECT_EQ(ReadAll(ini).substr(0, repro.size()), repro);

    struct Case {
        const char* what;
        std::string bytes;
        const char* section;
        const char* written;  // the file after writing K=v to section
    };
    const Case cases[] = {
        {"lone CR header before the nameless one", "[\r\r\nA=1\n[\nB=2\n", "", "[\r\r\nA=1\n[\nB=2\nK=v\r\n"},
        {"value ending in a lone CR", "[S]\nA=1\r\r\n[T]\nB=2", "T", "[S]\nA=1\r\r\n[T]\nB=2\nK=v\n"},
        {"LF line in a CR LF file", "[S]\r\nA=1\n[T]\r\n", "S", "[S]\r\nA=1\nK=v\r\n[T]\r\n"},
        {"last line ending in a lone CR", "[S]\nA=1\r", "S", "[S]\nA=1\r\nK=v\n"},
        {"header without \"]\" last", "[S]\nA=1\n[", "", "[S]\nA=1\n[\nK=v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(ini, c.bytes);
        const std::string a = Get("S", "A"), b = Get("T", "B"), nameless = Get("", "A");
        ASSERT_TRUE(Put(c.section, "K", "v"));
        EXPECT_EQ(ReadAll(ini), c.written);
        EXPECT_EQ(Get(c.section, "K"), "v");
        EXPECT_EQ(Get("S", "A"), a);
        EXPECT_EQ(Get("T", "B"), b);
        EXPECT_EQ(Get("", "A"), nameless);
    }
}

TEST_F(ProfileTest, TheBufferFormTruncates)
{
    WriteAll(ini, "[S]\nK=abcdef\n");
    char buf[4];
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", buf, sizeof buf, ini.c_str()), 3u);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(GetPrivateProfileString("S", "none", nullptr, buf, sizeof buf, ini.c_str()), 0u);
    EXPECT_STREQ(buf, "");
}

// A comma-decimal locale: an installed one, else one compiled into the scratch folder
// from the system's locale sources (LOCPATH). Null when neither is possible.
const char* CommaLocale(const ScratchDir& dir)
{
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, n))
            return n;
    const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir.File("de_DE.UTF-8") + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        return nullptr;
    setenv("LOCPATH", dir.Path().c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
}

// Numbers are written and read in the "C" form even in a comma-decimal locale with digit
// grouping.
TEST_F(ProfileTest, NumbersIgnoreTheLocale)
{
    ScratchDir locales;
    const char* comma = CommaLocale(locales);
    if (!comma)
        GTEST_SKIP() << "no comma-decimal locale available";
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    ASSERT_TRUE(WritePrivateProfileInt("S", "Big", -1234567, ini.c_str()));
    ASSERT_TRUE(Put("S", "Dbl", "0.5"));
    EXPECT_EQ(GetInt("S", "Big"), -1234567);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_EQ(ReadAll(ini), "[S]\nBig=-1234567\nDbl=0.5\n");
}

TEST_F(ProfileTest, TheApplicationProfileFollowsItsCurrentFile)
{
    CWinApp app("Test");
    EXPECT_EQ(app.GetProfileString("S", "A", "none"), "none");
    EXPECT_FALSE(app.WriteProfileString("S", "A", "1"));  // no file yet

    EXPECT_EQ(app.SetProfileName(ini.c_str()), "");
    ASSERT_TRUE(app.WriteProfileInt("S", "A", 5));
    const std::string tools = dir.File("dvmtools.ini");
    EXPECT_EQ(app.SetProfileName(tools.c_str()), ini);
    ASSERT_TRUE(app.WriteProfileString("Tools", "ToolCount", "21"));
    EXPECT_EQ(app.GetProfileInt("S", "A", -1), -1);
    app.SetProfileName(ini.c_str());
    EXPECT_EQ(app.GetProfileInt("s", "a", -1), 5);
    EXPECT_EQ(ReadAll(tools), "[Tools]\nToolCount=21\n");
}

// A batch changes the file once, at its commit, and to the very bytes that the same writes
// one by one would have left.
TEST_F(ProfileTest, ABatchSavesOnceTheBytesOfItsWritesOneByOne)
{
    const std::string start = "; tools\r\n[Tools]\r\nToolCount=2\r\n[Tool01]\r\nType=1\r\nDesc=old\r\n[Tool02]\r\nType=3\r\n";
    struct Write {
        const char* section;
        const char* key;
        const char* value;
    };
    const Write writes[] = {
        {"Tools", "ToolCount", "3"},   {"tool01", "Desc", "1/8 in"}, {"Tool01", "Diam", "0.125"},
        {"Tool02", nullptr, nullptr},  {"Tool03", "Type", "2"},      {"Tool03", "Teeth", "4"},
        {"Tool01", "Type", nullptr},   {"Gone", "Key", nullptr},     {"Tools", "Bad", "a\nb"},
    };
    const std::string single = dir.File("single.ini");
    WriteAll(single, start);
    WriteAll(ini, start);
    struct stat before;
    ASSERT_EQ(stat(ini.c_str(), &before), 0);
    CProfileBatch batch(ini.c_str());
    for (const Write& w : writes) {
        SCOPED_TRACE(std::string(w.section) + "/" + (w.key ? w.key : "-"));
        EXPECT_EQ(batch.WriteString(w.section, w.key, w.value),
                  WritePrivateProfileString(w.section, w.key, w.value, single.c_str()));
    }
    EXPECT_TRUE(batch.WriteInt("Tool03", "Station", 7));
    ASSERT_TRUE(WritePrivateProfileInt("Tool03", "Station", 7, single.c_str()));
    EXPECT_TRUE(batch.Refused());  // the value with a line break

    // Reads through the batch see its writes; the file has not changed yet.
    EXPECT_EQ(batch.GetString("TOOL01", "Desc", "d"), "1/8 in");
    EXPECT_EQ(batch.GetInt("Tool03", "Station", -1), 7);
    EXPECT_EQ(batch.GetString("Tool02", "Type", "d"), "d");
    EXPECT_EQ(ReadAll(ini), start);
    EXPECT_EQ(Get("Tools", "ToolCount"), "2");

    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(ReadAll(ini), ReadAll(single));
    struct stat after;
    ASSERT_EQ(stat(ini.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(dir.Listing(), "Etchel.ini single.ini");
    ASSERT_TRUE(batch.Commit());  // nothing new: the file stays the one just saved
    struct stat again;
    ASSERT_EQ(stat(ini.c_str(), &again), 0);
    EXPECT_EQ(again.st_ino, after.st_ino);
}

// A batch that is dropped, or whose save fails, leaves the file as it was.
TEST_F(ProfileTest, ABatchThatIsDroppedOrCannotSaveLeavesTheFile)
{
    WriteAll(ini, "[S]\nA=1\n");
    {
        CProfileBatch batch(ini.c_str());
        ASSERT_TRUE(batch.WriteString("S", "A", "2"));
    }
    EXPECT_EQ(ReadAll(ini), "[S]\nA=1\n");

    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    CProfileBatch locked(ini.c_str());
    EXPECT_TRUE(locked.WriteString("S", "A", "2"));
    EXPECT_FALSE(locked.Refused());
    EXPECT_FALSE(locked.Commit());
    EXPECT_EQ(ReadAll(ini), "[S]\nA=1\n");
    EXPECT_EQ(dir.Listing(), "Etchel.ini");

    // Nothing changed: no file is made.
    const std::string none = dir.File("none.ini");
    CProfileBatch empty(none.c_str());
    EXPECT_TRUE(empty.WriteString("S", nullptr, nullptr));
    EXPECT_TRUE(empty.Commit());
    EXPECT_FALSE(AfxFileExists(none.c_str()));
    CProfileBatch nameless("");
    EXPECT_FALSE(nameless.WriteString("S", "A", "1"));
    EXPECT_FALSE(nameless.Commit());
}

// The application's batch: its writes reach the settings file at the outermost end, reads
// see them before; a change of file saves what the old one collected.
TEST_F(ProfileTest, TheApplicationBatchesASettingsSave)
{
    CWinApp app("Test");
    app.SetProfileName(ini.c_str());
    ASSERT_TRUE(app.WriteProfileInt("S", "A", 1));
    app.BeginProfileBatch();
    ASSERT_TRUE(app.WriteProfileInt("S", "A", 2));
    app.BeginProfileBatch();
    ASSERT_TRUE(app.WriteProfileString("S", "B", "x"));
    EXPECT_FALSE(app.WriteProfileString("S", "C", "x\ny"));
    EXPECT_TRUE(app.EndProfileBatch());
    EXPECT_EQ(app.GetProfileInt("S", "A", -1), 2);
    EXPECT_EQ(ReadAll(ini), "[S]\nA=1\n");
    EXPECT_TRUE(app.EndProfileBatch());
    EXPECT_EQ(ReadAll(ini), "[S]\nA=2\nB=x\n");
    EXPECT_TRUE(app.EndProfileBatch());  // unmatched: nothing to do

    const std::string other = dir.File("other.ini");
    app.BeginProfileBatch();
    ASSERT_TRUE(app.WriteProfileInt("S", "A", 3));
    app.SetProfileName(other.c_str());
    EXPECT_EQ(Get("S", "A"), "3");
    ASSERT_TRUE(app.WriteProfileInt("T", "A", 4));
    EXPECT_FALSE(AfxFileExists(other.c_str()));
    EXPECT_TRUE(app.EndProfileBatch());
    EXPECT_EQ(ReadAll(other), "[T]\nA=4\n");
}

}  // namespace
