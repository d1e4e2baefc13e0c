#include "platform/resource.h"
#include "platform/resource_bundle.h"
#include "platform/string_table.h"

#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

TEST(StringTable, LoadsTheProgramsTexts)
{
    EXPECT_EQ(LoadString(57344), "Orvelle Engraver");
    EXPECT_EQ(LoadString(2510), "&Undo %s\tCtrl+Z");
    EXPECT_EQ(LoadString(2420), "Can't add LINE with the same\nstart and end point.");
    EXPECT_EQ(LoadString(128),
              "Orvelle Engraver\nUntitled\nOrvelle\nAutocad file (*.dxf;*.dxt)\n.dxf;.dxt\n"
              "Orvelle.Document\nOrvelle Document");
    EXPECT_EQ(LoadString(43), "Unable to find Materials library [%s].");
    EXPECT_EQ(LoadString(3079),
              "Missing library, use Engraving Setup/Files dialog to set library pathnames. ");
    EXPECT_EQ(AfxFindString(9), nullptr);
    EXPECT_EQ(LoadString(9), "");
}

TEST(StringTable, EveryUndoDescriptionExists)
{
    for (UINT id = 1000; id <= 1030; ++id)
        EXPECT_NE(AfxFindString(id), nullptr) << id;
    EXPECT_EQ(LoadString(1019), "Draw Line");
}

TEST(StringTable, IdsAreUnique)
{
    std::set<UINT> ids;
    for (unsigned i = 0; i < g_afxStringTableCount; ++i)
        EXPECT_TRUE(ids.insert(g_afxStringTable[i].id).second) << g_afxStringTable[i].id;
}

TEST(StringTable, TheBufferFormTruncatesAndTerminates)
{
    char buf[6];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(LoadString(57344, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Orvel");
    EXPECT_EQ(LoadString(9, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(LoadString(57344, buf, 0), 0);
}

const unsigned char kBlob[] = {1, 2, 3, 4, 5};
const AfxResourceRegistrar kRegisterBlob("TestBlob", 7, kBlob, sizeof kBlob);

TEST(Resources, FindByTypeAndId)
{
    HRSRC r = FindResource(7, "testblob");  // type names ignore case
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(r), sizeof kBlob);
    EXPECT_EQ(LockResource(r), static_cast<const void*>(kBlob));
    EXPECT_EQ(FindResource(8, "TestBlob"), nullptr);
    EXPECT_EQ(FindResource(7, "Other"), nullptr);
    EXPECT_EQ(FindResource(7, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr), 0u);
}

}  // namespace

namespace {

class BundleTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string path = dir.File("ZORBRES.txt");
    void TearDown() override { AfxFreeResourceBundle(); }
};

TEST_F(BundleTest, ItsTextsReplaceTheCompiledOnesWhileLoaded)
{
    WriteAll(path,
             "# customer texts\r\n"
             "57344 \"Zorb Engraver\"\r\n"
             "\r\n"
             "2510 \"&Annuler %s\\tCtrl+Z \\x93q\\x94 \\\\ \\\"\"  \r\n");
    ASSERT_TRUE(AfxLoadResourceBundle(path.c_str()));
    EXPECT_TRUE(AfxIsResourceBundleLoaded());
    EXPECT_EQ(LoadString(57344), "Zorb Engraver");
    EXPECT_EQ(LoadString(2510), "&Annuler %s\tCtrl+Z \x93q\x94 \\ \"");
    EXPECT_EQ(LoadString(1019), "Draw Line");  // not in the bundle: compiled in
    AfxFreeResourceBundle();
    EXPECT_EQ(LoadString(57344), "Orvelle Engraver");
}

TEST_F(BundleTest, ABadLineRefusesTheWholeFile)
{
    WriteAll(path, "57344 \"Good\"\n");
    ASSERT_TRUE(AfxLoadResourceBundle(path.c_str()));
    const char* bad[] = {
        "12 unquoted",        "12 \"no end",     "12 \"x\" tail",   "x12 \"a\"",
        " 12 \"indented\"",   "99999 \"big\"",   "0 \"zero\"",      "12 \"\\q\"",
        "12 \"\\x4\"",        "12 \"\\x00\"",    "12\"no blank\"",  "12 \"a\"\n12 \"b\"",
        "12 \"\\",
    };
    for (const char* b : bad) {
        WriteAll(path, std::string("# header\n") + b + "\n");
        int line = -1;
        EXPECT_FALSE(AfxLoadResourceBundle(path.c_str(), &line)) << b;
        EXPECT_GE(line, 2) << b;
        EXPECT_EQ(LoadString(57344), "Good") << b;  // the loaded bundle stays
    }
    int line = -1;
    EXPECT_FALSE(AfxLoadResourceBundle(dir.File("none.txt").c_str(), &line));
    EXPECT_EQ(line, 0);
}

TEST_F(BundleTest, BinaryJunkIsRefusedWithoutHarm)
{
    std::string junk(4096, '\0');
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 131 + 7) & 0xFF);
    WriteAll(path, junk);
    EXPECT_FALSE(AfxLoadResourceBundle(path.c_str()));
    EXPECT_FALSE(AfxIsResourceBundleLoaded());
}

}  // namespace
