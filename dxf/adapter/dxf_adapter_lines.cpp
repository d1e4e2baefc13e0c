// Lines the adapter writes itself rather than through the library's records.
#include <charconv>

#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_writer.h"

int DxfWriteFixedLine(DxfFile* file, double value)
{
    char text[400];
    auto r = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return 0;
    *r.ptr = 0;
    return DxfWriteRawLine(file, text);
}

int DxfBeginRawEntity(DxfFile* file, const char* name)
{
    // A POLYLINE written just before is still owed its SEQEND.
    if ((file->state & DXF_SEQEND_OWED) && !DxfWriteSeqend(file))
        return 0;
    return DxfWriteRawLine(file, "  0") && DxfWriteRawLine(file, name);
}
