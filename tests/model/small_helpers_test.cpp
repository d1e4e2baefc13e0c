#include "model/path_split.h"
#include "model/string_halves.h"
#include "model/string_list.h"
#include "model/word_array.h"

#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Strings(const GeoList* list)
{
    std::vector<std::string> out;
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
        out.push_back(static_cast<const char*>(LstData(n)));
    return out;
}

TEST(PathSplit, SplitsAtTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/u/Drawings/part.dxf", "/home/u/Drawings/", "part.dxf"},
        {"part.dxf", "", "part.dxf"},
        {"/part", "/", "part"},
        {"/home/u/", "/home/u/", ""},
        {"", "", ""},
        {"a/b.c/d", "a/b.c/", "d"},
    };
    for (const Case& c : cases) {
        std::string folder = "old", name = "old";
        SplitPath(c.path, folder, &name);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
    std::string folder;
    SplitPath("/a/b", folder, nullptr);
    EXPECT_EQ(folder, "/a/");
    SplitPath(nullptr, folder, nullptr);
    EXPECT_EQ(folder, "");
    // No fixed buffers: a long path splits whole.
    const std::string longFolder = "/" + std::string(5000, 'f') + "/";
    std::string name;
    SplitPath((longFolder + "n.txt").c_str(), folder, &name);
    EXPECT_EQ(folder, longFolder);
    EXPECT_EQ(name, "n.txt");
}

TEST(PathSplit, JoinPutsExactlyOneSeparator)
{
    std::string out;
    EXPECT_EQ(JoinPath(out, "/data", "x.ini"), "/data/x.ini");
    EXPECT_EQ(JoinPath(out, "/data/", "x.ini"), "/data/x.ini");
    EXPECT_EQ(JoinPath(out, "/", "x.ini"), "/x.ini");
    EXPECT_EQ(JoinPath(out, "", "x.ini"), "x.ini");  // never a path from the root
    EXPECT_EQ(JoinPath(out, nullptr, "x.ini"), "x.ini");
    out = "/base";
    EXPECT_EQ(JoinPath(out, out.c_str(), "y"), "/base/y");  // the folder may be out itself

    std::string folder, name;
    SplitPath("/one/two/three.txt", folder, &name);
    EXPECT_EQ(JoinPath(out, folder.c_str(), name.c_str()), "/one/two/three.txt");
}

TEST(StringHalves, CutAtTheFirstLineFeed)
{
    EXPECT_EQ(LoadStringBeforeNewline(2300), "Type:\tLINE");
    EXPECT_EQ(LoadStringAfterNewline(2300), "Start:\t(%.^lf,%.^lf)\nEnd:\t(%.^lf,%.^lf)\nLength:\t%.^lf");
    // A text without a line feed is both halves.
    EXPECT_EQ(LoadStringBeforeNewline(1003), "Change Layer");
    EXPECT_EQ(LoadStringAfterNewline(1003), "Change Layer");
    // An id without a text reads as "Unknown".
    EXPECT_EQ(LoadStringBeforeNewline(64999), "Unknown");
    EXPECT_EQ(LoadStringAfterNewline(64999), "Unknown");
}

TEST(StringList, SplitsCrLfLinesWithAPrefix)
{
    struct Case {
        const char* text;
        const char* prefix;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\r\nB", "; ", {"; A", "; B"}},
        {"A\r\nB\r\n", "; ", {"; A", "; B", "; "}},
        {"One line", nullptr, {"One line"}},
        {"\r\n", "#", {"#", "#"}},
        {"A\nB", "", {"A", "B"}},  // a bare line feed keeps the character before it
        {"A\r\r\nB", "", {"A\r", "B"}},
        {"x\ry", "", {"x\ry"}},
    };
    for (const Case& c : cases) {
        GeoList* list = SplitLinesToList(c.text, nullptr, c.prefix);
        ASSERT_NE(list, nullptr) << c.text;
        EXPECT_EQ(Strings(list), c.lines) << c.text;
        FreeStringList(list);
    }
}

TEST(StringList, AppendsToAGivenListAndRefusesEmptyText)
{
    GeoList* list = LstCreate();
    EXPECT_EQ(SplitLinesToList("first", list, nullptr), list);
    EXPECT_EQ(SplitLinesToList("second\r\nthird", list, "> "), list);
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"first", "> second", "> third"}));

    EXPECT_EQ(SplitLinesToList("", list, "x"), nullptr);
    EXPECT_EQ(SplitLinesToList(nullptr, list, "x"), nullptr);
    EXPECT_EQ(list->count, 3);
    FreeStringList(list);
    FreeStringList(nullptr);

    const long live = MemTestLiveBlocks();
    EXPECT_EQ(SplitLinesToList("", nullptr, nullptr), nullptr);
    EXPECT_EQ(MemTestLiveBlocks(), live);  // nothing created for empty text
}

TEST(StringList, RunningOutOfMemoryLeavesNothingBehind)
{
    GeoList* list = SplitLinesToList("kept", nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    const long live = MemTestLiveBlocks();
    // Every allocation of a three-line split fails in turn: each time the given list is
    // back as it was and no block is left over.
    int failures = 0;
    for (long failAt = 1; failAt <= 6; ++failAt) {
        MemTestFailAt(failAt);
        GeoList* result = SplitLinesToList("a\r\nb\r\nc", list, "p");
        MemTestFailAt(0);
        if (result) {
            EXPECT_EQ(Strings(list), (std::vector<std::string>{"kept", "pa", "pb", "pc"}));
            while (list->count > 1) {
                MemFree(LstLastData(list));
                LstRemoveTail(list);
            }
            continue;
        }
        ++failures;
        EXPECT_EQ(Strings(list), std::vector<std::string>{"kept"}) << failAt;
        EXPECT_EQ(MemTestLiveBlocks(), live) << failAt;
    }
    EXPECT_EQ(failures, 6);  // three copies and three nodes
    FreeStringList(list);
}

TEST(WordArray, AppendAndRemoveFromTheEnd)
{
    CWordArray a = {1, 2};
    const WORD more[] = {3, 2, 5};
    EXPECT_EQ(WordArrayAppend(a, more, 3), 1);
    EXPECT_EQ(a, (CWordArray{1, 2, 3, 2, 5}));
    EXPECT_EQ(WordArrayAppend(a, more, 0), 1);
    EXPECT_EQ(a.size(), 5u);

    EXPECT_EQ(WordArrayRemove(a, 2), 1);  // the last 2 goes
    EXPECT_EQ(a, (CWordArray{1, 2, 3, 5}));
    EXPECT_EQ(WordArrayRemove(a, 9), 0);
    EXPECT_EQ(a, (CWordArray{1, 2, 3, 5}));
    CWordArray empty;
    EXPECT_EQ(WordArrayRemove(empty, 1), 0);
}

TEST(WordArray, IntersectKeepsTheFirstArraysOrderAsAMultiset)
{
    constexpr WORD Delete = 32824, Move = 32787, Copy = 32795, Group = 34000, Explode = 32855, Trim = 32785;
    struct Case {
        CWordArray a, b, result;
    } cases[] = {
        {{Delete, Move, Copy, Group, Explode}, {Delete, Move, Copy, Group, Trim}, {Delete, Move, Copy, Group}},
        {{7, 7, 8}, {7, 9}, {7}},
        {{7, 8, 7}, {7, 7}, {7, 7}},
        {{1, 2}, {}, {}},
        {{}, {1, 2}, {}},
        {{3, 1, 2}, {2, 3, 1}, {3, 1, 2}},
    };
    for (Case& c : cases) {
        EXPECT_EQ(WordArrayIntersect(c.a, c.b), 1);
        EXPECT_EQ(c.a, c.result);
        EXPECT_TRUE(c.b.empty());
    }
}

}  // namespace
