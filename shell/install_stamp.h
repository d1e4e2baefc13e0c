// The installation stamp "Install.dat": [Time] lTime (seconds since 1970-01-01 UTC, the full
// 64-bit value) and sTime (the same time as readable text, never read).
#pragma once
#include <cstdint>
#include <string>

// The stamp of folder/file (file "Install.dat" when null); 0 when it is missing or not a
// time between 1970 and the end of the year 9999.
int64_t ReadInstallTime(const std::string& folder, const char* file = nullptr);
// Writes the stamp and leaves the file read-only; 0 when it could not be written.
int WriteInstallTime(const std::string& folder, int64_t time, const char* file = nullptr);
