// Saving without ever losing the old file: the drawing is written to the safe save's
// temporary file, which replaces the target only when everything reached the disk.
#include "dxf/adapter/dxf_adapter_steps.h"
#include "platform/safe_save.h"

int DxfSaveReplacing(const char* path, int (*write)(DxfFile* file, void* context), void* context)
{
    if (!write)
        return 0;
    CSafeSave save;
    if (!save.Open(path))
        return 0;
    DxfFile* file = DxfOpen(save.TempPath().c_str(), DXF_WRITE | DXF_ASCII);
    if (!file)
        return 0;
    int ok = write(file, context);
    ok = DxfClose(file) && ok;
    return ok && save.Commit();
}
