// links: etch_model
// Any program may put bytes in the private clipboard format: every block must read and
// merge without a crash, an overrun or a hang, and a refused block must change nothing.
#include "kernel/geo_list.h"
#include "model/clip_block_io.h"
#include "model/database.h"
#include "model/db_merge.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDatabase pasted;
    const int layers = pasted.GetLayers()->count;
    if (!DbReadClipboard(data, size, &pasted)) {
        if (pasted.GetItemCount() != 0 || pasted.GetLayers()->count != layers)
            std::abort();
        return 0;
    }
    // Merged the way Paste does it: degenerate and duplicate entities dropped.
    CDatabase drawing;
    GeoList* entities = LstCreate();
    GeoList* newLayers = LstCreate();
    if (entities && newLayers && DbMerge(&drawing, &pasted, nullptr, 0, entities, newLayers, 1) &&
        pasted.GetItemCount() != 0)
        std::abort();
    LstDestroy(entities);
    LstDestroy(newLayers);
    return 0;
}
