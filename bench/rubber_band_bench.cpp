// links: etch_editor
// Cursor feedback on a full-HD window: one cursor step (XOR erase with the old points,
// XOR draw with the new) of a rubber line with its length label, the full-window
// cross-hair and the snap pick box, and of a moving image of 100 entities.
#include "editor/rubber_band_figures.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "platform/wnd.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

// Labels need fonts, so a Qt application.
void EnsureGui()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

CWnd& Window()
{
    static CWnd* wnd = [] {
        auto* w = new CWnd;
        w->Create(nullptr, "bench", 0, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
        return w;
    }();
    return *wnd;
}

// Steps along a diagonal, one pixel each, with the task's change flags.
void RunSteps(benchmark::State& state, CSelBkProcDflt& head)
{
    CDBView view;
    view.Attach(&Window(), GeoBox{0, 0, kWidth - 4.0, kHeight - 4.0}, 8);
    CSelState cursor;
    cursor.m_pView = &view;
    cursor.SetChangeFlags(1);
    head.Draw(&cursor, FALSE);
    int i = 0;
    for (auto _ : state) {
        head.Draw(&cursor, TRUE);
        const CPt2 w(100 + i % 1500, 100 + (i % 1500) / 2.0);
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
    EnsureGui();
    CSelBkProcDflt head;
    head.SetPickBoxMode(PICKBOX_SNAP);
    CSelBkProcLineLen band;
    band.SetAnchor(CPt2(50, 50));
    CSelBkProc::Append(&head, &band);
    RunSteps(state, head);
}
BENCHMARK(BM_LineBandStep);

void BM_MoveBandStepOf100Entities(benchmark::State& state)
{
    EnsureGui();
    CDatabase db;
    GeoList* images = LstCreate();
    for (int k = 0; k < 100; ++k) {
        CDBEntity* e = k % 2 ? static_cast<CDBEntity*>(new CLine(k * 5.0, 20, k * 5.0 + 40, 90))
                             : new CCircle(CPt2(k * 5.0, 60), 15);
        db.AddEntity(e, 0, nullptr);
        LstAppend(images, e);
    }
    CSelBkProcDflt head;
    CSelBkProcMove band;
    band.SetEntities(images);
    band.SetAnchor(CPt2(0, 0));
    CSelBkProc::Append(&head, &band);
    RunSteps(state, head);
    LstDestroy(images);
}
BENCHMARK(BM_MoveBandStepOf100Entities);

}  // namespace
