// Running toolpath elements through the NC writer.
#pragma once

struct GeoList;
struct PostDef;
struct PostState;
struct TpElement;

// Results of a handler that refuses: a cut without a feed the controller can use (F0), a
// spindle started at a speed outside the machine's range, or started before the program
// told the controller the speed.
enum { POST_ERR_INVALID = -1, POST_ERR_NO_FEED = -2, POST_ERR_SPINDLE_SPEED = -3, POST_ERR_SPEED_NOT_SET = -4 };

void PostInitHandlers(PostDef* def);
// -1 for an invalid element code (or a malformed element), a handler's refusal; otherwise
// 0, after the code's handler when it has one.
int PostDispatchElement(const TpElement* element, PostState* state);
// One operation: PostResetModal, then every element of every list in order. 0, or the
// first negative result (the rest of the operation is skipped).
int PostRunElements(const GeoList* lists, PostState* state);
