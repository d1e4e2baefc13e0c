#include "cam/toolpath_element.h"

#include "cam/toolpath_params.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_mem.h"

#include <cstdio>
#include <cstring>

void TpInitBuilder(const ToolpathParams* params, TpBuilder* builder)
{
    std::memset(builder, 0, sizeof *builder);
    builder->mode = params->mode;
    builder->rapidHeight = params->rapidHeight;
    builder->topOfStock = params->topOfStock;
    builder->cuttingLevel = params->finalDepth;
    builder->approachClearance = 0.07;
    builder->tool = params->toolId;
    builder->linearFeed = params->feed;
    builder->plungeFeed = params->plungeFeed;
    builder->spindleSpeed = params->spindleSpeed;
    builder->aux[0] = params->aux1;
    builder->aux[1] = params->aux2;
    builder->height = params->rapidHeight;
}

TpOperation* TpNewOperation(const ToolpathParams* params, GeoList* lists)
{
    TpOperation* operation = (TpOperation*)MemAlloc(sizeof(TpOperation));
    if (!operation)
        return nullptr;
    std::snprintf(operation->name, sizeof operation->name, "%s", params->name);
    operation->lists = lists;
    return operation;
}

// The data goes into the element's own block: a toolpath holds millions of elements, and
// one block each halves the allocations of making and freeing them.
static_assert(sizeof(TpElement) % alignof(double) == 0, "element data must follow aligned");

// An element holding a copy of size bytes from value.
static TpElement* MakeElement(int code, const void* value, size_t size)
{
    TpElement* element = (TpElement*)MemAlloc(sizeof(TpElement) + size);
    if (!element)
        return nullptr;
    element->code = code;
    element->dataInline = 1;
    element->data = element + 1;
    std::memcpy(element->data, value, size);
    return element;
}

// A move to p: the element, and on success the builder's position and height follow.
static TpElement* MakeMove(TpBuilder* builder, int code, G3Vec p)
{
    TpElement* element = MakeElement(code, &p, sizeof p);
    if (element) {
        builder->position = p;
        builder->height = p.z;
    }
    return element;
}

TpElement* TpMakeSelectTool(TpBuilder* builder)
{
    return MakeElement(TPE_SELECT_TOOL, &builder->tool, sizeof(int));
}

TpElement* TpMakeStart(TpBuilder* builder, const G3Vec* point)
{
    TpStartData d;
    d.start = *point;
    d.mode = builder->mode;
    d.tool = builder->tool;
    d.linearFeed = builder->linearFeed;
    d.plungeFeed = builder->plungeFeed;
    d.approachClearance = builder->approachClearance;
    d.spindleSpeed = builder->spindleSpeed;
    d.spindle = builder->spindle;
    d.aux0 = builder->aux[0];
    d.aux1 = builder->aux[1];
    TpElement* element = MakeElement(TPE_START, &d, sizeof d);
    if (element) {
        builder->position = *point;
        builder->height = point->z;
    }
    return element;
}

TpElement* TpMakeSpindle(TpBuilder* builder, int state)
{
    TpElement* element = MakeElement(TPE_SPINDLE, &state, sizeof state);
    if (element)
        builder->spindle = state;
    return element;
}

TpElement* TpMakeAux(TpBuilder* builder, int index, int state)
{
    TpAuxData d = {index, state};
    TpElement* element = MakeElement(TPE_AUXILLARY, &d, sizeof d);
    if (element && index >= 0 && index <= 1)
        builder->aux[index] = state;
    return element;
}

TpElement* TpMakeRetract(TpBuilder* builder)
{
    return MakeMove(builder, TPE_RETRACT,
                    G3Vec{builder->position.x, builder->position.y, builder->rapidHeight});
}

TpElement* TpMakeRapid(TpBuilder* builder, double x, double y)
{
    return MakeMove(builder, TPE_RAPID, G3Vec{x, y, builder->height});
}

TpElement* TpMakeRapidTo(TpBuilder* builder, const G3Vec* point)
{
    return MakeMove(builder, TPE_RAPID, *point);
}

TpElement* TpMakeRapidPlunge(TpBuilder* builder, double z)
{
    return MakeMove(builder, TPE_RPLUNGE, G3Vec{builder->position.x, builder->position.y, z});
}

TpElement* TpMakePlunge(TpBuilder* builder, double z)
{
    return MakeMove(builder, TPE_PLUNGE, G3Vec{builder->position.x, builder->position.y, z});
}

TpElement* TpMakeLinear(TpBuilder* builder, double x, double y)
{
    return MakeMove(builder, TPE_LINEAR, G3Vec{x, y, builder->height});
}

TpElement* TpMakeArc(TpBuilder* builder, const GeoCurve* arc)
{
    double h = builder->height;
    GeoPt2 centre, end;
    double radius = 0.0;
    if (!CrvEndPoint(arc, &end))
        return nullptr;
    // A straight or collapsed arc record has no circle to cut: the move is a line to its end.
    if (!CrvArcData(arc, &centre, &radius, nullptr, nullptr, nullptr) || !(radius > 0.0))
        return TpMakeLinear(builder, end.x, end.y);
    G3Vec origin = {0, 0, h}, ax = {1, 0, 0}, ay = {0, 1, 0};
    TpArcData d;
    d.centre = G3Vec{centre.x, centre.y, h};
    d.end = G3Vec{end.x, end.y, h};
    d.radius = radius;
    d.curve = G3CurveFromPlanar(arc, &origin, &ax, &ay);
    TpElement* element = d.curve ? MakeElement(TPE_ARC, &d, sizeof d) : nullptr;
    if (!element) {
        G3CurveFree(d.curve);
        return nullptr;
    }
    builder->position = d.end;
    return element;
}

void TpAddJobStart(GeoList* list, double x, double y, TpBuilder* builder)
{
    G3Vec start = {x, y, builder->rapidHeight};
    TpAppend(list, TpMakeSelectTool(builder));
    TpAppend(list, TpMakeStart(builder, &start));
    TpAppend(list, TpMakeSpindle(builder, 1));
    TpAppend(list, TpMakeAux(builder, 0, builder->aux[0]));
    TpAppend(list, TpMakeAux(builder, 1, builder->aux[1]));
    TpAppend(list, TpMakeRetract(builder));
    TpAppend(list, TpMakeRapidTo(builder, &start));
    builder->jobStart = start;
}
