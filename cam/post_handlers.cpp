#include "cam/post_handlers.h"

#include "cam/post_arc.h"
#include "cam/post_def.h"
#include "cam/post_state.h"
#include "cam/post_template.h"
#include "cam/post_words.h"
#include "cam/toolpath_element.h"
#include "kernel/geo_list.h"

#include <cmath>

static int HandlerIndex(int code)
{
    if (code >= 1 && code <= 14)
        return code - 1;
    if (code >= 101 && code <= 126)
        return code - 101 + 14;
    return -1;
}

int TpIsValidCode(int code)
{
    return HandlerIndex(code) >= 0;
}

static const G3Vec* Target(const TpElement* e)
{
    return (const G3Vec*)e->data;
}

static int OnSelectTool(const TpElement* e, PostState* s)
{
    int tool = *(const int*)e->data;
    if (tool != s->tool) {
        s->tool = tool;
        PostWriteToolChange(s);
        // The change (and the controller's own M6) stops the spindle; the operation's
        // spindle element must start it again.
        s->spindle = 0;
    }
    return 0;
}

static int OnStart(const TpElement* e, PostState* s)
{
    const TpStartData* d = (const TpStartData*)e->data;
    s->mode = d->mode;
    s->tool = d->tool;
    s->linearFeed = d->linearFeed;
    s->plungeFeed = d->plungeFeed;
    s->spindleSpeed = d->spindleSpeed;
    PostWriteModeStart(s);
    return 0;
}

// The machine's range from the definition's header; a definition without one only asks
// for a turning spindle.
static int SpeedInRange(const PostDef* def, double speed)
{
    if (!(speed > 0.0) || !std::isfinite(speed))
        return 0;
    return !(def->maxSpindle > 0.0) || (speed >= def->minSpindle && speed <= def->maxSpindle);
}

static int OnSpindle(const TpElement* e, PostState* s)
{
    int value = *(const int*)e->data;
    if (value != s->spindle) {
        if (value == 1 || value == 2) {
            // A spindle started at S0, or at whatever speed the controller had last, ruins
            // the cut or the tool.
            if (!SpeedInRange(s->def, s->spindleSpeed))
                return POST_ERR_SPINDLE_SPEED;
            if (!(std::fabs(s->statedSpeed - s->spindleSpeed) <= 0.01))
                return POST_ERR_SPEED_NOT_SET;
        }
        static const int kCodes[] = {5, 3, 4};
        char m[POST_WORD_MAX];
        const char* word = value >= 0 && value <= 2 ? PostMCode(kCodes[value], m) : nullptr;
        PostWriteBlock(s, &word, 1);
        s->spindle = value;
    }
    return 0;
}

static int OnAux(const TpElement* e, PostState* s)
{
    const TpAuxData* d = (const TpAuxData*)e->data;
    if (d->index < 0 || d->index > 1)
        return 0;
    int on = d->state != 0;
    if (on != s->aux[d->index]) {
        char m[POST_WORD_MAX];
        int code = d->index == 0 ? (on ? 8 : 9) : (on ? 10 : 11);
        const char* word = PostMCode(code, m);
        PostWriteBlock(s, &word, 1);
        s->aux[d->index] = on;
    }
    return 0;
}

static int OnSpindleSpeed(const TpElement* e, PostState* s)
{
    s->spindleSpeed = *(const double*)e->data;
    char w[POST_WORD_MAX];
    const char* word = PostSWord(s->spindleSpeed, w);
    if (word)
        s->statedSpeed = s->spindleSpeed;
    PostWriteBlock(s, &word, 1);
    return 0;
}

static int OnLinearFeed(const TpElement* e, PostState* s)
{
    s->linearFeed = *(const double*)e->data;
    return 0;
}

static int OnPlungeFeed(const TpElement* e, PostState* s)
{
    s->plungeFeed = *(const double*)e->data;
    return 0;
}

static int OnDwell(const TpElement* e, PostState* s)
{
    s->dwell = *(const double*)e->data;
    char g[POST_WORD_MAX], f[POST_WORD_MAX];
    const char* words[] = {PostGCode(4, g), PostLetterNumber('F', s->dwell, 1, f)};
    PostWriteBlock(s, words, 2);
    return 0;
}

static void SetPosition(PostState* s, const G3Vec* p)
{
    s->x = p->x;
    s->y = p->y;
    s->z = p->z;
}

static void RapidMove(PostState* s, const G3Vec* p)
{
    if (p->x == s->x && p->y == s->y && p->z == s->z)
        return;
    char g[POST_WORD_MAX], x[POST_WORD_MAX], y[POST_WORD_MAX], z[POST_WORD_MAX];
    const char* zw = PostZWord(p->z, z);
    if (zw) {
        const char* words[] = {PostGCode(0, g), zw};
        PostWriteBlock(s, words, 2);
    }
    const char* words[] = {PostGCode(0, g), PostXWord(p->x, x), PostYWord(p->y, y)};
    PostWriteBlock(s, words, 3);
    SetPosition(s, p);
}

static int OnRapid(const TpElement* e, PostState* s)
{
    RapidMove(s, Target(e));
    return 0;
}

static int OnRapidPlunge(const TpElement* e, PostState* s)
{
    double z = Target(e)->z;
    if (z == s->z)
        return 0;
    G3Vec p = {s->x, s->y, z};
    RapidMove(s, &p);
    g_postModal.z = z;
    g_postModal.f = s->feed;
    return 0;
}

// Asked before every move, so the answer for the feed asked last is kept.
static int FeedUsable(PostState* s, double feed)
{
    if (feed == s->checkedFeed)
        return s->checkedFeedUsable;
    char word[POST_WORD_MAX];
    double last = g_postModal.f;
    g_postModal.f = -1.0;
    int usable = PostFWord(feed, word) != nullptr;
    g_postModal.f = last;
    s->checkedFeed = feed;
    s->checkedFeedUsable = usable;
    return usable;
}

static int OnPlunge(const TpElement* e, PostState* s)
{
    double z = Target(e)->z;
    if (z == s->z)
        return 0;
    if (!FeedUsable(s, s->plungeFeed))
        return POST_ERR_NO_FEED;
    s->z = z;
    s->feed = s->plungeFeed;
    g_postModal.g = -1;
    PostWritePlunge(s);
    g_postModal.z = z;
    g_postModal.f = s->feed;
    return 0;
}

static int OnRetract(const TpElement* e, PostState* s)
{
    double z = Target(e)->z;
    if (z == s->z)
        return 0;
    s->z = z;
    g_postModal.g = -1;
    PostWriteRetract(s);
    g_postModal.z = z;
    return 0;
}

int PostLinearMove(PostState* s, const G3Vec* p)
{
    if (!FeedUsable(s, s->linearFeed))
        return POST_ERR_NO_FEED;
    s->feed = s->linearFeed;
    char g[POST_WORD_MAX], x[POST_WORD_MAX], y[POST_WORD_MAX], z[POST_WORD_MAX], f[POST_WORD_MAX];
    const char* words[] = {PostGCode(1, g), PostXWord(p->x, x), PostYWord(p->y, y),
                           PostZWord(p->z, z), PostFWord(s->feed, f)};
    PostWriteBlock(s, words, 5);
    SetPosition(s, p);
    return 0;
}

static int OnLinear(const TpElement* e, PostState* s)
{
    return PostLinearMove(s, Target(e));
}

static int OnArc(const TpElement* e, PostState* s)
{
    const TpArcData* d = (const TpArcData*)e->data;
    if (!FeedUsable(s, s->linearFeed))
        return POST_ERR_NO_FEED;
    PostWriteArc(s, d);
    return 0;
}

static int OnEnd(const TpElement*, PostState*)
{
    return 0;
}

void PostInitHandlers(PostDef* def)
{
    for (PostHandler& h : def->handlers)
        h = nullptr;
    struct Entry {
        int code;
        PostHandler handler;
    };
    static const Entry kTable[] = {
        {TPE_SELECT_TOOL, OnSelectTool},  {TPE_START, OnStart},
        {TPE_SPINDLE, OnSpindle},         {TPE_AUXILLARY, OnAux},
        {TPE_SPINDLE_SPEED, OnSpindleSpeed}, {TPE_LINEAR_FEED, OnLinearFeed},
        {TPE_PLUNGE_FEED, OnPlungeFeed},  {TPE_DWELL, OnDwell},
        {TPE_RAPID, OnRapid},             {TPE_RPLUNGE, OnRapidPlunge},
        {TPE_PLUNGE, OnPlunge},           {TPE_RETRACT, OnRetract},
        {TPE_LINEAR, OnLinear},           {TPE_ARC, OnArc},
        {TPE_END, OnEnd},
    };
    for (const Entry& entry : kTable)
        def->handlers[HandlerIndex(entry.code)] = entry.handler;
}

// Element data from outside the builder must not move the tool to an unknown place.
static int Finite3(const G3Vec* p)
{
    return std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z);
}

static int WellFormed(const TpElement* e)
{
    if (!e->data)
        return 0;
    switch (e->code) {
    case TPE_LINEAR:
    case TPE_PLUNGE:
    case TPE_RAPID:
    case TPE_RETRACT:
    case TPE_RPLUNGE: return Finite3(Target(e));
    case TPE_ARC: {
        const TpArcData* d = (const TpArcData*)e->data;
        return d->curve && Finite3(&d->centre) && Finite3(&d->end);
    }
    default: return 1;
    }
}

int PostDispatchElement(const TpElement* element, PostState* state)
{
    int index = element ? HandlerIndex(element->code) : -1;
    if (index < 0 || !WellFormed(element))
        return POST_ERR_INVALID;
    PostHandler handler = state->def->handlers[index];
    if (!handler)
        return 0;
    int result = handler(element, state);
    return result < 0 ? result : 0;
}

// A toolpath's nodes and elements lie all over the heap, and each one read cold waits for
// memory: while one element is written, the node after the next and the next element are
// fetched.
static void FetchAhead(const GeoListNode* node)
{
    if (const GeoListNode* next = LstTail(node)) {
        __builtin_prefetch(LstTail(next));
        __builtin_prefetch(LstData(next));
    }
}

int PostRunElements(const GeoList* lists, PostState* state)
{
    PostResetModal();
    for (GeoListNode* n = LstHead(lists); n; n = LstTail(n))
        for (GeoListNode* m = LstHead((const GeoList*)LstData(n)); m; m = LstTail(m)) {
            FetchAhead(m);
            int result = PostDispatchElement((const TpElement*)LstData(m), state);
            if (result < 0)
                return result;
        }
    return 0;
}
