// The clipboard block parser: every kind read back, unknown kinds skipped, and malformed
// blocks refused as a whole.
#include "model/clip_block_parse.h"

#include "clip_bytes_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

// Builds clipboard blocks with ClipBytes, hands them to ClipParseBlock and checks both the result,
// 1 or 0, and the records left in the output vector. EveryKind supplies one well-formed block to
// the read-back test and to the mutation test, so a change to it shifts the indexes expected in
// the first and the bytes edited in the second. The malformed cases that edit a good block do so
// at fixed offsets, which ties them to the layout written by Raw and Block. Nested probes the
// depth limit from both sides.
std::vector<unsigned char> EveryKind()
{
    // Twelve records are appended, but the two group headers each take the next two as members, so
    // eight remain at the top level. The polyline's arc has centre (1, 1), radius 1 and start
    // angle 3 pi / 2, so it starts at (1, 0), where the line before it ends.
    return ClipBytes()
        .Line(1, 2, 3, 4, "Walls", 12)
        .Arc(0, 0, 2, 0.5, 1.5, -1)
        .Circle(5, 5, 1)
        .Text("abc", "Arial", 0x104, 1, 2, 3, 0.25, 1, "Notes", 3)
        .Point(7, 8)
        .Group(6, 2)
        .Line(0, 0, 1, 0)
        .Point(2, 2)
        .Group(7, 2, "P")
        .Line(0, 0, 1, 0)
        .Arc(1, 1, 1, 4.712388980384690, 1.570796326794897, 1)
        .OldText("old", 9, 9, 2, 0)
        .Block();
}

TEST(ClipBlockParse, ReadsEveryKind)
{
    std::vector<ClipRecord> records;
    // The two calls build separate vectors with equal bytes, and both temporaries live until the
    // parse has returned.
    ASSERT_EQ(ClipParseBlock(EveryKind().data(), EveryKind().size(), records), 1);
    // Has to stop the test on failure, since the lines below index up to records[7].
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0].kind, CLIP_KIND_LINE);
    EXPECT_EQ(records[0].layer, "Walls");
    EXPECT_EQ(records[0].color, 12);
    EXPECT_EQ(records[0].v[3], 4);
    EXPECT_EQ(records[1].kind, CLIP_KIND_ARC);
    // The integer after the arc's five doubles comes back in flag, while the sweep, the fifth
    // double, is found at v[4].
    EXPECT_EQ(records[1].flag, -1);
    EXPECT_EQ(records[1].v[4], 1.5);
    EXPECT_EQ(records[2].kind, CLIP_KIND_CIRCLE);
    const ClipRecord& text = records[3];
    EXPECT_EQ(text.kind, CLIP_KIND_TEXT);
    EXPECT_EQ(text.text, "abc");
    EXPECT_TRUE(text.hasFont);
    EXPECT_EQ(text.font, "Arial");
    EXPECT_EQ(text.fontAttr, 0x104u);
    // For a text, flag carries the mirror value instead of a direction.
    EXPECT_EQ(text.flag, 1);
    EXPECT_EQ(text.v[3], 0.25);
    EXPECT_FALSE(text.oldText);
    EXPECT_EQ(records[4].kind, CLIP_KIND_POINT);
    EXPECT_EQ(records[5].kind, CLIP_KIND_GROUP);
    ASSERT_EQ(records[5].members.size(), 2u);
    EXPECT_EQ(records[5].members[1].kind, CLIP_KIND_POINT);
    EXPECT_EQ(records[6].kind, CLIP_KIND_PLINE);
    ASSERT_EQ(records[6].members.size(), 2u);
    EXPECT_EQ(records[6].members[1].kind, CLIP_KIND_ARC);
    EXPECT_TRUE(records[7].oldText);
    EXPECT_EQ(records[7].text, "old");
    EXPECT_FALSE(records[7].hasFont);
}

TEST(ClipBlockParse, SkipsWhatItCannotRead)
{
    std::vector<ClipRecord> records;
    // The unknown records still state their true size, 8 + 3 and 8 + 20 bytes, so the records
    // after them can be found.
    const std::vector<unsigned char> block = ClipBytes()
                                                 .Raw(0, {1, 2, 3})
                                                 .Line(0, 0, 1, 1)
                                                 .Raw(8, std::vector<unsigned char>(20, 0xEE))
                                                 .Circle(0, 0, 0)  // no radius
                                                 .Group(7, 2)      // a polyline keeps only its segments
                                                 .Point(1, 1)
                                                 .Line(0, 0, 1, 0)
                                                 .Point(3, 3)
                                                 .Block();
    ASSERT_EQ(ClipParseBlock(block.data(), block.size(), records), 1);
    // A dropped member still uses up its place in the count: Point(1, 1) and the line are the
    // polyline's two, so Point(3, 3) stays a record of its own. If only kept members counted, the
    // polyline would take that point as well and two records would remain.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, CLIP_KIND_LINE);
    EXPECT_EQ(records[1].kind, CLIP_KIND_PLINE);
    ASSERT_EQ(records[1].members.size(), 1u);
    EXPECT_EQ(records[1].members[0].kind, CLIP_KIND_LINE);
    EXPECT_EQ(records[2].kind, CLIP_KIND_POINT);
}

TEST(ClipBlockParse, ColourOutsideThePaletteBecomes7)
{
    std::vector<ClipRecord> records;
    const std::vector<unsigned char> block = ClipBytes().Line(0, 0, 1, 1, "0", 255).Line(0, 0, 1, 1, "0", 15).Block();
    // A colour out of range is replaced and does not make the block fail.
    ASSERT_EQ(ClipParseBlock(block.data(), block.size(), records), 1);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].color, 7);
    EXPECT_EQ(records[1].color, 15);
}

TEST(ClipBlockParse, DataLargerThanTheBlockIsFine)
{
    std::vector<unsigned char> block = ClipBytes().Line(0, 0, 1, 1).Block();
    block.resize(block.size() + 100, 0xCD);  // the clipboard may round its memory up
    std::vector<ClipRecord> records;
    // The total field still says 108 while 208 bytes are passed, so the filler must not be read as
    // further records.
    ASSERT_EQ(ClipParseBlock(block.data(), block.size(), records), 1);
    EXPECT_EQ(records.size(), 1u);
}

// Each group has a count of 1 and so holds just the record after it: Nested(2) is a group within a
// group around one line, and Nested(0) is the bare line.
std::vector<unsigned char> Nested(int depth)
{
    ClipBytes b;
    for (int i = 0; i < depth; ++i)
        b.Group(6, 1);
    return b.Line(0, 0, 1, 1).Block();
}

TEST(ClipBlockParse, RefusesMalformedBlocks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The layer name fills bytes 34 to 65, the type block's size is at 72, and the coordinates are
    // at 76, 84, 92 and 100, ending at the total of 108.
    const std::vector<unsigned char> line = ClipBytes().Line(0, 0, 1, 1).Block();  // record at 28, type block at 68
    // Counted from the type block at 68, the text length is at 48, the text with its NUL at 56 to
    // 59 and the font name with its NUL at 60 to 65.
    const std::vector<unsigned char> text = ClipBytes().Text("abc", "Arial", 0, 0, 0, 1, 0, 0).Block();
    struct Case {
        const char* name;
        std::vector<unsigned char> block;
        size_t size;  // of the data handed over; 0 means the block's own size
    };
    // Takes the block by value, so each edit works on a copy and the shared line and text stay
    // intact for the next case.
    auto with = [](std::vector<unsigned char> b, const std::function<void(std::vector<unsigned char>&)>& edit) {
        edit(b);
        return b;
    };
    // Some edits differ by very little: a type block size of 41 ends at 109, one past the total,
    // while size 32 with total 100 agree with each other and leave only the line's need for four
    // doubles unmet.
    const std::vector<Case> cases = {
        {"no data at all", {}, 0},
        {"shorter than the header", std::vector<unsigned char>(line.begin(), line.begin() + 27), 0},
        {"total larger than the data", line, line.size() - 1},
        {"total 0", with(line, [](auto& b) { PutI32(b, 0, 0); }), 0},
        {"total negative", with(line, [](auto& b) { PutI32(b, 0, -5); }), 0},
        {"first record past the end", with(line, [](auto& b) { PutI32(b, 4, 1000); }), 0},
        {"first record inside the header", with(line, [](auto& b) { PutI32(b, 4, 4); }), 0},
        {"record cut by the total", with(line, [](auto& b) { PutI32(b, 0, int32_t(b.size() - 8)); }), 0},
        {"type block offset past the end", with(line, [](auto& b) { PutI32(b, 28, 1 << 30); }), 0},
        {"type block offset inside the header", with(line, [](auto& b) { PutI32(b, 28, 20); }), 0},
        {"type block size 0", with(line, [](auto& b) { PutI32(b, 72, 0); }), 0},
        {"type block size negative", with(line, [](auto& b) { PutI32(b, 72, -40); }), 0},
        {"type block size past the end", with(line, [](auto& b) { PutI32(b, 72, 41); }), 0},
        {"type block too small for a line", with(line, [](auto& b) { PutI32(b, 72, 32); PutI32(b, 0, 100); }), 0},
        {"layer name without NUL", with(line, [](auto& b) { std::fill(b.begin() + 34, b.begin() + 66, 'x'); }), 0},
        {"NaN coordinate", with(line, [nan](auto& b) { PutF64(b, 76, nan); }), 0},
        {"infinite coordinate", with(line, [](auto& b) { PutF64(b, 100, HUGE_VAL); }), 0},
        {"coordinate beyond 1e12", with(line, [](auto& b) { PutF64(b, 84, -2e12); }), 0},
        {"text longer than its block", with(text, [](auto& b) { b[68 + 48] = 200; }), 0},
        {"text without its NUL", with(text, [](auto& b) { b[68 + 56 + 3] = 'd'; }), 0},
        {"font name without its NUL", with(text, [](auto& b) { b[68 + 56 + 4 + 5] = 'l'; }), 0},
        {"text length 0", with(text, [](auto& b) { b[68 + 48] = 0; }), 0},
        {"old text without NUL", with(ClipBytes().Raw(4, std::vector<unsigned char>(40, 'a')).Block(), [](auto&) {}), 0},
        {"arc direction 0", with(ClipBytes().Arc(0, 0, 1, 0, 1, 1).Block(), [](auto& b) { PutI32(b, 68 + 48, 0); }),
         0},
        {"group with more members than records", ClipBytes().Group(6, 3).Line(0, 0, 1, 1).Block(), 0},
        {"group count 65535", ClipBytes().Group(6, 65535).Line(0, 0, 1, 1).Block(), 0},
        {"nesting 10,000 deep", Nested(10000), 0},
    };
    for (const Case& c : cases) {
        // Starts with one record so that the check for an empty vector shows that a refusal clears
        // old contents.
        std::vector<ClipRecord> records(1);
        const size_t size = c.size ? c.size : c.block.size();
        EXPECT_EQ(ClipParseBlock(c.block.empty() ? nullptr : c.block.data(), size, records), 0) << c.name;
        EXPECT_TRUE(records.empty()) << c.name;
    }
    std::vector<ClipRecord> records;
    // The deepest permitted nesting must parse, which shows that the 10,000 case is refused for
    // its depth and not for the way Nested builds a block.
    EXPECT_EQ(ClipParseBlock(Nested(CLIP_MAX_DEPTH).data(), Nested(CLIP_MAX_DEPTH).size(), records), 1);
}

// Random byte changes, cuts and length fields over a valid block: the parser answers
// every one without reading outside the data (the sanitizer build checks that).
TEST(ClipBlockParse, SurvivesRandomMutations)
{
    const std::vector<unsigned char> valid = EveryKind();
    // The fixed seed gives the same edits on each run, so a failure can be repeated.
    std::mt19937 rng(20261219);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<unsigned char> b = valid;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Drawn from the current size, because an earlier edit may have cut the block. A cut
            // keeps at least one byte, so the modulus is never 0.
            const size_t at = rng() % b.size();
            switch (rng() % 4) {
            case 0: b[at] = (unsigned char)rng(); break;
            case 1: b[at] ^= (unsigned char)(1u << (rng() % 8)); break;
            case 2:
                // PutI32 does not grow the vector, so an edit too near the end is dropped. The
                // values run from -50 to 549, which gives negative, tiny and believable sizes and
                // offsets for a block of 943 bytes.
                if (at + 4 <= b.size())
                    PutI32(b, at, int32_t(rng() % 600) - 50);
                break;
            case 3: b.resize(at + 1); break;
            }
        }
        std::vector<ClipRecord> records;
        // Adding the result counts acceptances only while ClipParseBlock returns exactly 1 or 0.
        accepted += ClipParseBlock(b.data(), b.size(), records);
    }
    // Changes inside coordinates and texts still parse, so both outcomes occur.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 20000);
}

}  // namespace
