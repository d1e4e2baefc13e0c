// links: etch_editor
// Cursor feedback on a full-HD window: one cursor step (XOR erase with the old points,
// XOR draw with the new) of a rubber line with its length label, the full-window
// cross-hair and the snap pick box, of a moving image of 100 and of 5,000 entities (and of
// 5,000 turning or reflected ones), of the Offset preview of a 10,000-vertex polyline,
// crossing to the other side at every step (the offsets computed again) or staying on one
// side (only drawn), and the text preview of Draw > Text: a 64-character TrueType string
// laid out again at the cursor's height.
#include "bench_screen.h"
#include "editor/draw_text.h"
#include "editor/edit_values.h"
#include "editor/offset_band.h"
#include "editor/rubber_band_figures.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/font_attr.h"
#include "model/text_render.h"
#include "platform/wnd.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

CWnd& Window()
{
    static CWnd* wnd = [] {
        auto* w = new CWnd;
        w->Create(nullptr, "bench", 0, RECT{0, 0, kBenchWidth, kBenchHeight}, nullptr, 0);
        return w;
    }();
    return *wnd;
}

// A diagonal, one pixel a step.
CPt2 Diagonal(int i)
{
    return CPt2(100 + i % 1500, 100 + (i % 1500) / 2.0);
}

// Steps to the points of path, with the task's change flags.
void RunSteps(benchmark::State& state, CSelBkProcDflt& head, const std::function<CPt2(int)>& path = Diagonal)
{
    CDBView view;
    view.Attach(&Window(), GeoBox{0, 0, kBenchWidth - 4.0, kBenchHeight - 4.0}, 8);
    CSelState cursor;
    cursor.m_pView = &view;
    cursor.SetChangeFlags(1);
    head.Draw(&cursor, FALSE);
    int i = 0;
    for (auto _ : state) {
        head.Draw(&cursor, TRUE);
        const CPt2 w = path(i);
        POINT d;
        view.WorldToDevice(w, d);
        cursor.m_cursorDev = cursor.m_gridDev = cursor.m_finalDev = d;
        cursor.m_raw = cursor.m_grid = cursor.m_final = w;
        cursor.m_drawnRaw = cursor.m_drawnGrid = cursor.m_drawnFinal = w;
        head.Draw(&cursor, FALSE);
        ++i;
    }
    head.Draw(&cursor, TRUE);
    state.SetItemsProcessed(state.iterations());
}

void BM_LineBandStep(benchmark::State& state)
{
    EnsureBenchGui();
    CSelBkProcDflt head;
    head.SetPickBoxMode(PICKBOX_SNAP);
    CSelBkProcLineLen band;
    band.SetAnchor(CPt2(50, 50));
    CSelBkProc::Append(&head, &band);
    RunSteps(state, head);
}
BENCHMARK(BM_LineBandStep);

void BM_TextPreviewBandStep(benchmark::State& state)
{
    EnsureBenchGui();
    InitTextRenderer();
    const std::string text = "Etchelworks engraves TrueType text: 0123456789 ABCDEFGHIJ abcdef";
    const CFontAttr font("DejaVu Sans", 4);
    CSelBkProcDflt head;
    CSelBkProcText band;
    band.SetAnchor(CPt2(50, 50));
    band.SetText(&text, &font);
    CSelBkProc::Append(&head, &band);
    RunSteps(state, head);
    state.counters["characters"] = double(text.size());
}
BENCHMARK(BM_TextPreviewBandStep)->Unit(benchmark::kMillisecond);

// The image of entities moved, turned or reflected with the cursor; the number of
// entities is the argument.
template <class Band>
void EntityBandSteps(benchmark::State& state)
{
    EnsureBenchGui();
    CDatabase db;
    GeoList* images = LstCreate();
    for (int k = 0; k < state.range(0); ++k) {
        const double x = (k % 400) * 4.5, y = (k / 400) * 80.0;
        CDBEntity* e = k % 2 ? static_cast<CDBEntity*>(new CLine(x, y + 20, x + 40, y + 90))
                             : new CCircle(CPt2(x, y + 60), 15);
        db.AddEntity(e, 0, nullptr);
        LstAppend(images, e);
    }
    CSelBkProcDflt head;
    Band band;
    band.SetEntities(images);
    band.SetAnchor(CPt2(0, 0));
    CSelBkProc::Append(&head, &band);
    RunSteps(state, head);
    LstDestroy(images);
}

void BM_MoveBandStep(benchmark::State& state)
{
    EntityBandSteps<CSelBkProcMove>(state);
}
BENCHMARK(BM_MoveBandStep)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RotateBandStep(benchmark::State& state)
{
    EntityBandSteps<CSelBkProcRotate>(state);
}
BENCHMARK(BM_RotateBandStep)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_MirrorBandStep(benchmark::State& state)
{
    EntityBandSteps<CSelBkProcMirror>(state);
}
BENCHMARK(BM_MirrorBandStep)->Arg(5000)->Unit(benchmark::kMillisecond);

// A wave of 10,000 vertices across the window; the cursor crosses it at every step
// (flip) or runs along above it (move).
void OffsetPreview(benchmark::State& state, bool flip)
{
    EnsureBenchGui();
    std::vector<GeoPt2> pts;
    auto wave = [](double x) { return 540 + 300 * std::sin(x / 150); };
    for (int i = 0; i < 10000; ++i) {
        const double x = 60 + i * 0.18;
        pts.push_back({x, wave(x)});
    }
    CDatabase db;
    auto* pline = new CPline(CrvNewPlinePts(pts.data(), static_cast<int>(pts.size())));
    db.AddEntity(pline, 0, nullptr);
    const double saved = GetOffsetDistance();
    SetOffsetDistance(5);
    CSelBkProcDflt head;
    COffsetBkProc band;
    band.SetSource(pline);
    CSelBkProc::Append(&head, &band);
    RunSteps(state, head, [&](int i) {
        const double x = 800 + i % 200;
        return CPt2(x, wave(x) + (flip && i % 2 ? -40 : 40));
    });
    state.counters["computed"] = band.GetComputations();
    SetOffsetDistance(saved);
}

void BM_OffsetPreviewSideFlip(benchmark::State& state)
{
    OffsetPreview(state, true);
}
BENCHMARK(BM_OffsetPreviewSideFlip)->Unit(benchmark::kMillisecond);

void BM_OffsetPreviewMoveOnOneSide(benchmark::State& state)
{
    OffsetPreview(state, false);
}
BENCHMARK(BM_OffsetPreviewMoveOnOneSide)->Unit(benchmark::kMillisecond);

}  // namespace
