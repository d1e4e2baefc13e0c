// Starting another program as the system's program start does: the path is the whole
// command line (no shell, no splitting, no arguments added), and the result is a number
// of the system's kind: 32 and above is success, below 32 the reason it did not start
// (2 file not found, 3 path not found, 5 access denied, 8 out of memory, 11 not an
// executable, 0 anything else the system reports without a number of its own).
#pragma once
#include <string>

// The child is reaped when it ends, so none is left behind as a zombie.
int AfxStartProgram(const std::string& path);
