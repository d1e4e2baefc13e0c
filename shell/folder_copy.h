// Recursive copy of an installation tree into a user's folder.
#pragma once
#include <string>

struct CopyReport {
    int failures = 0;        // files and folders that could not be copied or created
    std::string firstFailed; // path of the first of them
};

// Copies every file and folder below source into destination (both folder texts). A
// destination file of the same name is replaced; when its content differs, it is first
// kept as "<name>.bak". A folder that cannot be created is reported with
// "Cannot create %s.\nError #%d"; failed files are only counted in the report.
void CopyFolderTree(const std::string& source, const std::string& destination, CopyReport& report);
