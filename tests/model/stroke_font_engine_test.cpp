// The stroke-font engine: what its loader accepts, its lookups, and its glyph programs
// as outline events; a refused font sends stroke texts down the TrueType path.
#include <gtest/gtest.h>

#include "model/pt2.h"
#include "model/stroke_font.h"
#include "model/text_layout.h"
#include "model/text_render.h"
#include "platform/resource.h"
#include "platform/resource_ids.h"
#include "tests/model/text_record_support.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BuiltFont()
{
    HRSRC res = FindResource(IDR_STROKE_FONT, "StrokeFont");
    const unsigned char* data = static_cast<const unsigned char*>(LockResource(res));
    return Bytes(data, data + SizeofResource(res));
}

struct Event {
    int event;
    int x, y, cx, cy;
};

int Collect(GlyphPath* path)
{
    static_cast<std::vector<Event>*>(path->user)
        ->push_back({path->event, path->curX, path->curY, path->ctrlX, path->ctrlY});
    return 1;
}

int StopAtOnce(GlyphPath*) { return 0; }

TEST(StrokeFontEngine, LoaderRefusals)
{
    const Bytes good = BuiltFont();
    ASSERT_GT(good.size(), 104u);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes magic = good, version = good, count = good, area = good, offset = good;
    magic[3] = 'X';
    version[9] = 2;
    count[94] = 255;            // an index past the data
    area[99] = area[100] = 0xFF;  // a glyph area past the data
    offset[101 + 1] = 0xFF;     // the first glyph's program past its area
    offset[101 + 2] = 0xFF;
    const Case cases[] = {
        {"104 bytes", Bytes(good.begin(), good.begin() + 104)},
        {"nothing", Bytes()},
        {"another magic", magic},
        {"version 2", version},
        {"glyph count past the data", count},
        {"glyph area past the data", area},
        {"program offset past the area", offset},
    };
    for (const Case& c : cases) {
        CStrokeFontEngine engine;
        EXPECT_EQ(engine.LoadFromMemory(c.bytes.data(), unsigned(c.bytes.size())), 0) << c.what;
        EXPECT_EQ(engine.IsLoaded(), 0) << c.what;
        EXPECT_EQ(engine.GetSpaceRatio(), 0.25) << c.what;
        EXPECT_EQ(engine.GetCharSpacing(), 0.1) << c.what;
        EXPECT_EQ(engine.FindGlyph('A'), nullptr) << c.what;
    }

    // A refused font leaves a loaded one as it was; the engine keeps its own copy.
    CStrokeFontEngine engine;
    Bytes copy = good;
    ASSERT_EQ(engine.LoadFromMemory(copy.data(), unsigned(copy.size())), 1);
    EXPECT_EQ(engine.LoadFromMemory(magic.data(), unsigned(magic.size())), 0);
    std::memset(copy.data(), 0, copy.size());
    EXPECT_TRUE(engine.IsLoaded());
    EXPECT_NE(engine.FindGlyph('A'), nullptr);
    EXPECT_EQ(engine.LoadFromResource(999, "StrokeFont"), 0) << "no such resource";
    EXPECT_EQ(engine.LoadFromResource(IDR_STROKE_FONT, "strokefont"), 1) << "type names ignore case";
    EXPECT_FLOAT_EQ(float(engine.GetSpaceRatio()), 0.25f);
    EXPECT_FLOAT_EQ(float(engine.GetCharSpacing()), 0.1f);
}

TEST(StrokeFontEngine, LookupsByMapAndIndex)
{
    std::vector<MadeGlyph> glyphs;
    for (int code : {33, 40, 65, 66, 200, 255}) {
        std::vector<unsigned char> p;
        ProgMove(p, float(code) / 1000, 0);
        ProgEnd(p);
        glyphs.push_back({code, p});
    }
    const Bytes font = MakeStrokeFont(glyphs);
    CStrokeFontEngine engine;
    ASSERT_EQ(engine.LoadFromMemory(font.data(), unsigned(font.size())), 1);
    for (int code = 0; code < 256; ++code) {
        const bool present = code == 33 || code == 40 || code == 65 || code == 66 || code == 200 || code == 255;
        EXPECT_EQ(engine.HasGlyph(code), present ? 1 : 0) << code;
        const unsigned char* program = engine.FindGlyph(code);
        ASSERT_EQ(program != nullptr, present) << code;
        if (present) {
            float x;
            std::memcpy(&x, program + 1, 4);
            EXPECT_FLOAT_EQ(x, float(code) / 1000) << "the program of " << code;
        }
    }
    EXPECT_EQ(engine.HasGlyph(65 + 256), 1) << "only the low 8 bits count";
    EXPECT_EQ(engine.HasGlyph(-1), 1) << "-1 is 255";

    // A map bit without an index entry finds nothing.
    Bytes orphan = font;
    orphan[62 + 50 / 8] |= 1 << (50 % 8);
    ASSERT_EQ(engine.LoadFromMemory(orphan.data(), unsigned(orphan.size())), 1);
    EXPECT_EQ(engine.HasGlyph(50), 1);
    EXPECT_EQ(engine.FindGlyph(50), nullptr);
}

TEST(StrokeFontEngine, ProgramsBecomeEvents)
{
    std::vector<unsigned char> z, bad, open, spare;
    ProgMove(z, 0, 1);
    ProgLine(z, 0.7f, 1);
    ProgLine(z, 0.7f, 1);  // a line to where the pen is: dropped
    ProgLine(z, 0, 0);
    ProgArc(z, 0, 0.5f, 3.14159265f);
    ProgEnd(z);
    ProgMove(bad, 0, 0);
    bad.push_back(9);
    ProgLine(spare, 0.5f, 0.5f);
    ProgEnd(spare);
    ProgMove(open, 0.25f, 0.5f);  // the last program of the area has no end
    const Bytes font = MakeStrokeFont({{'Z', z}, {'B', bad}, {'s', spare}, {'~', open}});
    CStrokeFontEngine engine;
    ASSERT_EQ(engine.LoadFromMemory(font.data(), unsigned(font.size())), 1);

    std::vector<Event> ev;
    GlyphSink sink = {GLYPH_QUADRATICS, Collect, &ev};
    EXPECT_EQ(engine.RenderGlyph(nullptr, 'Z', &sink), 0) << "the end instruction";
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].event, GLYPH_EV_MOVE);
    EXPECT_EQ(ev[0].x, 0);
    EXPECT_EQ(ev[0].y, 10000);
    EXPECT_EQ(ev[1].event, GLYPH_EV_LINE);
    EXPECT_EQ(ev[1].x, 6999) << "0.7f is a little less than 0.7 (the font compiler nudges its floats)";
    EXPECT_EQ(ev[2].event, GLYPH_EV_LINE);
    EXPECT_EQ(ev[2].x, 0);
    EXPECT_EQ(ev[3].event, GLYPH_EV_ARC);
    // A half turn about (0, 0.5) from (0, 0): through (0.5, 0.5) to (0, 1), counter-clockwise.
    EXPECT_NEAR(ev[3].cx, 5000, 1);
    EXPECT_NEAR(ev[3].cy, 5000, 1);
    EXPECT_NEAR(ev[3].x, 0, 1);
    EXPECT_NEAR(ev[3].y, 10000, 1);

    ev.clear();
    sink.flags = GLYPH_QUADRATICS | GLYPH_NEGATE_Y;
    EXPECT_EQ(engine.RenderGlyph(nullptr, 'Z', &sink), 0);
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].y, -10000) << "flag 2 negates y";
    EXPECT_NEAR(ev[3].cy, -5000, 1) << "and the arc's mid point";
    EXPECT_NEAR(ev[3].cx, 5000, 1);

    ev.clear();
    sink.flags = GLYPH_QUADRATICS;
    EXPECT_EQ(engine.RenderGlyph(nullptr, 'B', &sink), 2) << "unknown opcode";
    EXPECT_EQ(ev.size(), 1u) << "what came before it was emitted";
    EXPECT_EQ(engine.RenderGlyph(nullptr, '~', &sink), 2) << "a program running out of its area";
    EXPECT_EQ(engine.RenderGlyph(nullptr, 'Q', &sink), 1) << "no glyph: an empty one";
    ev.clear();
    EXPECT_EQ(engine.RenderGlyph(nullptr, 's', &sink), 0);
    ASSERT_EQ(ev.size(), 1u) << "a program may start with a line";
    EXPECT_EQ(ev[0].event, GLYPH_EV_LINE);
    GlyphSink stop = {GLYPH_QUADRATICS, StopAtOnce, nullptr};
    EXPECT_EQ(engine.RenderGlyph(nullptr, 'Z', &stop), 0) << "the sink stops the walk";
    EXPECT_EQ(engine.RenderGlyph(nullptr, 'Z', nullptr), 0);
}

TEST(StrokeFontEngine, ARefusedFontSendsStrokeTextsToTrueType)
{
    Bytes font = BuiltFont();
    font[9] = 2;
    TextRenderContext rc;
    EXPECT_EQ(rc.GetEngine().LoadFromMemory(font.data(), unsigned(font.size())), 0);
    rc.UseStrokeFont();
    EXPECT_EQ(rc.GetActiveEngine(), nullptr);
    EXPECT_EQ(rc.GetAscent(), 288) << "no memory context: the cell height";

    std::vector<PlacedPoint> pts;
    EXPECT_EQ(TextLayoutWith(rc, 1, 10, 0, 0, CPt2(0, 0), "A A", nullptr, RecordPlacedPoint, &pts, nullptr), 1);
    EXPECT_TRUE(pts.empty()) << "the memory context's font (none) has no outlines";

    ASSERT_EQ(rc.GetEngine().LoadFromMemory(BuiltFont().data(), unsigned(BuiltFont().size())), 1);
    EXPECT_EQ(TextLayoutWith(rc, 1, 10, 0, 0, CPt2(0, 0), "A", nullptr, RecordPlacedPoint, &pts, nullptr), 1);
    EXPECT_FALSE(pts.empty());
    EXPECT_EQ(rc.GetActiveEngine(), &rc.GetEngine());
}

}  // namespace
