// Whole-file reads and saves. Saves never leave a half-written file: the bytes go to a
// temporary file in the target's folder, which is renamed over the target only when
// everything has been written and flushed.
#pragma once
#include <cstddef>
#include <string>

// false when the target exists but may not be written (read-only), when its
// folder is missing or not writable, or when writing fails; the old file is then whole.
// A new file gets the usual permissions (0666 less the umask), a replaced one keeps its
// permission bits. A symbolic link is followed, so the link stays and its target changes.
bool AfxWriteFileAtomic(const char* path, const std::string& bytes);

bool AfxFileExists(const char* path);

// The whole file into *bytes; false when it cannot be read or is larger than maxBytes
// (outside input is never loaded without a bound).
bool AfxReadWholeFile(const char* path, size_t maxBytes, std::string* bytes);
