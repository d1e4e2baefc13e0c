// Helpers of the drawing-file adapter tests: a text listing of a database's drawing that two
// databases can be compared by, and counts of its top-level entities by kind.
#pragma once

#include <functional>
#include <map>
#include <string>

class CDatabase;

// One line per live top-level item of the drawing (display-only items left out), group
// members indented under their group; numbers to 5 decimals, arcs direction-free.
std::string AdapterListing(const CDatabase& db);
// Live top-level items by kind: "LINE", "ARC", "CIRCLE", "POINT", "TEXT", "POLYLINE", "INSERT".
std::map<std::string, int> AdapterCounts(const CDatabase& db);
// Runs fn with the file size limit lowered to bytes, so that writing beyond it fails part-way
// (as on a full disk); fn's result.
int AdapterWithFileSizeLimit(long bytes, const std::function<int()>& fn);
