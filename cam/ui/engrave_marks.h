// The marks the engraving wizard puts on the drawing: the toolpath flag of the entities a
// toolpath holds, and their selected and highlighted marks.
#pragma once

class CEtchelView;
struct GeoList;

// Bits of the mark functions' flags.
enum { ENGRAVE_MARK_SELECTED = 1, ENGRAVE_MARK_HIGHLIGHTED = 2 };

// Sets (on 1) or clears the toolpath flag of every entity of the list (none: nothing).
void MarkEntitiesUsed(const GeoList* list, int on);
// Selects and/or highlights every entity of the list, then repaints the view at once.
void HighlightEntities(CEtchelView* view, const GeoList* list, int flags);
// With a list: deselects and/or unhighlights its entities without repainting. Without one:
// every item of the view's drawing loses both marks, redrawn.
void UnhighlightEntities(CEtchelView* view, const GeoList* list, int flags);
