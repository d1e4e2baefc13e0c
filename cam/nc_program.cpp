#include "cam/nc_program.h"

#include "cam/nc_output_file.h"
#include "cam/post_def.h"
#include "cam/post_handlers.h"
#include "cam/post_template.h"
#include "cam/toolpath_element.h"
#include "kernel/geo_list.h"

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
    NcOutputFile nc;
    if (!NcOutputOpen(&nc, path))
        return NC_CANNOT_CREATE;
    PostState state;
    PostStateInit(&state, def, job->tools, job->toolCount, job->materialName, &job->stock,
                  job->metric, nc.file);
    PostWriteLines(&state, description);
    PostWriteStart(&state);
    for (GeoListNode* n = LstHead(operations); n; n = LstTail(n)) {
        const TpOperation* operation = (const TpOperation*)LstData(n);
        const int refused = Refusal(PostRunElements(operation->lists, &state));
        if (refused) {
            NcOutputAbort(&nc);
            return refused;
        }
    }
    PostWriteEnd(&state);
    return NcOutputCommit(&nc) ? NC_WRITTEN : NC_WRITE_FAILED;
}
