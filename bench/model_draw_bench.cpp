// links: etch_model etch_platform
// Drawing speed of the model on a full-HD window: 10,000 mixed entities through the view
// record, and the grid at one dot per pixel in both modes (Esc polled after every dot).
#include "kernel/geo_curve.h"
#include "model/database.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_grid.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "platform/wnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

CWnd& Window()
{
    static CWnd* wnd = [] {
        auto* w = new CWnd;
        w->Create(nullptr, "bench", 0, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
        return w;
    }();
    return *wnd;
}

// A view of one world unit per pixel.
std::unique_ptr<CDBView> MakeView()
{
    auto view = std::make_unique<CDBView>();
    view->Attach(&Window(), GeoBox{0, 0, kWidth - 4.0, kHeight - 4.0}, 8);
    return view;
}

void FillMixed(CDatabase& db, int count)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> x(-100, kWidth + 100), y(-100, kHeight + 100), r(2, 300), a(0, 6.28);
    std::uniform_int_distribution<int> colour(0, 15);
    for (int i = 0; i < count; ++i) {
        const GeoPt2 p{x(gen), y(gen)}, q{x(gen), y(gen)};
        CDBEntity* e = nullptr;
        switch (i % 5) {
        case 0:
            e = new CLine(p, q);
            break;
        case 1:
            e = new CArc(CrvNewArc(&p, r(gen), a(gen), a(gen), 1));
            break;
        case 2:
            e = new CCircle(p, r(gen));
            break;
        case 3:
            e = new CDBPoint(p);
            break;
        default: {
            GeoCurve* c = CrvStartPline(&p);
            for (int k = 0; k < 4; ++k) {
                const GeoPt2 v{p.x + x(gen) / 10, p.y + y(gen) / 10};
                c = CrvPlineAddPoint(c, &v);
            }
            e = new CPline(c);
        }
        }
        e->SetColor(colour(gen));
        db.AddEntity(e, 0, nullptr);
    }
}

void BM_DrawDatabase(benchmark::State& state)
{
    CDatabase db;
    FillMixed(db, 10000);
    auto view = MakeView();
    for (auto _ : state) {
        view->BeginDraw();
        view->DrawDatabase(&db, nullptr);
        view->EndDraw();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrawDatabase)->Unit(benchmark::kMillisecond);

void BM_GridOneDotPerPixel(benchmark::State& state)
{
    auto view = MakeView();
    const GeoBox extents{-1e5, -1e5, 1e5, 1e5};
    long dots = 0;
    for (auto _ : state) {
        view->BeginDraw();
        // Just over a pixel apart: slow mode converts every dot (at one pixel or less it
        // would step in pixels like fast mode).
        dots = DrawGrid(view.get(), extents, 1.0001, int(state.range(0)), 0, VP_DRAW);
        view->EndDraw();
    }
    state.counters["dots"] = double(dots);
    state.SetItemsProcessed(state.iterations() * dots);
}
BENCHMARK(BM_GridOneDotPerPixel)->Arg(0)->Arg(1)->ArgNames({"slow"})->Unit(benchmark::kMillisecond);
}  // namespace

