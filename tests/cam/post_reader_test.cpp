// Reading post-processor definitions: every format version's header lines, the sections
// with their defaults, line ends, long lines and damaged files.
#include "cam/post_def.h"
#include "cam/post_line_reader.h"
#include "cam_support.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> SectionLines(const PostDef& def, int section)
{
    std::vector<std::string> lines;
    for (GeoListNode* n = LstHead(&def.sections[section]); n; n = LstTail(n))
        lines.push_back((const char*)LstData(n));
    return lines;
}

using Lines = std::vector<std::string>;
const Lines kShippedTool = {"M05", "T@T M06", "; Tool @T station @O: @N"};
const Lines kStart = {"; @H", "G17 G40 G49 G80 G90 G94 @U"};

struct HeaderCase {
    const char* file;
    int result;
    std::string name;
    double version;
    double feedFactor, minRpm, maxRpm, divisor;
    int incremental, first, increment, blank;
    std::string endOfBlock;
    Lines start, plunge, retract, toolChange, end, mode8;
    int usable;
};

const HeaderCase kCases[] = {
    {"VKT3300.PST", 1, "Etchelworks generic 3-axis engraver", 1.10, 1.0, 1000, 24000, 3, 1, 10, 0,
     0, "", kStart, {"G1Z@ZF@F"}, {"G0Z@Z"}, kShippedTool, {"M05", "M09", "M30"}, {"S@S"}, 1},
    // 1.00: the extra switch after the divisor is skipped; old formats get default sections.
    {"v100_oldest.pst", 1, "Oldest format", 1.0, 1.0, 500, 12000, 2, 0, 100, 0, 0, "",
     {"; @H", "G17 G40 G49 G80 G90 G94 G90.1 @U"}, {"G1Z@ZF@F"}, {"G0Z@Z"}, kShippedTool,
     {"M05", "M09", "M30"}, {"S@S"}, 1},
    // Blanks before "y", "Yes", and numbers truncated: 10.7 and 5.9.
    {"v102_numbered.pst", 1, "Numbered lines", 1.02, 0.8, 1000, 18000, 3, 1, 10, 5, 0, "", kStart,
     {"G1Z@ZF@F"}, {"G0Z@Z"}, kShippedTool, {"M05", "M09", "M30"}, {"S@S"}, 1},
    {"v103_lf.pst", 1, "Own plunge and retract", 1.03, 1, 1000, 24000, 4, 1, 0, 0, 0, "", kStart,
     {"G1 Z@Z F@F"}, {"G0 Z@Z"}, kShippedTool, {"M05", "M09", "M30"}, {"S@S"}, 1},
    {"v104_blanks.pst", 1, "Blanks and end of block", 1.04, 1, 1000, 24000, 3, 0, 10, 0, 1, ";",
     {"; @H", "G17 G40 G49 G80 G90 G94 G90.1 @U"}, {"G1Z@ZF@F"}, {"G0Z@Z"}, kShippedTool,
     {"M05", "M09", "M30"}, {"S@S"}, 1},
    // A section titled "}" is empty and the next one starts on the following line.
    {"v105_all.pst", 1, "All sixteen lines", 1.05, 1, 1000, 24000, 3, 1, 100, 10, 1, " ;end",
     {"(@H)", "G17 G40 G49 G80 G90 G94 @U"}, {"G1Z@ZF@F"}, {"G0Z@Z"}, kShippedTool,
     {"M05", "M09", "M30"}, {"S@S"}, 1},
    {"v110_unterminated.pst", 1, "Unterminated last section", 1.1, 1, 1000, 24000, 3, 1, 10, 0, 0,
     "", kStart, {"G1Z@ZF@F"}, {"G0Z@Z"}, kShippedTool, {"M05", "M09", "M30"},
     {"S@S", "G4 P0.5"}, 1},
    // Below 1.00 only the name and the version are read: no sections at all.
    {"v099_old.pst", 1, "Too old", 0.99, 0, 0, 0, 0, 0, 0, 0, 0, "", {}, {}, {}, {}, {}, {}, 0},
    {"nocolon.pst", -1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, "", {}, {}, {}, {}, {}, {}, 0},
    // The file ends inside the tool change: that section keeps what it has, later ones stay
    // empty.
    {"truncated.pst", 1, "Truncated", 1.1, 1, 1000, 24000, 3, 1, 10, 0, 0, "", kStart,
     {"G1Z@ZF@F"}, {"G0Z@Z"}, {"M05"}, {}, {}, 0},
    // A 200-character first line is two lines: the second piece is read as the version.
    {"longname.pst", 1, std::string(105, 'N'), 0, 0, 0, 0, 0, 0, 0, 0, 0, "", {}, {}, {}, {}, {},
     {}, 0},
};

std::string PathOf(const char* file)
{
    return std::string(file) == "VKT3300.PST" ? ShippedPostPath() : CamDataPath(file);
}

class PostReaderTable : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PostReaderTable, ReadsHeaderAndSections)
{
    const HeaderCase& c = GetParam();
    long live = MemTestLiveBlocks();
    PostDef def;
    PostDefInit(&def);
    ASSERT_EQ(PostReadFile(PathOf(c.file).c_str(), &def), c.result);
    EXPECT_EQ(def.name ? def.name : "", c.name);
    EXPECT_DOUBLE_EQ(def.version, c.version);
    EXPECT_DOUBLE_EQ(def.feedFactor, c.feedFactor);
    EXPECT_DOUBLE_EQ(def.minSpindle, c.minRpm);
    EXPECT_DOUBLE_EQ(def.maxSpindle, c.maxRpm);
    EXPECT_DOUBLE_EQ(def.plungeDivisor, c.divisor);
    EXPECT_EQ(def.arcIncremental, c.incremental);
    EXPECT_EQ(def.firstLineNumber, c.first);
    EXPECT_EQ(def.lineIncrement, c.increment);
    EXPECT_EQ(def.blankAfterWord, c.blank);
    EXPECT_EQ(def.endOfBlock ? def.endOfBlock : "", c.endOfBlock);
    EXPECT_EQ(SectionLines(def, POST_SEC_START), c.start);
    EXPECT_EQ(SectionLines(def, POST_SEC_PLUNGE), c.plunge);
    EXPECT_EQ(SectionLines(def, POST_SEC_RETRACT), c.retract);
    EXPECT_EQ(SectionLines(def, POST_SEC_TOOL_CHANGE), c.toolChange);
    EXPECT_EQ(SectionLines(def, POST_SEC_END), c.end);
    EXPECT_EQ(SectionLines(def, POST_SEC_MODE8), c.mode8);
    EXPECT_EQ(PostDefUsable(&def), c.usable);
    for (int s : {POST_SEC_MODE4, POST_SEC_MODE2, POST_SEC_MODE1_7, POST_SEC_MODE3,
                  POST_SEC_MODE5, POST_SEC_MODE6, POST_SEC_UNUSED})
        EXPECT_EQ(def.sections[s].count, 0) << "section " << s;
    PostDefFree(&def);
    EXPECT_EQ(MemTestLiveBlocks(), live);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PostReaderTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) {
                             std::string n = info.param.file;
                             for (char& ch : n)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return n;
                         });

// The unused values of the header: their defaults when the version has no such line.
TEST(PostReader, ReservedValuesAndTheirDefaults)
{
    PostDef def;
    PostDefInit(&def);
    ASSERT_EQ(PostReadFile(CamDataPath("v100_oldest.pst").c_str(), &def), 1);
    EXPECT_EQ(def.reservedA, 0.0);
    EXPECT_EQ(def.reservedB, 1e-6);
    EXPECT_EQ(def.reservedSwitch, 1);
    EXPECT_STREQ(def.reservedText, "");
    ASSERT_EQ(PostReadFile(CamDataPath("v105_all.pst").c_str(), &def), 1);
    EXPECT_EQ(def.reservedA, 1.5);
    EXPECT_EQ(def.reservedB, 2.5);
    EXPECT_EQ(def.reservedSwitch, 0);
    EXPECT_STREQ(def.reservedText, "kept ");
    PostDefFree(&def);
}

std::string Normalised(const std::string& bytes, const char* lineEnd)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        if (bytes[i] == '\n')
            out += lineEnd;
        else
            out += bytes[i];
    }
    return out;
}

void ExpectSameDefinition(const PostDef& a, const PostDef& b)
{
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.arcIncremental, b.arcIncremental);
    EXPECT_EQ(a.lineIncrement, b.lineIncrement);
    EXPECT_EQ(a.firstLineNumber, b.firstLineNumber);
    EXPECT_EQ(a.blankAfterWord, b.blankAfterWord);
    EXPECT_STREQ(a.endOfBlock ? a.endOfBlock : "", b.endOfBlock ? b.endOfBlock : "");
    for (int s = 0; s < POST_SECTION_COUNT; ++s)
        EXPECT_EQ(SectionLines(a, s), SectionLines(b, s)) << "section " << s;
}

// CR LF, LF and old CR-only line ends give the same definition.
TEST(PostReader, LineEndsDoNotMatter)
{
    TempDir dir;
    for (const HeaderCase& c : kCases) {
        std::string bytes = ReadBytes(PathOf(c.file));
        PostDef reference;
        PostDefInit(&reference);
        ASSERT_EQ(PostReadFile(PathOf(c.file).c_str(), &reference), c.result);
        for (const char* end : {"\n", "\r\n", "\r"}) {
            std::string path = dir.file("variant.pst");
            WriteBytes(path, Normalised(bytes, end));
            PostDef def;
            PostDefInit(&def);
            ASSERT_EQ(PostReadFile(path.c_str(), &def), c.result) << c.file;
            ExpectSameDefinition(reference, def);
            PostDefFree(&def);
        }
        PostDefFree(&reference);
    }
}

TEST(PostReader, LongLinesComeInPieces)
{
    PostDef def;
    PostDefInit(&def);
    ASSERT_EQ(PostReadFile(CamDataPath("longline.pst").c_str(), &def), 1);
    EXPECT_EQ(SectionLines(def, POST_SEC_UNUSED),
              (Lines{std::string(POST_LINE_MAX, 'U'), std::string(200 - POST_LINE_MAX, 'U')}));
    EXPECT_EQ(SectionLines(def, POST_SEC_MODE8), Lines{"S@S"});
    PostDefFree(&def);

    // A line of exactly the buffer's length is one line, not a line and an empty piece.
    TempDir dir;
    std::string exact = "Name: x\r\nFormat Version: 1.0\r\nFeed: 2" +
                        std::string(POST_LINE_MAX - 7, '0') + "\r\nMinimum: 5\r\n";
    WriteBytes(dir.file("exact.pst"), exact);
    PostDefInit(&def);
    ASSERT_EQ(PostReadFile(dir.file("exact.pst").c_str(), &def), 1);
    EXPECT_EQ(def.feedFactor, 2e119);
    EXPECT_EQ(def.minSpindle, 5.0);
    PostDefFree(&def);
}

TEST(PostReader, MissingFileChangesNothing)
{
    PostDef def;
    PostDefInit(&def);
    ASSERT_EQ(PostReadFile(ShippedPostPath().c_str(), &def), 1);
    EXPECT_EQ(PostReadFile(CamDataPath("no_such_file.pst").c_str(), &def), 0);
    EXPECT_STREQ(def.name, "Etchelworks generic 3-axis engraver");
    EXPECT_EQ(def.sections[POST_SEC_END].count, 3);
    // A definition without a colon afterwards is empty again.
    EXPECT_EQ(PostReadFile(CamDataPath("nocolon.pst").c_str(), &def), -1);
    EXPECT_EQ(def.name, nullptr);
    EXPECT_EQ(def.sections[POST_SEC_END].count, 0);
    PostDefFree(&def);
}

// Damaged and hostile files: whatever the bytes, the reader ends and frees what it took.
TEST(PostReader, DamagedFilesNeverOverrun)
{
    TempDir dir;
    const std::string shipped = ReadBytes(ShippedPostPath());
    std::vector<std::string> inputs = {
        "",
        ":",
        "Name:",
        std::string("Name: a\0b\r\nFormat Version: 1.1\r\n", 30),
        "Name: x\nFormat Version: nan\n",
        "Name: x\nFormat Version: 1e308\nFeed: inf\n",
        "Name: x\nFormat Version: -1e308\n",
        "Name: x\nFormat Version: 1.10\nFeed: 1\n",  // header cut short
        "Name: x\nFormat Version: 1.10\n" + std::string(14, '\n') + "Start {\n" +
            std::string(100000, 'x'),
        "Name: x\nFormat Version: 1.10\nA:\nB:\nC:\nD:\nE:\nF:\nG: 99999999999\nH: -1e40\n",
        "Name: \"unclosed\nFormat Version: 1.10\n" + std::string(14, '"') + "\n",
    };
    for (size_t cut = 0; cut < shipped.size(); cut += 37)
        inputs.push_back(shipped.substr(0, cut));
    long live = MemTestLiveBlocks();
    for (const std::string& bytes : inputs) {
        WriteBytes(dir.file("bad.pst"), bytes);
        PostDef def;
        PostDefInit(&def);
        int r = PostReadFile(dir.file("bad.pst").c_str(), &def);
        EXPECT_TRUE(r == 1 || r == -1);
        PostDefFree(&def);
    }
    EXPECT_EQ(MemTestLiveBlocks(), live);
}

TEST(PostReader, ValueForms)
{
    EXPECT_EQ(PostValueYesNo("Switch:  Y"), 1);
    EXPECT_EQ(PostValueYesNo("Switch:y"), 1);
    EXPECT_EQ(PostValueYesNo("Switch: N"), 0);
    EXPECT_EQ(PostValueYesNo("Switch:\tY"), 0);  // only blanks are skipped
    EXPECT_EQ(PostValueYesNo("Switch Y"), 0);
    EXPECT_EQ(PostValueNumber("Number:  -2.5e1 rpm"), -25.0);
    EXPECT_EQ(PostValueNumber("Number: +3"), 3.0);
    EXPECT_EQ(PostValueNumber("Number: 0x10"), 0.0);
    EXPECT_EQ(PostValueNumber("Number: abc"), 0.0);
    EXPECT_EQ(PostValueNumber("Number 12"), 0.0);
    char q[POST_LINE_MAX + 1];
    PostValueQuoted("Text: \"a b\" \"c\"", q);
    EXPECT_STREQ(q, "a b");
    PostValueQuoted("Text: \"open", q);
    EXPECT_STREQ(q, "open");
    PostValueQuoted("Text: none", q);
    EXPECT_STREQ(q, "");
    EXPECT_EQ(PostVersionCode(1.1), 110);
    EXPECT_EQ(PostVersionCode(0.995), 100);
    EXPECT_EQ(PostVersionCode(0.99), 99);
}

}  // namespace

namespace {

// Every version from 1.00 to 1.10 with exactly the header lines and sections it has, each
// value distinct: a line read at the wrong place shows in the wrong field.
TEST(PostReader, EveryVersionReadsItsOwnLines)
{
    TempDir dir;
    for (int v = 100; v <= 110; ++v) {
        std::string f = "Name: Version " + std::to_string(v) + "\r\n";
        f += "Format Version: " + std::to_string(v / 100) + "." + (v % 100 < 10 ? "0" : "") +
             std::to_string(v % 100) + "\r\n";
        f += "Feed: 1.5\r\nMin: 100\r\nMax: 9000\r\nDivisor: 4\r\n";
        if (v < 102)
            f += "Ignored: N\r\n";
        f += "Incremental: Y\r\nNumbers: Y\r\nIncrement: 7\r\nFirst: 21\r\n";
        if (v >= 101)
            f += "A: 31\r\nB: 32\r\n";
        if (v >= 104)
            f += "Blanks: Y\r\n";
        if (v >= 105)
            f += "Switch: N\r\nText: \"reserved\"\r\n";
        if (v >= 104)
            f += "End: \"eob\"\r\n";
        for (int s = 0; s < 8; ++s)
            f += "S" + std::to_string(s) + " {\r\nline" + std::to_string(s) + "\r\n}\r\n";
        if (v >= 103)
            f += "Plunge {\r\nP\r\n}\r\nRetract {\r\nR\r\n}\r\n";
        f += "Tool {\r\nT\r\n}\r\nEnd {\r\nE\r\n}\r\n";
        if (v >= 110)
            f += "Engrave {\r\nM8\r\n}\r\n";
        WriteBytes(dir.file("v.pst"), f);
        PostDef def;
        PostDefInit(&def);
        ASSERT_EQ(PostReadFile(dir.file("v.pst").c_str(), &def), 1) << v;
        SCOPED_TRACE(v);
        EXPECT_EQ(PostVersionCode(def.version), v);
        EXPECT_EQ(def.feedFactor, 1.5);
        EXPECT_EQ(def.minSpindle, 100);
        EXPECT_EQ(def.maxSpindle, 9000);
        EXPECT_EQ(def.plungeDivisor, 4);
        EXPECT_EQ(def.arcIncremental, 1);
        EXPECT_EQ(def.lineIncrement, 7);
        EXPECT_EQ(def.firstLineNumber, 21);
        EXPECT_EQ(def.reservedA, v >= 101 ? 31 : 0);
        EXPECT_EQ(def.reservedB, v >= 101 ? 32 : 1e-6);
        EXPECT_EQ(def.blankAfterWord, v >= 104 ? 1 : 0);
        EXPECT_EQ(def.reservedSwitch, v >= 105 ? 0 : 1);
        EXPECT_STREQ(def.reservedText, v >= 105 ? "reserved" : "");
        EXPECT_STREQ(def.endOfBlock, v >= 104 ? "eob" : "");
        EXPECT_EQ(SectionLines(def, POST_SEC_START), Lines{"line0"});
        EXPECT_EQ(SectionLines(def, POST_SEC_UNUSED), Lines{"line7"});
        EXPECT_EQ(SectionLines(def, POST_SEC_PLUNGE), Lines{v >= 103 ? "P" : "G1Z@ZF@F"});
        EXPECT_EQ(SectionLines(def, POST_SEC_RETRACT), Lines{v >= 103 ? "R" : "G0Z@Z"});
        EXPECT_EQ(SectionLines(def, POST_SEC_TOOL_CHANGE), Lines{"T"});
        EXPECT_EQ(SectionLines(def, POST_SEC_END), Lines{"E"});
        EXPECT_EQ(SectionLines(def, POST_SEC_MODE8), Lines{v >= 110 ? "M8" : "S@S"});
        EXPECT_TRUE(PostDefUsable(&def));
        PostDefFree(&def);
    }
}

}  // namespace
