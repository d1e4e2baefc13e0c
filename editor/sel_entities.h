// The selection rules of the entity-selection task: a click picks what lies under the
// selection box, a window's second corner selects what it encloses (dragged to the right)
// or touches (to the left), Shift adds, CapsLock cycles through stacked entities, "A"
// selects all or, when all are selected already, none. Every change is redrawn through
// the view record. The task (with its prompts, steps and parent) calls these.
#pragma once

#include "model/database.h"
#include "platform/windef.h"

#include <string>

class CPt2;
class CViewport;
struct GeoList;

// The first click at p (fromClick: a mouse press with keyFlags, else a typed point).
// Unless a Shift click or CapsLock on, everything is deselected first. With CapsLock the
// entities under the box take turns; otherwise each one's selection is toggled. 1 when
// an entity was under the box.
int SelEntitiesPick(CDatabase* db, CViewport* vp, DbItemFilter filter, const CPt2& p, int fromClick, UINT keyFlags);
// The window from p1 to p2; unless the second corner was a Shift click everything is
// deselected first, then the qualifying entities' selection is toggled.
void SelEntitiesWindow(CDatabase* db, CViewport* vp, DbItemFilter filter, const CPt2& p1, const CPt2& p2,
                       int fromClick, UINT keyFlags);
// "A": every entity the filter passes selected, or deselected when that changed nothing.
void SelEntitiesToggleAll(CDatabase* db, CViewport* vp, DbItemFilter filter);
// Accepting: the selected top-level entities in a new list, which then are highlighted
// instead of selected; null (nothing changed) when none is selected.
GeoList* SelEntitiesAccept(CDatabase* db);
// The status text "%ld Selected" with the number of selected top-level entities.
std::string SelEntitiesCountText(const CDatabase* db);
