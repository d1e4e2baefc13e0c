// How often the rubber bands of the draw, zoom, pan and measure commands redraw, counted on
// the real commands in the harness: each band of the running task sits between two probes
// of the chain that compare the client image, so a pass in which the image changed between
// them is a pass in which that band drew. With the grid snap on, a cursor step that keeps
// the snapped point (or a move onto the same pixel) must leave every band alone; a step to
// another grid point redraws each of them, erasing and drawing.
#include "editor/dlg_text.h"
#include "editor/draw_line.h"
#include "editor/rubber_band.h"
#include "editor/sel_point_task.h"
#include "model/text_render.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class SnapshotProbe : public CSelBkProc {
public:
    explicit SnapshotProbe(const CWnd& window) : m_window(window) {}
    void Draw(CSelState* task, BOOL erase) override
    {
        // A deep copy: the window's own image must not be shared while it is drawn on.
        shot = m_window.ClientImage().copy();
        DrawNext(task, erase);
    }
    QImage shot;

private:
    const CWnd& m_window;
};

class ChangeProbe : public CSelBkProc {
public:
    ChangeProbe(const CWnd& window, const SnapshotProbe& before) : m_window(window), m_before(before) {}
    void Draw(CSelState* task, BOOL erase) override
    {
        if (m_window.ClientImage() != m_before.shot)
            ++(erase ? erased : drawn);
        DrawNext(task, erase);
    }
    int erased = 0;
    int drawn = 0;

private:
    const CWnd& m_window;
    const SnapshotProbe& m_before;
};

struct Spy {
    Spy(const CWnd& window, CSelBkProc* watched) : band(watched), before(window), after(window, before) {}
    CSelBkProc* band;
    SnapshotProbe before;
    ChangeProbe after;
};

// Every band of the task's chain after the head's own read-out, each between its probes.
std::vector<std::unique_ptr<Spy>> SpyOnBands(CSelPointTask& task, const CWnd& window)
{
    CSelBkProc* head = &task.GetHead();
    std::vector<CSelBkProc*> bands;
    for (CSelBkProc* p = head->GetNext() ? head->GetNext()->GetNext() : nullptr; p; p = p->GetNext())
        bands.push_back(p);
    std::vector<std::unique_ptr<Spy>> spies;
    for (CSelBkProc* band : bands) {
        CSelBkProc::Remove(head, band);
        spies.push_back(std::make_unique<Spy>(window, band));
    }
    for (auto& spy : spies) {
        CSelBkProc::Append(head, &spy->before);
        CSelBkProc::Append(head, spy->band);
        CSelBkProc::Append(head, &spy->after);
    }
    return spies;
}

// Takes the probes out again before they go.
void Unspy(CSelPointTask& task, std::vector<std::unique_ptr<Spy>>& spies)
{
    for (auto& spy : spies) {
        CSelBkProc::Remove(&task.GetHead(), &spy->before);
        CSelBkProc::Remove(&task.GetHead(), &spy->after);
    }
}

}  // namespace

TEST(BandRedraws, OnlyWhenTheSnappedPointMoves)
{
    struct Row {
        const char* what;
        std::function<void(ViewHarness&)> start;  // leaves the command at its band's step
    };
    const auto command = [](UINT id, std::vector<CPt2> clicks) {
        return [id, clicks](ViewHarness& h) {
            if (id == ID_DRAW_LINE)
                h.View().SetTask(CreateDrawLineTask());
            else
                h.cmd(id);
            for (const CPt2& p : clicks)
                h.click(p.x, p.y);
        };
    };
    const Row rows[] = {
        {"line", command(ID_DRAW_LINE, {{1, 1}})},
        {"3 point arc", command(ID_DRAW_ARC3P, {{1, 1}, {2, 2}})},
        {"radius arc", command(ID_DRAW_ARC_RADIUS, {{1, 1}, {2, 1}})},
        {"circle", command(ID_DRAW_CIRCLE, {{1, 1}})},
        {"rectangle", command(ID_DRAW_RECTANGLE, {{1, 1}})},
        {"text", command(ID_DRAW_TEXT, {{1, 1}})},
        {"zoom box", command(ID_VIEW_ZOOM_BOX, {{1, 1}})},
        {"pan", command(ID_VIEW_PAN, {{1, 1}})},
        {"measure distance", command(ID_MEASURE_DISTANCE, {{1, 1}})},
        {"measure angle", command(ID_MEASURE_ANGLE, {{1, 1}, {2, 1}})},
    };
    struct Step {
        CPt2 cursor;
        bool redraws;
    };
    // The grid is 0.5: (3.1, 3.1) and (3.2, 2.9) snap to (3, 3) like the first step.
    const Step steps[] = {
        {{3, 3}, true}, {{3.1, 3.1}, false}, {{3.1, 3.1}, false}, {{3.2, 2.9}, false}, {{3.6, 3}, true}, {{3.6, 3.6}, true},
    };
    InitTextRenderer();  // as the main frame does when it is created
    for (const Row& r : rows) {
        ViewHarness h;
        h.Filter().SetGridSpacing(0.5);
        h.Filter().SetGridSnap(TRUE);
        h.Ui().OnDialog(IDD_ENTER_TEXT, [](CModalDialogHost& d) {
            static_cast<CTextDlg&>(d).m_strText = "Band";
            return IDOK;
        });
        r.start(h);
        auto* task = dynamic_cast<CSelPointTask*>(h.View().GetTaskStack().GetCurrentTask());
        ASSERT_NE(task, nullptr) << r.what;
        h.moveTo(2.5, 2.5);
        std::vector<std::unique_ptr<Spy>> spies = SpyOnBands(*task, h.View());
        ASSERT_FALSE(spies.empty()) << r.what << ": no band to watch";
        for (const Step& s : steps) {
            for (auto& spy : spies)
                spy->after.erased = spy->after.drawn = 0;
            h.moveTo(s.cursor.x, s.cursor.y);
            for (auto& spy : spies) {
                const std::string band = typeid(*spy->band).name();
                const int expected = s.redraws ? 1 : 0;
                EXPECT_EQ(spy->after.erased, expected) << r.what << ", " << band << " erasing at " << s.cursor.x << ", " << s.cursor.y;
                EXPECT_EQ(spy->after.drawn, expected) << r.what << ", " << band << " drawing at " << s.cursor.x << ", " << s.cursor.y;
            }
        }
        Unspy(*task, spies);
    }
}
