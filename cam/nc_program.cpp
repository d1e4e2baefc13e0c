#include "cam/nc_program.h"

#include "cam/post_def.h"
#include "cam/post_handlers.h"
#include "cam/post_template.h"
#include "cam/toolpath_element.h"
#include "kernel/geo_list.h"
#include "platform/safe_save.h"

#include <cstdio>
#include <vector>

// The program result of an operation that the writer refused to cut, or 0. An invalid
// element only cuts its operation short.
static int Refusal(int ran)
{
    switch (ran) {
    case POST_ERR_NO_FEED: return NC_NO_FEED;
    case POST_ERR_SPINDLE_SPEED: return NC_SPINDLE_SPEED;
    case POST_ERR_SPEED_NOT_SET: return NC_SPEED_NOT_SET;
    default: return 0;
    }
}

int NcWriteProgram(const char* path, PostDef* def, const NcJobInfo* job,
                   const GeoList* description, const GeoList* operations)
{
    if (!PostDefUsable(def))
        return NC_BAD_DEFINITION;
    // The program goes out in large blocks rather than the stream's small default ones;
    // the buffer outlives the save, which closes the stream.
    std::vector<char> buffer(size_t(1) << 20);
    // Binary: the writer puts CR LF itself.
    CSafeSave nc;
    if (!nc.Open(path) || !nc.Stream())
        return NC_CANNOT_CREATE;
    std::setvbuf(nc.Stream(), buffer.data(), _IOFBF, buffer.size());
    PostState state;
    PostStateInit(&state, def, job->tools, job->toolCount, job->materialName, &job->stock,
                  job->metric, nc.Stream());
    PostWriteLines(&state, description);
    PostWriteStart(&state);
    for (GeoListNode* n = LstHead(operations); n; n = LstTail(n)) {
        const TpOperation* operation = (const TpOperation*)LstData(n);
        // A refusal abandons the save: the old file stays.
        if (const int refused = Refusal(PostRunElements(operation->lists, &state)))
            return refused;
    }
    PostWriteEnd(&state);
    return nc.Commit() ? NC_WRITTEN : NC_WRITE_FAILED;
}
