// Whole-file reads and saves. A save never leaves a half-written file (see CSafeSave).
#pragma once
#include <cstddef>
#include <string>

// false when the target may not be replaced (as CSafeSave::Open) or writing fails; the
// old file is then whole.
bool AfxWriteFileAtomic(const char* path, const std::string& bytes);

bool AfxFileExists(const char* path);

// The whole file into *bytes; false when it cannot be read or is larger than maxBytes
// (outside input is never loaded without a bound).
bool AfxReadWholeFile(const char* path, size_t maxBytes, std::string* bytes);
