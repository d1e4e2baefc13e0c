// links: etch_editor
// The drawing view on a full-HD window with the DXF benchmark's drawing (100,000 lines,
// 10,000 arcs, 1,000 groups of ten lines): a full repaint, Zoom All with and without its
// repaint, and one cursor step of dragging 5,000 selected entities (their moving image).
#include "bench_drawing.h"
#include "bench_screen.h"
#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "editor/rubber_band_figures.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "platform/resource_ids.h"
#include "platform/wnd_input.h"

#include <benchmark/benchmark.h>

namespace {

// The document with the drawing and its view in a visible window at screen (0, 0).
struct DrawingOnScreen {
    EtchelDoc* doc = new EtchelDoc;
    CEtchelView* view = new CEtchelView;
    DrawingOnScreen()
    {
        EnsureBenchGui();
        FillBenchDrawing(*doc, 100000, 10000, 1000);
        doc->AddView(view);
        view->Create(nullptr, "bench", WS_VISIBLE, RECT{0, 0, kBenchWidth, kBenchHeight}, nullptr, 0);
        view->OnInitialUpdate();
        view->UpdateWindow();
    }
    ~DrawingOnScreen()
    {
        view->DestroyWindow();
        delete doc;
    }
};

DrawingOnScreen& Screen()
{
    static DrawingOnScreen* s = new DrawingOnScreen;
    return *s;
}

void BM_RepaintOf120000Entities(benchmark::State& state)
{
    CEtchelView& view = *Screen().view;
    for (auto _ : state) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
    }
}
BENCHMARK(BM_RepaintOf120000Entities)->Unit(benchmark::kMillisecond);

void BM_ZoomAllOf120000Entities(benchmark::State& state)
{
    CEtchelView& view = *Screen().view;
    for (auto _ : state)
        view.SendMessage(WM_COMMAND, ID_VIEW_ZOOM_ALL);
    view.ValidateRect(nullptr);
}
BENCHMARK(BM_ZoomAllOf120000Entities)->Unit(benchmark::kMillisecond);

void BM_ZoomAllAndRepaintOf120000Entities(benchmark::State& state)
{
    CEtchelView& view = *Screen().view;
    for (auto _ : state) {
        view.SendMessage(WM_COMMAND, ID_VIEW_ZOOM_ALL);
        view.UpdateWindow();
    }
}
BENCHMARK(BM_ZoomAllAndRepaintOf120000Entities)->Unit(benchmark::kMillisecond);

// A command dragging the entities' image from its base point, as Move does after the
// idle task's press on the selection.
class CDragTask : public CSelPointTask {
public:
    explicit CDragTask(GeoList* entities) : CSelPointTask(2, 0)
    {
        m_band.SetEntities(entities);
        m_band.SetAnchor(CPt2(0, 0));
    }
    void BeginStep1() override
    {
        AddBkProc(&m_band);
        Resume();
    }
    BOOL Execute() override { return TRUE; }

private:
    CSelBkProcMove m_band;
};

void BM_DragStepOf5000SelectedEntities(benchmark::State& state)
{
    DrawingOnScreen& s = Screen();
    CEtchelView& view = *s.view;
    GeoList* selected = LstCreate();
    int n = 0;
    for (GeoListNode* node = LstHead(s.doc->GetItems()); node && n < 5000; node = LstTail(node)) {
        auto* item = static_cast<CDBItem*>(LstData(node));
        if (item->GetGroupId() == 0 && item->GetType() == DB_ITEM_CURVE) {
            item->SetSelected(1);
            LstAppend(selected, item);
            ++n;
        }
    }
    view.SetTask(new CDragTask(selected));
    int i = 0;
    for (auto _ : state) {
        const POINT p{200 + i % 1000, 200 + (i % 1000) / 2};
        SetCursorPos(p.x, p.y);
        view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(p.x), WORD(p.y)));
        ++i;
    }
    view.SetTask(nullptr);
    view.UpdateWindow();
    LstDestroy(selected);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragStepOf5000SelectedEntities)->Unit(benchmark::kMillisecond);

}  // namespace
