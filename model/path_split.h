// Splitting a path into its folder and file name, and joining them again. Paths use the
// system's separator "/"; a folder part keeps its trailing separator.
#pragma once

#include <string>

// folder: everything up to and including the last "/" ("" without one); name, when
// given: the file name with its extension.
void SplitPath(const char* path, std::string& folder, std::string* name);
// out = folder, a "/" unless the folder already ends with one, then name. An empty
// folder gives the name alone (never a path from the root). Returns out.
std::string& JoinPath(std::string& out, const char* folder, const char* name);
