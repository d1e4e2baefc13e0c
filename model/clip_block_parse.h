// The private clipboard block "DVMCLIP" as data: its layout and a parser that checks
// every length, offset, count, text and number against the bytes really there. Any
// program may put such a block on the clipboard, so nothing in it is trusted; a block that
// parses is then turned into entities by DbReadClipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Record kinds of the type block.
enum {
    CLIP_KIND_SKIPPED = 0,  // parsed but not read: an unknown kind or unusable geometry
    CLIP_KIND_LINE = 1,
    CLIP_KIND_ARC = 2,
    CLIP_KIND_CIRCLE = 3,
    CLIP_KIND_TEXT = 4,
    CLIP_KIND_POINT = 5,
    CLIP_KIND_GROUP = 6,
    CLIP_KIND_PLINE = 7
};

constexpr int CLIP_BLOCK_HEADER_SIZE = 28;
constexpr int CLIP_BLOCK_MARK = 100;       // the third header field, written and not read
constexpr int CLIP_LAYER_FIELD = 32;       // in the record header, NUL included
constexpr int CLIP_TYPE_HEADER_SIZE = 8;   // kind, two zero bytes, size
constexpr int CLIP_TEXT_FIXED_SIZE = 56;   // the text's type block before text and font name
constexpr int CLIP_OLD_TEXT_OFFSET = 41;   // where the old text form keeps its text
constexpr int CLIP_MAX_DEPTH = 64;         // groups within groups deeper than this are refused

// One record with its members. The meaning of v and flag depends on the kind:
//   line   v = x0, y0, x1, y1
//   arc    v = centre x, centre y, radius, start angle, sweep; flag = direction (+1 / -1)
//   circle v = centre x, centre y, radius
//   text   v = insertion x, insertion y, height, angle; flag = mirror (0 / 1)
//   point  v = x, y
struct ClipRecord {
    int kind = CLIP_KIND_SKIPPED;
    int color = 0;      // palette index of the record header (7 for one outside the palette)
    std::string layer;  // Windows-1252 bytes, at most 31
    double v[5] = {0, 0, 0, 0, 0};
    int flag = 0;
    std::string text;
    bool oldText = false;  // the form without "EXTT": default font
    bool hasFont = false;
    std::string font;
    uint32_t fontAttr = 0;
    std::vector<ClipRecord> members;  // groups and polylines; skipped members left out
};

// 1 with the top-level records of a block of size bytes (the header's total may be less,
// never more); 0 (records emptied) when anything in the block is out of bounds, a text is
// not terminated, a number is not finite or
// larger than 1e12 in magnitude, or groups nest deeper than CLIP_MAX_DEPTH.
int ClipParseBlock(const unsigned char* data, size_t size, std::vector<ClipRecord>& records);
