// An NC program file written safely: the text goes to a temporary file in the target's
// folder, which replaces the target only when every write succeeded.
#pragma once

#include <cstdio>

struct NcOutputFile {
    FILE* file;  // binary: the writer puts CR LF itself
    char* tempPath;
    char* targetPath;
};

// 1 when the temporary file is open for writing; 0 when it cannot be created.
int NcOutputOpen(NcOutputFile* nc, const char* path);
// Flushes, checks every write, closes and renames over the target. 1 on success; 0 when
// anything failed: the temporary file is removed and an existing target is untouched.
int NcOutputCommit(NcOutputFile* nc);
// Closes and removes the temporary file.
void NcOutputAbort(NcOutputFile* nc);
