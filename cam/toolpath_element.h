// Toolpath elements: the neutral list of machine actions handed from the engraving passes
// to the NC writer, and the builder that makes them from a running machine state.
#pragma once

#include "kernel/geo_curve3.h"
#include "kernel/geo_list.h"

struct GeoCurve;
struct ToolpathParams;

enum {
    TPE_ENTITY_UNDEFINED = 0,
    TPE_ARC = 1,
    TPE_CONTOUR_2D = 2,
    TPE_CONTOUR_3D = 3,
    TPE_HOME = 4,
    TPE_HOME_RETURN = 5,
    TPE_MACHINE_CS = 6,
    TPE_LINEAR = 7,
    TPE_PLUNGE = 8,
    TPE_RAMP_PLUNGE = 9,
    TPE_RAPID = 10,
    TPE_RETRACT = 11,
    TPE_RPLUNGE = 12,
    TPE_TPLUNGE = 13,
    TPE_NMTYPE = 14,
    TPE_START = 101,
    TPE_END = 102,
    TPE_LINEAR_FEED = 103,
    TPE_SET_PLANE = 104,
    TPE_SPINDLE = 105,
    TPE_SPINDLE_SPEED = 106,
    TPE_PLUNGE_FEED = 107,
    TPE_SET_RAPID_DEPTH = 108,
    TPE_SET_CUTTING_DEPTH = 109,
    TPE_SET_CLEARANCE_DEPTH = 110,
    TPE_DWELL = 111,
    TPE_WAIT_INPUT = 112,
    TPE_CUTCOMP = 113,
    TPE_AUXILLARY = 114,
    TPE_COOLANT = 115,
    TPE_SELECT_TOOL = 116,
    TPE_OPSTOP = 117,
    TPE_STOP = 118,
    TPE_PREP_FN = 119,
    TPE_REWIND = 120,
    TPE_CALL_SUBPROG = 121,
    TPE_LITERAL = 122,
    TPE_COMMENT = 123,
    TPE_MACRO = 124,
    TPE_MESSAGE = 125,
    TPE_NEW_COORD_SYS = 126
};

// 1 for the codes 1..14 and 101..126.
int TpIsValidCode(int code);

// Data by code: a G3Vec target for LINEAR, PLUNGE, RAPID, RETRACT and RPLUNGE; TpArcData;
// TpStartData; an int for SELECT_TOOL and SPINDLE; TpAuxData; a double for SPINDLE_SPEED,
// LINEAR_FEED, PLUNGE_FEED and DWELL.
struct TpElement {
    int code;
    int dataInline;  // 1: the data shares the element's own block (the builder's elements)
    void* data;      // owned
};

struct TpArcData {
    G3Vec centre;  // at the cutting height
    G3Vec end;
    double radius;
    G3Curve* curve;  // owned
};

struct TpStartData {
    G3Vec start;
    int mode;
    int tool;
    double linearFeed;
    double plungeFeed;
    double approachClearance;
    double spindleSpeed;
    int spindle;
    int aux0;
    int aux1;
};

struct TpAuxData {
    int index;  // 0 or 1
    int state;  // 1 on, 0 off
};

struct TpOperation {
    char name[80];
    GeoList* lists;  // owned list of element lists
};

struct TpBuilder {
    int mode;
    double rapidHeight;
    double topOfStock;
    double cuttingLevel;
    double approachClearance;
    int tool;
    double linearFeed;
    double plungeFeed;
    double spindleSpeed;
    int spindle;
    int aux[2];
    double height;
    G3Vec position;
    G3Vec jobStart;
};

void TpInitBuilder(const ToolpathParams* params, TpBuilder* builder);

GeoList* TpNewList(void);
// Appends the element; an element that cannot be appended is freed. Null then.
GeoListNode* TpAppend(GeoList* list, TpElement* element);
// Null when data is null or memory runs out (the data is then left to the caller).
TpElement* TpNewElement(int code, void* data);
TpOperation* TpNewOperation(const ToolpathParams* params, GeoList* lists);

// Constructors: each returns the new element (none when memory runs out, with nothing
// left allocated) and moves the builder as the element says.
TpElement* TpMakeSelectTool(TpBuilder* builder);
TpElement* TpMakeStart(TpBuilder* builder, const G3Vec* point);
TpElement* TpMakeSpindle(TpBuilder* builder, int state);
TpElement* TpMakeAux(TpBuilder* builder, int index, int state);
TpElement* TpMakeRetract(TpBuilder* builder);
TpElement* TpMakeRapid(TpBuilder* builder, double x, double y);
TpElement* TpMakeRapidTo(TpBuilder* builder, const G3Vec* point);
TpElement* TpMakeRapidPlunge(TpBuilder* builder, double z);
TpElement* TpMakePlunge(TpBuilder* builder, double z);
TpElement* TpMakeLinear(TpBuilder* builder, double x, double y);
// arc: a GeoCurve of type 1, lifted into the horizontal plane at the current height. An
// arc record without a circle (straight, or collapsed to a point) gives a linear move.
TpElement* TpMakeArc(TpBuilder* builder, const GeoCurve* arc);

// Select tool, start at (x, y, rapid height), spindle on, both auxiliary outputs, retract
// and rapid to the start; the point becomes the job start point.
void TpAddJobStart(GeoList* list, double x, double y, TpBuilder* builder);

void TpFreeElement(TpElement* element);
void TpFreeElementList(GeoList* list);
void TpFreeOperationLists(GeoList* lists);
void TpFreeOperation(TpOperation* operation);
