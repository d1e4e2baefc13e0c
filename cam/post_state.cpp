#include "cam/post_state.h"

#include "cam/post_def.h"
#include "cam/post_handlers.h"

#include <cmath>
#include <cstring>

void PostStateInit(PostState* state, PostDef* def, const CamToolSummary* tools, int toolCount,
                   const char* materialName, const PostStock* stock, int metric, FILE* out)
{
    PostInitHandlers(def);
    std::memset(state, 0, sizeof *state);
    state->x = state->y = state->z = 99.0;
    state->tool = 1;
    state->tools = tools;
    state->toolCount = toolCount;
    state->lineNumber = def->firstLineNumber;
    state->lineIncrement = def->lineIncrement;
    state->feed = state->linearFeed = state->plungeFeed = state->spindleSpeed = -1.0;
    state->statedSpeed = -1.0;
    state->checkedFeed = std::nan("");
    state->arcIncremental = def->arcIncremental;
    state->lastPlane = POST_PLANE_XY;
    state->out = out;
    state->def = def;
    state->materialName = materialName;
    if (stock)
        state->stock = *stock;
    state->metric = metric;
    // Every file starts from the same memory, so the same job always gives the same file.
    PostResetModal();
}
