// The two items that make a DXF file a drawing template: the description comment after
// "$TMPLDESC" and the grid spacing "$GRIDUNIT", both in the header.
#include <cmath>
#include <cstring>

#include "dxf/adapter/dxf_adapter.h"
#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_record.h"
#include "kernel/geo_tol.h"

int DxtWriteDescription(DxfFile* file, const char* description)
{
    return DxfWriteString(file, 999, "$TMPLDESC") && DxfWriteString(file, 999, description ? description : "");
}

int DxtWriteGridUnit(DxfFile* file, double spacing)
{
    return DxfWriteRawLine(file, "9") && DxfWriteRawLine(file, "$GRIDUNIT") && DxfWriteRawLine(file, " 10") &&
           DxfWriteFixedLine(file, spacing) && DxfWriteRawLine(file, " 20") && DxfWriteFixedLine(file, spacing);
}

int DxtReadDescription(const char* path, std::string& description)
{
    DxfFile* file = DxfOpen(path, DXF_READ);
    if (!file)
        return 0;
    int found = DxfFindGroup(file, 999, "$TMPLDESC", nullptr);
    if (found) {
        // The comment that follows, before the next group 0 or 9; a record field of code 999
        // would hold only 31 characters.
        char text[256] = "";
        for (;;) {
            int code = DxfReadGroupCode(file);
            if (code == DXF_END_OF_FILE || code == 0 || code == 9)
                break;
            if (code == 999) {
                DxfReadString(file, text, sizeof text);
                break;
            }
            if (!DxfSkipValue(file, code))
                break;
        }
        description = text;
    }
    DxfClose(file);
    return found;
}

int DxtReadGridUnit(const char* path, double* spacing)
{
    DxfFile* file = DxfOpen(path, DXF_READ);
    if (!file)
        return 0;
    double grid[2] = {0, 0};
    int found = DxfReadHeaderVar(file, "$GRIDUNIT", grid) && grid[0] > g_geoZeroTol && std::isfinite(grid[0]);
    DxfClose(file);
    if (found && spacing)
        *spacing = grid[0];
    return found;
}
