// links: etch_dxf
// Opens the input as a DXF file and reads all of it the ways the program does: every group,
// the layer table, a header variable, every entity with its INSERT expansions (nested ones as
// the adapter expands them), each curve-like entity converted and written back.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "dxf/dxf_curve.h"
#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_insert.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"

namespace {

void Consume(DxfFile* in, DxfFile* out, DxfEntity* e)
{
    if (GeoCurve* c = DxfEntityToCurve(e)) {
        DxfEntityAttrs attrs = DxfNewEntityAttrs("0", nullptr, -1, 0, nullptr);
        DxfWriteCurve(out, c, &attrs);
        CrvFree(c);
    }
    if (e->type == DXF_INSERT) {
        GeoList* copies = DxfExpandInsert(in, e);
        for (GeoListNode* n = LstHead(copies); n; n = LstTail(n))
            Consume(in, out, (DxfEntity*)LstData(n));
        LstDestroyWith(copies, DxfFreeEntityItem);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string inPath = "/tmp/fuzz_dxf_in_" + std::to_string(getpid()) + ".dxf";
    static const std::string outPath = "/tmp/fuzz_dxf_out_" + std::to_string(getpid()) + ".dxf";
    FILE* f = fopen(inPath.c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    DxfFile* in = DxfOpen(inPath.c_str(), DXF_READ);
    if (!in)
        return 0;
    for (int code; (code = DxfReadGroupCode(in)) != DXF_END_OF_FILE && DxfSkipValue(in, code);) {
    }
    DxfFile* reread = DxfOpen(inPath.c_str(), DXF_READ);
    DxfClose(in);
    in = reread;
    if (!in)
        return 0;
    char layer[DXF_NAME_SIZE];
    DxfReadHeaderVar(in, "$CLAYER", layer);
    if (DxfSeek(in, "LAYER", 2))
        while (DxfTableEntry* t = DxfReadTableEntry(in))
            DxfFreeTableEntry(t);
    DxfFile* out = DxfOpen(outPath.c_str(), DXF_WRITE | DXF_ASCII);
    if (DxfSeekEntities(in))
        while (DxfEntity* e = DxfReadEntity(in)) {
            Consume(in, out, e);
            DxfFreeEntity(e);
        }
    DxfClose(out);
    DxfClose(in);
    return 0;
}
