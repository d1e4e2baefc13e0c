// links: etch_cam
// The NC writer on an engraving of a 300-character text cut at three depth levels
// (about 20,000 toolpath elements): time per program and bytes written.
#include "cam/nc_program.h"
#include "cam/post_def.h"
#include "cam/post_handlers.h"
#include "cam/post_state.h"
#include "cam/toolpath_element.h"
#include "cam/toolpath_params.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A stroke-like character: three small contours of lines and arcs.
void CharacterCurves(double x0, double y0, std::vector<std::vector<GeoCurve*>>* contours)
{
    for (int k = 0; k < 3; ++k) {
        double x = x0 + 0.04 * k, y = y0 + 0.03 * k;
        GeoPt2 p[] = {{x, y}, {x + 0.05, y}, {x + 0.05, y + 0.08}, {x + 0.02, y + 0.1}, {x, y + 0.06}};
        std::vector<GeoCurve*> c;
        c.push_back(CrvNewLine(&p[0], &p[1]));
        c.push_back(CrvNewLine(&p[1], &p[2]));
        c.push_back(CrvNewArcBulge(&p[2], &p[3], 0.3));
        c.push_back(CrvNewLine(&p[3], &p[4]));
        c.push_back(CrvNewArcBulge(&p[4], &p[0], -0.2));
        contours->push_back(c);
    }
}

struct Engraving {
    TpOperation* operation = nullptr;
    int elements = 0;
    Engraving()
    {
        std::vector<std::vector<GeoCurve*>> contours;
        for (int i = 0; i < 300; ++i)
            CharacterCurves(0.2 * (i % 30), 0.25 * (i / 30), &contours);
        ToolpathParams params;
        InitToolpathParams(&params);
        params.feed = 41;
        params.plungeFeed = 13;
        params.spindleSpeed = 7639;
        TpBuilder b;
        TpInitBuilder(&params, &b);
        GeoList* lists = LstCreate();
        for (size_t n = 0; n < contours.size(); ++n) {
            GeoList* list = TpNewList();
            if (n == 0)
                TpAddJobStart(list, 0, 0, &b);
            for (double z : {-0.01, -0.02, -0.03}) {
                GeoPt2 s;
                CrvStartPoint(contours[n].front(), &s);
                if (std::fabs(s.x - b.position.x) > 1e-6 || std::fabs(s.y - b.position.y) > 1e-6) {
                    TpAppend(list, TpMakeRetract(&b));
                    TpAppend(list, TpMakeRapid(&b, s.x, s.y));
                    TpAppend(list, TpMakeRapidPlunge(&b, 0.07));
                }
                TpAppend(list, TpMakePlunge(&b, z));
                for (GeoCurve* c : contours[n]) {
                    GeoPt2 e;
                    CrvEndPoint(c, &e);
                    TpAppend(list, c->type == CRV_ARC ? TpMakeArc(&b, c) : TpMakeLinear(&b, e.x, e.y));
                }
            }
            TpAppend(list, TpMakeRetract(&b));
            elements += list->count;
            LstAppend(lists, list);
            for (GeoCurve* c : contours[n])
                CrvFree(c);
        }
        operation = TpNewOperation(&params, lists);
    }
    ~Engraving() { TpFreeOperation(operation); }
};

// The shipped definition, found from this source file's place in the tree.
std::string PostPath()
{
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/bench/"));
    return root + "/resources/install/AppData/Posts/VKT3300.PST";
}

bool ReadPost(PostDef* def, benchmark::State& st)
{
    PostDefInit(def);
    if (PostReadFile(PostPath().c_str(), def) == 1)
        return true;
    st.SkipWithError("cannot read VKT3300.PST");
    return false;
}

void BM_RunElements(benchmark::State& st)
{
    static Engraving job;
    PostDef def;
    if (!ReadPost(&def, st))
        return;
    FILE* out = std::tmpfile();
    long bytes = 0;
    for (auto _ : st) {
        std::rewind(out);
        PostState state;
        PostStateInit(&state, &def, nullptr, 0, "Machinable Wax", nullptr, 0, out);
        benchmark::DoNotOptimize(PostRunElements(job.operation->lists, &state));
        std::fflush(out);
        bytes = std::ftell(out);
    }
    st.counters["elements"] = job.elements;
    st.counters["bytes"] = (double)bytes;
    st.SetItemsProcessed(st.iterations() * job.elements);
    std::fclose(out);
    PostDefFree(&def);
}
BENCHMARK(BM_RunElements)->Unit(benchmark::kMillisecond);

// The whole program with its safe save (temporary file, checked writes, flush to disk).
void BM_WriteProgram(benchmark::State& st)
{
    static Engraving job;
    PostDef def;
    if (!ReadPost(&def, st))
        return;
    GeoList operations = {nullptr, nullptr, 0};
    LstAppend(&operations, job.operation);
    NcJobInfo info = {nullptr, 0, "Machinable Wax", {0, 0, 0, 3, 2, 1}, 0};
    std::string path = std::string(P_tmpdir) + "/etch_cam_bench.nc";
    for (auto _ : st)
        benchmark::DoNotOptimize(NcWriteProgram(path.c_str(), &def, &info, nullptr, &operations));
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        std::fseek(f, 0, SEEK_END);
        st.counters["bytes"] = (double)std::ftell(f);
        std::fclose(f);
    }
    std::remove(path.c_str());
    st.counters["elements"] = job.elements;
    LstClear(&operations);
    PostDefFree(&def);
}
BENCHMARK(BM_WriteProgram)->Unit(benchmark::kMillisecond);

}  // namespace
