// links: etch_cam
// Saving the shipped 21-slot tool library (315 keys) over a copy of itself, as the tool
// dialogs do: time per whole-library save, each one reaching the disk.
#include "cam/tool_library.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string ShippedLibrary()
{
    return std::string(ETCH_SOURCE_DIR) + "/resources/install/AppData/Data/dvmtools.ini";
}

void ToolLibrarySave(benchmark::State& state)
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/etch_bench_XXXXXX";
    if (!mkdtemp(&folder[0])) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/dvmtools.ini";
    {
        std::ifstream in(ShippedLibrary(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::ofstream(path, std::ios::binary) << bytes.str();
    }
    CToolLibrary lib;
    if (!lib.Load(path.c_str())) {
        state.SkipWithError("the shipped library does not load");
        return;
    }
    for (auto _ : state)
        if (!lib.Save(path.c_str()))
            state.SkipWithError("save failed");
    std::remove(path.c_str());
    ::rmdir(folder.c_str());
}
BENCHMARK(ToolLibrarySave)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
