// Writing one whole NC program through a post-processor definition: the job description,
// the program start, every operation's elements and the program end, saved safely.
#pragma once

#include "cam/post_state.h"

struct CamToolSummary;
struct GeoList;
struct PostDef;

struct NcJobInfo {
    const CamToolSummary* tools;
    int toolCount;
    const char* materialName;
    PostStock stock;
    int metric;
};

enum {
    NC_WRITTEN = 0,
    NC_CANNOT_CREATE = -3,
    NC_WRITE_FAILED = -4,  // the old file at the path is kept
    NC_NO_FEED = -5,         // an operation would cut without a feed; nothing is written
    NC_BAD_DEFINITION = -6,  // the definition is incomplete or lacks its plunge or retract
    NC_SPINDLE_SPEED = -7,   // a spindle speed outside the machine's range; nothing is written
    NC_SPEED_NOT_SET = -8    // the definition starts the spindle before stating its speed
};

// description: text lines (char*) written as they are; operations: TpOperation records.
// An operation with an invalid element is cut short there and the program goes on.
int NcWriteProgram(const char* path, PostDef* def, const NcJobInfo* job,
                   const GeoList* description, const GeoList* operations);
