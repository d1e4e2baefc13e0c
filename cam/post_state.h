// The NC writer's state for one NC file, and the modal memory of the last words written.
#pragma once

#include <cstdio>

struct CamToolSummary;
struct PostDef;

struct PostStock {
    double originX, originY, originZ;
    double sizeX, sizeY, sizeZ;
};

enum { POST_PLANE_XY = 0, POST_PLANE_XZ = 1, POST_PLANE_YZ = 2 };

struct PostState {
    double x, y, z;  // where the program last left the tool
    int tool;
    const CamToolSummary* tools;
    int toolCount;
    int aux[2];
    int mode;
    long long lineNumber;
    int lineIncrement;  // 0 or less: no line numbers
    double feed;        // the feed the next F word states
    double linearFeed;
    double plungeFeed;
    double spindleSpeed;
    double statedSpeed;  // the speed the last S word written told the controller; -1 none
    double dwell;
    double checkedFeed;  // the feed last checked for a usable F word (NaN: none yet)
    int checkedFeedUsable;
    int arcIncremental;
    int lastPlane;
    int spindle;  // 0 off, 1 clockwise, 2 counter-clockwise
    FILE* out;
    PostDef* def;
    const char* materialName;
    PostStock stock;
    int metric;
};

// Last written words, one memory for the writer module.
struct PostModal {
    double x, y, z;
    int g, m;
    double f, s;
};
extern PostModal g_postModal;

// X = Y = Z = 99, G = M = -1, F = S = -1; at the start of every operation and every file.
void PostResetModal(void);

void PostStateInit(PostState* state, PostDef* def, const CamToolSummary* tools, int toolCount,
                   const char* materialName, const PostStock* stock, int metric, FILE* out);
