// links: etch_editor
// A whole engraving job as the Engrave wizard runs it on an opened drawing: the DXF file read,
// every entity engraved in one toolpath (curves, chaining into contours, depth passes) and the
// NC program written through the shipped post-processor; beside it, reading the drawing alone,
// the wizard's Generate alone (the drawing open, its one toolpath holding every entity) and
// writing the program of ready toolpaths alone. Drawings of 1,000 to 110,000 entities
// (lines, arcs and groups in the proportions of the DXF drawing benchmark).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

#include "bench_drawing.h"
#include "cam/cam_info.h"
#include "cam/depth_passes.h"
#include "cam/engraving_info.h"
#include "cam/nc_job.h"
#include "cam/nc_program.h"
#include "cam/post_def.h"
#include "cam/toolpath_element.h"
#include "dxf/adapter/dxf_adapter.h"
#include "editor/etchel_doc_curves.h"
#include "platform/winapp.h"

namespace {

const std::string kFolder = "/tmp/cam_job_bench_" + std::to_string(getpid()) + "/";

// The drawings and programs live in kFolder for the run.
struct Scratch {
    Scratch() { Shell("mkdir -p '" + kFolder + "'"); }
    ~Scratch() { Shell("rm -rf '" + kFolder + "'"); }
    static void Shell(const std::string& command)
    {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "failed: %s\n", command.c_str());
    }
} g_scratch;
const std::string kShipped = ETCH_SOURCE_DIR "/resources/install/AppData/";

// The DXF file of a drawing of about that many entities, written once.
std::string DrawingFile(int entities)
{
    static std::map<int, std::string> files;
    auto found = files.find(entities);
    if (found != files.end())
        return found->second;
    std::string path = kFolder + "drawing_" + std::to_string(entities) + ".dxf";
    CDatabase db;
    FillBenchDrawing(db, entities / 11 * 10, entities / 11, entities / 110);
    DxfWriteDrawing(&db, path.c_str());
    files[entities] = path;
    return path;
}

struct Job {
    CWinApp app{"cam_job_bench"};
    CCamInfo cam;
    CEngravingInfo toolpath;

    Job()
    {
        cam.m_toolLibPath = kShipped + "Data/dvmtools.ini";
        cam.LoadTools();
        std::snprintf(cam.m_postFolder, sizeof cam.m_postFolder, "%sPosts", kShipped.c_str());
        std::snprintf(cam.m_currentPostFile, sizeof cam.m_currentPostFile, "VKT3300.PST");
        cam.m_ncFolder = kFolder;
        cam.m_ncFileName = "job.NC";
        toolpath.m_toolId = 1;
        toolpath.m_tool = cam.m_toolLib.GetTool(1);
        toolpath.m_toolDiameter = toolpath.m_tool ? toolpath.m_tool->Diam : 0.125;
        toolpath.m_feed = 41;
        toolpath.m_plungeFeed = 13;
        toolpath.m_spindleSpeed = 7639;
        toolpath.m_rapidHeight = 0.5;
        CamSetEntityCurveConverter(EtchelDocEntityCurves);
    }
    ~Job() { CamSetEntityCurveConverter(nullptr); }

    int Engrave(const CDatabase& db)
    {
        toolpath.SetSelection(db.GetItems());
        CEngravingInfo* list[] = {&toolpath};
        const int result = CamWriteNCFile(&cam, list, 1);
        toolpath.SetSelection(nullptr);
        return result;
    }
};

long FileSize(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size;
}

void BM_ReadDrawing(benchmark::State& state)
{
    const std::string path = DrawingFile(int(state.range(0)));
    for (auto _ : state) {
        CDatabase db;
        benchmark::DoNotOptimize(DxfReadDrawing(&db, path.c_str()));
    }
    state.counters["entities"] = double(state.range(0));
}

// The program of ready toolpaths: only the post-processor's writing is timed.
void BM_WriteProgram(benchmark::State& state)
{
    Job job;
    CDatabase db;
    DxfReadDrawing(&db, DrawingFile(int(state.range(0))).c_str());
    GeoList* curves = CEngravingInfo::EntitiesToCurves(db.GetItems(), nullptr);
    ToolpathParams params;
    InitToolpathParams(&params);
    job.toolpath.GetToolpathParams(&params);
    GeoList* lists = LstCreate();
    MakeEngravePasses(curves, &params, lists);
    LstDestroyWith(curves, CrvFreeItem);
    GeoList* operations = LstCreate();
    LstAppend(operations, TpNewOperation(&params, lists));
    PostDef def;
    PostDefInit(&def);
    PostReadFile(job.cam.GetPostFilePath().c_str(), &def);
    NcJobInfo info = {job.cam.m_toolSummary, job.cam.m_toolSummaryCount, "", PostStock{}, 0};
    const std::string nc = job.cam.GetNcFilePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(NcWriteProgram(nc.c_str(), &def, &info, nullptr, operations));
    state.counters["bytes"] = double(FileSize(nc));
    TpFreeOperation((TpOperation*)LstFirstData(operations));
    LstDestroy(operations);
    PostDefFree(&def);
}

void Report(benchmark::State& state, Job& job, int result)
{
    if (result != NCJOB_WRITTEN)
        state.SkipWithError("the job was not written");
    state.counters["entities"] = double(state.range(0));
    state.counters["bytes"] = double(FileSize(job.cam.GetNcFilePath()));
}

// Generate on the last page: the toolpath's entities to curves, contours and passes, and the
// program written. It should take at most twice as long as reading the drawing.
void BM_Generate(benchmark::State& state)
{
    Job job;
    CDatabase db;
    DxfReadDrawing(&db, DrawingFile(int(state.range(0))).c_str());
    int result = 0;
    for (auto _ : state)
        result = job.Engrave(db);
    Report(state, job, result);
}

void BM_WholeJob(benchmark::State& state)
{
    Job job;
    const std::string path = DrawingFile(int(state.range(0)));
    int result = 0;
    for (auto _ : state) {
        CDatabase db;
        DxfReadDrawing(&db, path.c_str());
        result = job.Engrave(db);
    }
    Report(state, job, result);
}

const int kSizes[] = {1000, 10000, 110000};

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadDrawing)->Apply(Sizes);
BENCHMARK(BM_Generate)->Apply(Sizes);
BENCHMARK(BM_WriteProgram)->Apply(Sizes);
BENCHMARK(BM_WholeJob)->Apply(Sizes);

}  // namespace
