// The strokes that close in the Hershey data the stroke font was made from end exactly at
// their start in the built font, so that an engraved letter is a closed contour at any
// height: no seam left uncut, no extra retract and plunge.
#include <gtest/gtest.h>

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "model/contour_chain.h"
#include "model/font_attr.h"
#include "model/pt2.h"
#include "model/stroke_font.h"
#include "model/text_layout.h"
#include "model/text_render.h"
#include "platform/resource.h"
#include "platform/resource_ids.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Per glyph of codes 32 to 126, whether each Hershey stroke closes (its first and last
// vertex are the same).
std::vector<std::vector<bool>> HersheyClosedStrokes()
{
    std::ifstream in("/usr/share/hershey-fonts/futural.jhf");
    EXPECT_TRUE(in.good()) << "futural.jhf (Debian package hershey-fonts-data) is missing";
    std::vector<std::vector<bool>> glyphs;
    std::string line;
    while (glyphs.size() < 95 && std::getline(in, line)) {
        if (line.find_first_not_of(" \r") == std::string::npos)
            continue;
        const int count = std::stoi(line.substr(5, 3));
        std::string data = line.substr(8);
        for (std::string more; data.size() < size_t(2 * count) && std::getline(in, more);)
            data += more;
        std::vector<bool> closed;
        std::string first, last;
        // The first pair holds the margins; " R" lifts the pen.
        for (size_t k = 2; k + 2 <= size_t(2 * count) && k + 2 <= data.size(); k += 2) {
            const std::string pair = data.substr(k, 2);
            if (pair == " R") {
                closed.push_back(!first.empty() && first == last);
                first.clear();
                continue;
            }
            if (first.empty())
                first = pair;
            last = pair;
        }
        closed.push_back(!first.empty() && first == last);
        glyphs.push_back(closed);
    }
    return glyphs;
}

struct Stroke {
    int32_t x0, y0, x1, y1;
};

int CollectStroke(GlyphPath* path)
{
    auto* strokes = static_cast<std::vector<Stroke>*>(path->user);
    if (path->event == GLYPH_EV_MOVE)
        strokes->push_back(Stroke{path->curX, path->curY, path->curX, path->curY});
    else if (!strokes->empty())
        strokes->back().x1 = path->curX, strokes->back().y1 = path->curY;
    return 1;
}

TEST(StrokeFontClosure, ClosedHersheyStrokesEndAtTheirStart)
{
    CStrokeFontEngine engine;
    ASSERT_EQ(engine.LoadFromResource(IDR_STROKE_FONT, "StrokeFont"), 1);
    const std::vector<std::vector<bool>> hershey = HersheyClosedStrokes();
    ASSERT_EQ(hershey.size(), 95u);
    int closed = 0;
    for (int code = 33; code <= 126; ++code) {
        std::vector<Stroke> strokes;
        GlyphSink sink = {GLYPH_QUADRATICS, CollectStroke, &strokes};
        ASSERT_EQ(engine.RenderGlyph(nullptr, code, &sink), 0) << char(code);
        const std::vector<bool>& source = hershey[size_t(code - 32)];
        ASSERT_EQ(strokes.size(), source.size()) << char(code);
        for (size_t k = 0; k < strokes.size(); ++k) {
            if (!source[k])
                continue;
            ++closed;
            EXPECT_EQ(strokes[k].x1, strokes[k].x0) << char(code) << " stroke " << k;
            EXPECT_EQ(strokes[k].y1, strokes[k].y0) << char(code) << " stroke " << k;
        }
    }
    EXPECT_GE(closed, 14) << "O, o, 0, D and the dots among them";
}

int ClosedHersheyStrokeCount()
{
    int n = 0;
    for (const std::vector<bool>& glyph : HersheyClosedStrokes())
        for (bool closed : glyph)
            n += closed;
    return n;
}

// Chained as the engraving chains them, no contour of a letter ends near its start without
// closing, at small, unit and large heights.
TEST(StrokeFontClosure, LettersChainIntoClosedContoursAtEveryHeight)
{
    ASSERT_EQ(InitTextRenderer(), 1);
    const CFontAttr font;  // the stroke font
    const int closedStrokes = ClosedHersheyStrokeCount();
    for (double height : {0.1, 1.0, 10.0}) {
        int closedContours = 0;
        for (int code = 33; code <= 126; ++code) {
            const char text[2] = {char(code), 0};
            GeoList* curves = LstCreate();
            TextToCurves(&font, 1, height, 0, 0, CPt2(0, 0), text, nullptr, curves);
            GeoList* contours = LstCreate();
            ASSERT_EQ(ChainCurves(curves, contours), 1);
            for (GeoListNode* n = LstHead(contours); n; n = LstTail(n)) {
                GeoList* contour = static_cast<GeoList*>(LstData(n));
                GeoPt2 s, e;
                CrvStartPoint(static_cast<GeoCurve*>(LstFirstData(contour)), &s);
                CrvEndPoint(static_cast<GeoCurve*>(LstLastData(contour)), &e);
                const bool closes = GeoPtEqual(&s, &e) != 0;
                closedContours += closes;
                EXPECT_TRUE(closes || GeoDist(&s, &e) > 1e-3 * height)
                    << text << " at height " << height << ": a contour ends " << GeoDist(&s, &e) << " from its start";
                LstDestroyWith(contour, CrvFreeItem);
            }
            LstDestroy(contours);
            LstDestroy(curves);
        }
        EXPECT_GE(closedContours, closedStrokes) << height;
    }
}

}  // namespace
