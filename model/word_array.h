// Arrays of 16-bit words (command ids) and the operations with which the context menu
// intersects the commands that the selected entities offer.
#pragma once

#include "platform/windef.h"

#include <vector>

typedef std::vector<WORD> CWordArray;

// Appends count values after the last element; count 0 does nothing. Returns 1.
int WordArrayAppend(CWordArray& array, const WORD* values, int count);
// Removes the last occurrence of value; 1 when one was removed.
int WordArrayRemove(CWordArray& array, WORD value);
// array := the multiset intersection of both, in array's order; other is emptied. Returns 1.
int WordArrayIntersect(CWordArray& array, CWordArray& other);
