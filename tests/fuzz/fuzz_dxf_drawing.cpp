// links: etch_drawing_files
// Reads the input as a drawing into a database, as opening a file does, and writes what was
// read back out as a drawing.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "dxf/adapter/dxf_adapter.h"
#include "model/database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string inPath = "/tmp/fuzz_dxf_drawing_in_" + std::to_string(getpid()) + ".dxf";
    static const std::string outPath = "/tmp/fuzz_dxf_drawing_out_" + std::to_string(getpid()) + ".dxf";
    FILE* f = fopen(inPath.c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    CDatabase db;
    DxfReadDrawing(&db, inPath.c_str());
    DxfWriteDrawing(&db, outPath.c_str());
    return 0;
}
