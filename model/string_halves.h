// The two halves of a string-table text "prompt\ntip": the tool-bar tips use the first
// as the status prompt and the second as the tip. A text without a line feed is returned
// whole by both; an id without a text gives "Unknown" (string 2154) to both.
#pragma once

#include "platform/windef.h"

#include <string>

std::string LoadStringBeforeNewline(UINT id);
std::string LoadStringAfterNewline(UINT id);
