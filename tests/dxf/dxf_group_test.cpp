// Single groups: the exact bytes written, ASCII and binary reading, searches and seeks.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "dxf/dxf_file.h"
#include "kernel/geo_list.h"
#include "tests/dxf/dxf_support.h"

namespace {

std::string WrittenFile(void (*body)(DxfFile*))
{
    std::string path = DxfTestPath("groups.txt");
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    EXPECT_NE(f, nullptr);
    if (body)
        body(f);
    EXPECT_TRUE(DxfClose(f));
    return DxfTestSlurp(path);
}

// The groups a body writes before any section: the file less the empty sections closing adds.
std::string Written(void (*body)(DxfFile*))
{
    std::string whole = WrittenFile(body);
    std::string empty = WrittenFile(nullptr);
    EXPECT_GE(whole.size(), empty.size());
    EXPECT_EQ(whole.substr(whole.size() - empty.size()), empty);
    return whole.substr(0, whole.size() - empty.size());
}

std::string Real(double x, int precision, int code = 10)
{
    char text[64];
    int e = code >= 201 && code <= 999 ? 16 : precision;
    DxfFormatReal(x, e, text, sizeof text);
    return text;
}

TEST(DxfGroupWrite, RealsTakeTheFewestDecimalsThatHoldThem)
{
    struct Case {
        double x;
        int precision;
        int code;
        const char* text;
    } cases[] = {
        {2, 6, 10, "2.0"},          {-0.5, 6, 10, "-0.5"},          {1.0 / 3, 6, 10, "0.333333"},
        {1e-7, 6, 10, "0.0"},       {1e19, 6, 10, "1.000000E+20"},  {-2e18, 6, 10, "-1.000000E+20"},
        {0.25, 6, 10, "0.25"},      {1.0 / 3, 3, 40, "0.333"},      {1.0 / 3, 6, 210, "0.3333333333333333"},
        {1234567890.5, 6, 10, "1234567890.500000"},  // the product leaves the 32-bit range: all decimals
        {-7, 6, 20, "-7.0"},        {0.125, 1, 10, "0.1"},          {2.5, 0, 10, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Real(c.x, c.precision, c.code), c.text) << c.x << " precision " << c.precision;
}

TEST(DxfGroupWrite, CodesAndIntegersAreRightAlignedWithCrLf)
{
    std::string bytes = Written([](DxfFile* f) {
        DxfWriteGroupCode(f, 0);
        DxfWriteGroupCode(f, 62);
        DxfWriteGroupCode(f, 999);
        DxfWriteIntValue(f, 5);
        DxfWriteIntValue(f, -12);
        DxfWriteReal(f, 10, 2.0);
        DxfWriteString(f, 1, nullptr);  // nothing, and no failure
        DxfWriteString(f, 8, "");
    });
    EXPECT_EQ(bytes, "  0\r\n 62\r\n999\r\n     5\r\n   -12\r\n 10\r\n2.0\r\n  8\r\n\r\n");
}

TEST(DxfGroupWrite, ControlCharactersInStringsTravelInCaretForm)
{
    std::string bytes = Written([](DxfFile* f) { DxfWriteString(f, 1, "one\ntwo\r\tx^y"); });
    EXPECT_EQ(bytes, "  1\r\none^Jtwo^M^Ix^ y\r\n");
    DxfFile* r = DxfTestOpen("caret.dxf", bytes);
    char text[DXF_TEXT_SIZE];
    ASSERT_EQ(DxfReadGroupCode(r), 1);
    ASSERT_TRUE(DxfReadString(r, text, sizeof text));
    EXPECT_STREQ(text, "one\ntwo\r\tx^y");
    DxfClose(r);
}

// A comma-decimal locale must change nothing: the library never formats through the locale.
TEST(DxfGroupWrite, OutputIsTheSameUnderACommaDecimalLocale)
{
    auto body = [](DxfFile* f) {
        DxfWriteReal(f, 10, 0.25);
        DxfWriteReal(f, 40, 1.0 / 3);
        DxfWriteReal(f, 210, -1.5);
    };
    std::string plain = Written(body);
    std::string dir = DxfTestPath("locale");
    std::string cmd = "mkdir -p " + dir + " && localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (system(cmd.c_str()) != 0)
        GTEST_SKIP() << "cannot build a de_DE locale here";
    setenv("LOCPATH", dir.c_str(), 1);
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char probe[32];
    snprintf(probe, sizeof probe, "%.2f", 0.25);
    EXPECT_STREQ(probe, "0,25");  // the locale is really in force
    std::string localized = Written(body);
    DxfFile* r = DxfTestOpen("locale.dxf", localized);
    double v = 0;
    EXPECT_EQ(DxfReadGroupCode(r), 10);
    EXPECT_TRUE(DxfReadReal(r, &v));
    DxfClose(r);
    setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_EQ(localized, plain);
    EXPECT_EQ(plain, " 10\r\n0.25\r\n 40\r\n0.333333\r\n210\r\n-1.5\r\n");
    EXPECT_EQ(v, 0.25);
}

TEST(DxfGroupRead, LfAndCrLfFilesReadAlike)
{
    for (const char* eol : {"\n", "\r\n"}) {
        std::string text = std::string("  0") + eol + "LINE" + eol + " 10" + eol + "1.5" + eol + " 70" + eol +
                           "    -3" + eol;
        DxfFile* f = DxfTestOpen("eol.dxf", text);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->mode, DXF_READ | DXF_ASCII);
        char name[DXF_NAME_SIZE];
        double x = 0;
        int n = 0;
        EXPECT_EQ(DxfReadGroupCode(f), 0);
        EXPECT_TRUE(DxfReadString(f, name, sizeof name));
        EXPECT_STREQ(name, "LINE");
        EXPECT_EQ(DxfReadGroupCode(f), 10);
        EXPECT_TRUE(DxfReadReal(f, &x));
        EXPECT_EQ(x, 1.5);
        EXPECT_EQ(DxfReadGroupCode(f), 70);
        EXPECT_TRUE(DxfReadInt(f, &n));
        EXPECT_EQ(n, -3);
        EXPECT_EQ(DxfReadGroupCode(f), DXF_END_OF_FILE);
        EXPECT_FALSE(DxfFailed(f));
        DxfClose(f);
    }
}

TEST(DxfGroupRead, StringsAreCutToTheirFieldAndOverlongLinesAreDropped)
{
    std::string longName(600, 'N');
    DxfFile* f = DxfTestOpen("long.dxf", "  8\n" + longName + "\n  1\n" + longName + "\n 62\n5\n");
    char name[DXF_NAME_SIZE];
    char text[DXF_TEXT_SIZE];
    int color = 0;
    ASSERT_EQ(DxfReadGroupCode(f), 8);
    ASSERT_TRUE(DxfReadValue(f, 8, name));
    EXPECT_EQ(std::string(name), std::string(31, 'N'));
    ASSERT_EQ(DxfReadGroupCode(f), 1);
    ASSERT_TRUE(DxfReadValue(f, 1, text));
    EXPECT_EQ(std::string(text), std::string(511, 'N'));
    ASSERT_EQ(DxfReadGroupCode(f), 62);  // the rest of each long line did not become a group
    ASSERT_TRUE(DxfReadInt(f, &color));
    EXPECT_EQ(color, 5);
    DxfClose(f);
}

std::string Sentinel() { return std::string("AutoCAD Binary DXF\r\n\x1a\0", 22); }

TEST(DxfGroupRead, BinaryFilesReadFromAfterTheSentinel)
{
    std::string bin = Sentinel();
    bin += std::string("\0SECTION\0", 9);
    bin += std::string("\x46\xff\xff", 3);  // 70: FFFF
    bin += std::string("\x0a", 1);
    double x = -2.25;
    bin.append((const char*)&x, 8);
    DxfFile* f = DxfTestOpen("bin.dxf", bin);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->mode & DXF_BINARY);
    char name[DXF_NAME_SIZE];
    int n = 0;
    double r = 0;
    EXPECT_EQ(DxfReadGroupCode(f), 0);
    EXPECT_TRUE(DxfReadString(f, name, sizeof name));
    EXPECT_STREQ(name, "SECTION");
    EXPECT_EQ(DxfReadGroupCode(f), 70);
    EXPECT_TRUE(DxfReadInt(f, &n));
    EXPECT_EQ(n, -1);
    EXPECT_EQ(DxfReadGroupCode(f), 10);
    EXPECT_TRUE(DxfReadReal(f, &r));
    EXPECT_EQ(r, -2.25);
    EXPECT_EQ(DxfReadGroupCode(f), DXF_END_OF_FILE);
    EXPECT_FALSE(DxfFailed(f));
    DxfClose(f);

    // 21 bytes of the sentinel are an ASCII file.
    DxfFile* a = DxfTestOpen("short.dxf", Sentinel().substr(0, 21));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->mode & DXF_ASCII);
    DxfClose(a);
}

// Input that cannot be read fails and marks the file; it never reads as a short success.
TEST(DxfGroupRead, MalformedInputFailsAndMarksTheFile)
{
    struct Case {
        const char* what;
        std::string bytes;
        int code;  // the code to read a value of, or -1 to expect the code line itself to fail
    } cases[] = {
        {"garbage code line", "  x0\nLINE\n", -1},
        {"code with trailing text", " 10 4\n1.0\n", -1},
        {"empty code line", "\n1.0\n", -1},
        {"negative code", " -5\n1.0\n", -1},
        {"code past int range", "99999999999\n1.0\n", -1},
        {"value line missing", " 10\n", 10},
        {"real with a comma", " 10\n1,5\n", 10},
        {"not a number", " 10\nabc\n", 10},
        {"non-finite real", " 10\nnan\n", 10},
        {"infinite real", " 10\ninf\n", 10},
        {"real overflow", " 10\n1e400\n", 10},
        {"integer with junk", " 70\n12abc\n", 70},
        {"integer overflow", " 70\n99999999999\n", 70},
        {"binary double cut off", Sentinel() + std::string("\x0a\x01\x02\x03", 4), 10},
        {"binary string without end", Sentinel() + std::string("\x01") + std::string(600, 'a'), 1},
        {"binary code of no known type", Sentinel() + std::string("\xc8\x01\x02", 3), 200},
        {"binary non-finite double", Sentinel() + std::string("\x0a\0\0\0\0\0\0\xf0\x7f", 9), 10},
        {"two-byte code cut off", Sentinel() + std::string("\xff\x03", 2), -1},
    };
    for (const Case& c : cases) {
        DxfFile* f = DxfTestOpen("bad.dxf", c.bytes);
        ASSERT_NE(f, nullptr) << c.what;
        int code = DxfReadGroupCode(f);
        if (c.code < 0) {
            EXPECT_EQ(code, DXF_END_OF_FILE) << c.what;
        } else {
            EXPECT_EQ(code, c.code) << c.what;
            char value[DXF_TEXT_SIZE];
            int ok = DxfValueTypeOf(c.code) == DXF_TYPE_NONE ? DxfSkipValue(f, c.code) : DxfReadValue(f, c.code, value);
            EXPECT_FALSE(ok) << c.what;
        }
        EXPECT_TRUE(DxfFailed(f)) << c.what;
        EXPECT_EQ(DxfReadGroupCode(f), DXF_END_OF_FILE) << c.what;
        DxfClose(f);
    }
}

TEST(DxfGroupRead, AnEmptyFileHasNothingAndNoError)
{
    DxfFile* f = DxfTestOpen("empty.dxf", "");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(DxfReadGroupCode(f), DXF_END_OF_FILE);
    EXPECT_FALSE(DxfSeekEntities(f));
    EXPECT_FALSE(DxfSeekBlock(f, "B"));
    EXPECT_FALSE(DxfFailed(f));
    DxfClose(f);
    EXPECT_EQ(DxfOpen(DxfTestPath("does-not-exist.dxf").c_str(), DXF_READ), nullptr);
}

TEST(DxfGroupRead, NulBytesEndAStringValue)
{
    DxfFile* f = DxfTestOpen("nul.dxf", std::string("  8\nAB\0CD\n 62\n1\n", 16));
    char name[DXF_NAME_SIZE];
    ASSERT_EQ(DxfReadGroupCode(f), 8);
    ASSERT_TRUE(DxfReadString(f, name, sizeof name));
    EXPECT_STREQ(name, "AB");
    EXPECT_EQ(DxfReadGroupCode(f), 62);
    DxfClose(f);
}

const char* kTwoSections =
    "  0\nSECTION\n  2\nHEADER\n  9\n$CLAYER\n  8\nWALLS\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1.0\n  0\nENDSEC\n  0\nEOF\n 10\n99.0\n";

TEST(DxfGroupSearch, FindsGroupsAndTheirPositions)
{
    DxfFile* f = DxfTestOpen("find.dxf", kTwoSections);
    long pos = -1;
    ASSERT_TRUE(DxfFindGroup(f, 9, "$CLAYER", &pos));
    EXPECT_EQ(pos, (long)strlen("  0\nSECTION\n  2\nHEADER\n"));
    // Without a text the search stops before the value.
    ASSERT_TRUE(DxfFindGroup(f, 8, nullptr, nullptr));
    char name[DXF_NAME_SIZE];
    ASSERT_TRUE(DxfReadString(f, name, sizeof name));
    EXPECT_STREQ(name, "WALLS");
    // A numeric group ends the search with its value read.
    ASSERT_TRUE(DxfFindGroup(f, 10, nullptr, nullptr));
    EXPECT_EQ(DxfReadGroupCode(f), 0);
    DxfClose(f);
}

TEST(DxfGroupSearch, NothingIsFoundPastEofAndThePositionStays)
{
    DxfFile* f = DxfTestOpen("eof.dxf", kTwoSections);
    ASSERT_TRUE(DxfFindGroup(f, 9, "$CLAYER", nullptr));
    long before = DxfTell(f);
    EXPECT_FALSE(DxfFindGroup(f, 10, nullptr, nullptr) && DxfFindGroup(f, 10, nullptr, nullptr));
    DxfSeekPos(f, before);
    EXPECT_FALSE(DxfFindGroup(f, 8, "NOWHERE", nullptr));
    EXPECT_EQ(DxfTell(f), before);
    EXPECT_FALSE(DxfFindGroupPair(f, 0, "SECTION", 2, "BLOCKS"));
    EXPECT_EQ(DxfTell(f), before);
    EXPECT_FALSE(DxfFailed(f));
    DxfClose(f);
}

TEST(DxfGroupSearch, SectionsAreFoundFromAnywhereAndRemembered)
{
    DxfFile* f = DxfTestOpen("sections.dxf", kTwoSections);
    ASSERT_TRUE(DxfFindGroup(f, 10, nullptr, nullptr));  // past the start of ENTITIES
    ASSERT_TRUE(DxfSeekEntities(f));                      // found again from the start
    long entities = DxfTell(f);
    EXPECT_EQ(f->entitiesPos, entities);
    EXPECT_TRUE(f->state & DXF_ENTITIES_BEGUN);
    EXPECT_FALSE(DxfSeekBlocks(f));  // searched the whole file twice, position kept
    EXPECT_EQ(DxfTell(f), entities);
    DxfRewind(f);
    ASSERT_TRUE(DxfSeek(f, nullptr, 0));
    EXPECT_EQ(DxfTell(f), entities);
    DxfClose(f);
}

TEST(DxfGroupSearch, BlocksAreIndexedByName)
{
    std::string text =
        "  0\nSECTION\n  2\nBLOCKS\n"
        "  0\nBLOCK\n  8\n0\n  2\nDOOR\n 10\n0.0\n  0\nLINE\n  0\nENDBLK\n"
        "  0\nBLOCK\n  8\n0\n  2\nWINDOW\n 10\n0.0\n  0\nCIRCLE\n  0\nENDBLK\n"
        "  0\nENDSEC\n  0\nEOF\n";
    DxfFile* f = DxfTestOpen("blocks.dxf", text);
    ASSERT_TRUE(DxfSeekBlock(f, "WINDOW"));
    EXPECT_EQ(DxfTell(f), (long)text.find("  8\n0\n  2\nWINDOW"));
    EXPECT_EQ(f->blocks->count, 2);
    EXPECT_FALSE(DxfSeekBlock(f, "window"));  // names compare exactly
    EXPECT_FALSE(DxfSeekBlock(f, "GATE"));
    DxfClose(f);
}

}  // namespace
