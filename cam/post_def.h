// A post-processor definition (*.PST): the machine's header numbers and switches and the
// template sections that the NC writer expands at fixed points of the program.
#pragma once

#include "kernel/geo_list.h"

struct TpElement;
struct PostState;

enum {
    POST_SEC_START = 0,
    POST_SEC_PLUNGE = 1,
    POST_SEC_RETRACT = 2,
    POST_SEC_TOOL_CHANGE = 3,
    POST_SEC_END = 4,
    POST_SEC_MODE4 = 5,
    POST_SEC_MODE2 = 6,
    POST_SEC_MODE1_7 = 7,
    POST_SEC_MODE3 = 8,
    POST_SEC_MODE5 = 9,
    POST_SEC_MODE6 = 10,
    POST_SEC_UNUSED = 11,
    POST_SEC_MODE8 = 12,
    POST_SECTION_COUNT = 13
};

// One handler per element code 1..14 and 101..126 (see PostHandlerIndex).
enum { POST_HANDLER_COUNT = 40 };
typedef int (*PostHandler)(const TpElement* element, PostState* state);

struct PostDef {
    GeoList sections[POST_SECTION_COUNT];  // owned text lines (char*), without line ends
    char* name;
    double version;
    double feedFactor;
    double minSpindle;
    double maxSpindle;
    double plungeDivisor;
    int arcIncremental;
    int firstLineNumber;
    int lineIncrement;  // 0: no line numbers
    char* endOfBlock;
    int blankAfterWord;
    // Header values read and kept but not used by the writer.
    double reservedA;
    double reservedB;
    int reservedSwitch;
    char* reservedText;
    PostHandler handlers[POST_HANDLER_COUNT];
    // 1 when the file held every section of its version (the last may end with the file).
    int complete;
};

void PostDefInit(PostDef* def);
void PostDefFree(PostDef* def);

// 1 read (also below version 1.00: name and version only), 0 the file cannot be opened
// (nothing changed), -1 the first line has no colon (the definition is left empty).
int PostReadFile(const char* path, PostDef* def);

// Whether NC programs can be written through the definition: it was read completely and
// its plunge and retract sections state the moves, without which the tool would travel at
// cutting depth between contours.
int PostDefUsable(const PostDef* def);

// The format version in hundredths: (5 + trunc(1000 * version)) / 10.
int PostVersionCode(double version);
