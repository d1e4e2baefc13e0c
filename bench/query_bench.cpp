// links: etch_editor
// Tools > Query over 1,000 lines stacked on one another: one pick lists them all in the
// Query window and shows the first (its marks, its box and its description rows).
#include "editor/cmd_query.h"
#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"
#include "platform/wnd_input.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_QueryPickOver1000StackedLines(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    auto* doc = new EtchelDoc;
    auto* view = new CEtchelView;
    for (int i = 0; i < 1000; ++i)
        doc->AddEntity(new CLine(-1, 0, 1, 0), 0, nullptr);
    doc->AddView(view);
    view->Create(nullptr, "bench", WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
    view->OnInitialUpdate();
    view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_ALL);
    view->UpdateWindow();
    view->SetTask(CreateQueryTask(*view));
    // The pixel of the lines' middle.
    CPt2 middle(0, 0);
    POINT p;
    view->GetViewRecord()->WorldToDevice(middle, p);
    for (auto _ : state) {
        SetCursorPos(p.x, p.y);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(p.x), WORD(p.y)));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(p.x), WORD(p.y)));
    }
    view->SetTask(nullptr);
    view->DestroyWindow();
    delete doc;
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QueryPickOver1000StackedLines)->Unit(benchmark::kMillisecond);

}  // namespace
