// A multi-line text as a list of separately allocated lines, each with a prefix (the NC
// writer turns the job description into comment lines this way).
#pragma once

struct GeoList;

// Splits text at its line feeds (a carriage return before a line feed goes with it),
// prefixes each line (prefix null = none) and appends a copy of each to list, which is
// created when null. The text after the last line feed is the last line, so a text that
// ends with a line break gives a last entry of the prefix alone. Null when text is null
// or empty (nothing is created then) or when memory runs out (nothing is left appended).
GeoList* SplitLinesToList(const char* text, GeoList* list, const char* prefix);
// Frees every string of such a list and the list itself; null is allowed.
void FreeStringList(GeoList* list);
