// links: etch_model
// Any program may put bytes in the private clipboard format: every block must parse
// without a crash, an overrun or a hang, and a refused block must leave no records.
#include "model/clip_block_parse.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ClipRecord> records;
    if (!ClipParseBlock(data, size, records) && !records.empty())
        std::abort();
    return 0;
}
