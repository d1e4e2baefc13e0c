// links: etch_model etch_platform
// Text layout: 10,000 characters in the stroke font and in TrueType (Liberation Sans
// through Glyfex), into the extents and the curve sinks, and the stroke font's lookup.
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/font_attr.h"
#include "model/pt2.h"
#include "model/text_layout.h"
#include "model/text_render.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 10,000 characters in lines of 100: letters, digits, punctuation and spaces.
std::string TenThousandCharacters()
{
    const std::string line = "The quick brown fox jumps over the lazy dog 0123456789 (ABC) abc, xyz! "
                             "Etchelworks engraves text ###";
    std::string text;
    while (text.size() < 10000) {
        text += line.substr(0, 99);
        text += '\n';
    }
    text.resize(10000);
    return text;
}

void Extents(benchmark::State& state, const CFontAttr& font)
{
    InitTextRenderer();
    const std::string text = TenThousandCharacters();
    for (auto _ : state) {
        GeoBox box;
        TextComputeExtents(&font, 1, 2.5, 0.3, 0, CPt2(0, 0), text.c_str(), nullptr, box);
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
}

void Curves(benchmark::State& state, const CFontAttr& font)
{
    InitTextRenderer();
    const std::string text = TenThousandCharacters();
    int64_t curves = 0;
    for (auto _ : state) {
        GeoList* list = LstCreate();
        TextToCurves(&font, 1, 2.5, 0.3, 0, CPt2(0, 0), text.c_str(), nullptr, list);
        curves = list->count;
        LstDestroyWith(list, CrvFreeItem);
    }
    state.counters["curves"] = double(curves);
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
}

void BM_StrokeExtents(benchmark::State& state) { Extents(state, CFontAttr()); }
void BM_TrueTypeExtents(benchmark::State& state) { Extents(state, CFontAttr("Arial", 0)); }
void BM_StrokeCurves(benchmark::State& state) { Curves(state, CFontAttr()); }
void BM_TrueTypeCurves(benchmark::State& state) { Curves(state, CFontAttr("Arial", 0)); }

// The glyph lookup alone: a map bit and a binary search over the index.
void BM_StrokeFindGlyph(benchmark::State& state)
{
    InitTextRenderer();
    const CStrokeFontEngine& engine = GetTextRenderer().GetEngine();
    int code = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.FindGlyph(code));
        code = (code + 37) & 0xFF;
    }
}

BENCHMARK(BM_StrokeExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrueTypeExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrueTypeCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeFindGlyph);

}  // namespace
