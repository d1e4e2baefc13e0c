// TrueType text: outlines from Glyfex on the renderer's memory context, with a font of
// the cell height made once per text; scale from the font's ascent; the Render settings.
#include <gtest/gtest.h>

#include "glyfex/glyfex.h"
#include "kernel/geo_box.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "model/font_attr.h"
#include "model/pt2.h"
#include "model/text_layout.h"
#include "model/text_render.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/font_face.h"
#include "platform/winapp.h"
#include "tests/model/text_record_support.h"

#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

CWinApp g_app("Text TrueType Test");

const CFontAttr kArial("Arial", 0);

class TrueTypeText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitTextRenderer(), 1); }
};

// What a sink sees of the renderer while the text is laid out.
struct Seen {
    std::vector<PlacedPoint> points;
    std::set<const CFont*> fonts;
    double ascent = 0;
    TextRenderContext* renderer = nullptr;
};

int SeeRenderer(TextLayoutRec* layout, const GeoPt2* p, int isMove)
{
    Seen* seen = static_cast<Seen*>(layout->user);
    seen->points.push_back({p->x, p->y, isMove, layout->segState, layout->pen});
    seen->fonts.insert(seen->renderer->GetMemoryDC()->GetCurrentFont());
    seen->ascent = seen->renderer->GetAscent();
    return 1;
}

Seen LaySeen(TextRenderContext& rc, const char* text, const CFontAttr& font, double height = 10)
{
    Seen seen;
    seen.renderer = &rc;
    EXPECT_EQ(TextLayoutWith(rc, 1, height, 0, 0, CPt2(0, 0), text, nullptr, SeeRenderer, &seen, &font), 1);
    return seen;
}

LOGFONT CellFont(const char* face, int cell)
{
    LOGFONT lf;
    CFontAttr(face, 0).FillLogFont(&lf);
    lf.lfHeight = -cell;
    return lf;
}

TEST_F(TrueTypeText, AscentFromTheFontAtTheCellHeight)
{
    const LOGFONT lf = CellFont("Arial", 288);
    const std::shared_ptr<const FontFace> face = FontResolveFace(lf);
    ASSERT_TRUE(face);
    ASSERT_EQ(face->family, "Liberation Sans") << "Arial resolves to its metric twin";
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->face, FT_SFNT_OS2));
    ASSERT_TRUE(os2);
    const double expected = os2->usWinAscent * 288.0 / face->face->units_per_EM;

    CDC* mem = GetTextRenderer().GetMemoryDC();
    ASSERT_TRUE(mem);
    const CFont* before = mem->GetCurrentFont();
    const Seen seen = LaySeen(GetTextRenderer(), "H", kArial);
    EXPECT_NEAR(seen.ascent, expected, 1.0);
    EXPECT_EQ(mem->GetCurrentFont(), before) << "the memory context's font is restored";
    EXPECT_EQ(GetTextRenderer().GetActiveEngine(), nullptr);

    GeoBox box;
    TextComputeExtents(&kArial, 1, 10, 0, 0, CPt2(0, 0), "H", nullptr, box);
    EXPECT_NEAR(box.ymin, 0, 0.05) << "H sits on the base line";
    EXPECT_NEAR(box.ymax, 10, 0.5) << "H is about one text height high";
}

TEST_F(TrueTypeText, OneFontForTheWholeText)
{
    CDC* mem = GetTextRenderer().GetMemoryDC();
    const CFont* before = mem->GetCurrentFont();
    const long created = FontCreationCount();
    const Seen seen = LaySeen(GetTextRenderer(), "HHHHHHHHHHHHHHHHHHHH abc 0123", kArial);
    ASSERT_FALSE(seen.points.empty());
    EXPECT_EQ(FontCreationCount() - created, 1) << "one font made for the whole text";
    EXPECT_EQ(seen.fonts.size(), 1u) << "every character's outline came from the same font object";
    EXPECT_NE(*seen.fonts.begin(), before);
    EXPECT_EQ(mem->GetCurrentFont(), before);

    // A stroke text in between leaves the memory context alone.
    const Seen stroke = LaySeen(GetTextRenderer(), "HH", CFontAttr());
    EXPECT_EQ(stroke.fonts.size(), 1u);
    EXPECT_EQ(*stroke.fonts.begin(), before);
    EXPECT_EQ(stroke.ascent, 10000);
}

TEST_F(TrueTypeText, SpacingComesFromTheRenderer)
{
    // The Render defaults: a space of 0.30 and a gap of 0.05 text heights.
    const Seen tight = LaySeen(GetTextRenderer(), "HH", kArial);
    const Seen spaced = LaySeen(GetTextRenderer(), "H H", kArial);
    ASSERT_FALSE(tight.points.empty());
    ASSERT_FALSE(spaced.points.empty());
    EXPECT_NEAR(spaced.points.back().pen.x - tight.points.back().pen.x, 3.0, 1e-9);

    // H's advance: the gap plus its rightmost outline point.
    double right = 0;
    for (const PlacedPoint& p : tight.points)
        if (p.pen.x == 0)
            right = std::max(right, p.x);
    EXPECT_NEAR(tight.points.back().pen.x, right + 0.5, 1e-9);
}

// Distance from q to the polyline through pts.
double DistanceToPolyline(const GeoPt2& q, const std::vector<GeoPt2>& pts)
{
    double best = 1e300;
    for (size_t k = 1; k < pts.size(); ++k) {
        GeoPt2 foot;
        const double t = GeoProjectOnLine(&pts[k - 1], &pts[k], &q, &foot);
        const GeoPt2& near = t <= 0 ? pts[k - 1] : (t >= 1 ? pts[k] : foot);
        best = std::min(best, GeoDist(&q, &near));
    }
    return best;
}

struct Flattened {
    std::vector<std::vector<GeoPt2>> contours;  // device units at the cell height
};

int CollectFlat(GlyphPath* path)
{
    Flattened* f = static_cast<Flattened*>(path->user);
    if (path->event == GLYPH_EV_MOVE)
        f->contours.emplace_back();
    if (path->event == GLYPH_EV_MOVE || path->event == GLYPH_EV_LINE)
        f->contours.back().push_back({double(path->curX), double(path->curY)});
    return 1;
}

TEST_F(TrueTypeText, CurvesLieOnTheGlyphOutline)
{
    // The glyph flattened finely by Glyfex itself, on a context of the test's own.
    const LOGFONT lf = CellFont("Arial", 288);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    const double height = 10, scale = height * 1.33 / tm.tmAscent;

    for (const char* ch : {"S", "O", "g", "&", "e", "3"}) {
        Flattened flat;
        GlyphSink sink = {0, CollectFlat, &flat};
        ASSERT_EQ(RenderCharacter(&dc, *ch, &sink), 1) << ch;
        std::vector<std::vector<GeoPt2>> outline;
        for (auto& contour : flat.contours) {
            outline.emplace_back();
            for (const GeoPt2& p : contour)
                outline.back().push_back({p.x * scale, p.y * scale});
        }

        GeoList* curves = LstCreate();
        TextToCurves(&kArial, 1, height, 0, 0, CPt2(0, 0), ch, nullptr, curves);
        int arcs = 0;
        double worst = 0;
        for (GeoListNode* n = LstHead(curves); n; n = LstTail(n)) {
            const GeoCurve* c = static_cast<GeoCurve*>(LstData(n));
            arcs += c->type == CRV_ARC;
            for (int k = 0; k <= 8; ++k) {
                const GeoParam at = {c->start.t + (c->end.t - c->start.t) * k / 8, 0};
                GeoPt2 q;
                ASSERT_TRUE(CrvEvalAt(c, &at, &q));
                double d = 1e300;
                for (const auto& contour : outline)
                    d = std::min(d, DistanceToPolyline(q, contour));
                worst = std::max(worst, d);
            }
        }
        EXPECT_GT(arcs, 0) << ch << ": its quadratic segments became arcs";
        EXPECT_LT(worst, 0.02 * height) << ch;
        LstDestroyWith(curves, CrvFreeItem);
    }
}

TEST_F(TrueTypeText, AMissingFaceFallsBackToASubstitute)
{
    const CFontAttr missing("No Such Face Anywhere", 0);
    const Seen seen = LaySeen(GetTextRenderer(), "H", missing);
    ASSERT_FALSE(seen.points.empty()) << "fontconfig's substitute draws it";
    EXPECT_GT(seen.ascent, 200);
    EXPECT_LT(seen.ascent, 320);
    GeoBox box;
    TextComputeExtents(&missing, 1, 10, 0, 0, CPt2(0, 0), "H", nullptr, box);
    EXPECT_NEAR(box.ymax, 10, 1.0);
}

class RenderSettings : public ::testing::Test {
protected:
    void Use(const std::string& section)
    {
        m_ini = ::testing::TempDir() + "/render_" + std::to_string(::getpid()) + ".ini";
        std::ofstream(m_ini) << section;
        m_previous = g_app.SetProfileName(m_ini.c_str());
    }
    void TearDown() override
    {
        g_app.SetProfileName(m_previous.c_str());
        std::remove(m_ini.c_str());
    }
    std::string m_ini, m_previous;
};

TEST_F(RenderSettings, ReadOnceWithSoundFallbacks)
{
    struct Case {
        const char* ini;
        int cell;
        double spacing, ratio;
    };
    const Case cases[] = {
        {"", 288, 0.05, 0.30},
        {"[Render]\nCharSpacing=10\nSpaceRatio=50\nFontHeight=144\n", 144, 0.10, 0.50},
        {"[Render]\nFontHeight=0\n", 288, 0.05, 0.30},
        {"[Render]\nFontHeight=-20\n", 288, 0.05, 0.30},
        {"[Render]\nFontHeight=99999999\n", 288, 0.05, 0.30},
    };
    for (const Case& c : cases) {
        Use(c.ini);
        TextRenderContext rc;
        ASSERT_EQ(rc.Init(), 1) << c.ini;
        EXPECT_EQ(rc.GetCellHeight(), c.cell) << c.ini;
        EXPECT_DOUBLE_EQ(rc.GetCharSpacing(), c.spacing) << c.ini;
        EXPECT_DOUBLE_EQ(rc.GetSpaceRatio(), c.ratio) << c.ini;
        EXPECT_TRUE(rc.GetEngine().IsLoaded());

        // Whatever the cell, an H is about one text height high.
        const Seen seen = LaySeen(rc, "H", kArial);
        double top = 0;
        for (const PlacedPoint& p : seen.points)
            top = std::max(top, p.y);
        EXPECT_NEAR(top, 10, 0.5) << c.ini;
        EXPECT_NEAR(seen.ascent, c.cell * 0.905, 2) << c.ini << ": the ascent at the cell height";

        std::ofstream(m_ini) << "[Render]\nFontHeight=500\n";
        EXPECT_EQ(rc.Init(), 1);
        EXPECT_EQ(rc.GetCellHeight(), c.cell) << "read once";
        TearDown();
    }
}

}  // namespace
