// Running toolpath elements through the NC writer.
#pragma once

struct GeoList;
struct PostDef;
struct PostState;
struct TpElement;

// Result of a handler that refuses to cut without a feed the controller can use (F0).
enum { POST_ERR_INVALID = -1, POST_ERR_NO_FEED = -2 };

void PostInitHandlers(PostDef* def);
// -1 for an invalid element code (or a malformed element), -2 for a cut without a usable
// feed; otherwise 0, after the code's handler when it has one.
int PostDispatchElement(const TpElement* element, PostState* state);
// One operation: PostResetModal, then every element of every list in order. 0, or the
// first negative result (the rest of the operation is skipped).
int PostRunElements(const GeoList* lists, PostState* state);
