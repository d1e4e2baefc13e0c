#include "shell/folder_copy.h"

#include "platform/atomic_file.h"
#include "platform/ui_services.h"
#include "shell/settings/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void Fail(CopyReport& report, const std::string& path)
{
    if (report.failures++ == 0)
        report.firstFailed = path;
}

void CopyOneFile(const std::string& from, const std::string& to, CopyReport& report)
{
    std::string bytes, existing;
    if (!ReadWholeFile(from, bytes)) {
        Fail(report, from);
        return;
    }
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) {
        if (ReadWholeFile(to, existing) && existing == bytes)
            return; // the user's copy is already the installation's
        if (std::rename(to.c_str(), (to + ".bak").c_str()) != 0) {
            Fail(report, to);
            return;
        }
    }
    if (!AfxWriteFileAtomic(to.c_str(), bytes))
        Fail(report, to);
}

bool MakeFolder(const std::string& folder, CopyReport& report)
{
    if (CreateDirectoryIfMissing(folder))
        return true;
    char text[4200];
    const int error = errno;
    const std::string shown = folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
    std::snprintf(text, sizeof text, "Cannot create %s.\nError #%d", shown.c_str(), error);
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    Fail(report, folder);
    return false;
}

} // namespace

void CopyFolderTree(const std::string& source, const std::string& destination, CopyReport& report)
{
    const std::string from = WithFinalSlash(source);
    const std::string to = WithFinalSlash(destination);
    if (!MakeFolder(to, report))
        return;
    DIR* dir = opendir(from.c_str());
    if (!dir) {
        Fail(report, from);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        if (lstat((from + name).c_str(), &st) != 0) {
            Fail(report, from + name);
            continue;
        }
        // Folders are followed only when they are real folders, so a link cannot loop.
        if (S_ISDIR(st.st_mode))
            CopyFolderTree(from + name, to + name, report);
        else if (S_ISREG(st.st_mode) || (S_ISLNK(st.st_mode) && !DirectoryExists(from + name)))
            CopyOneFile(from + name, to + name, report);
    }
    closedir(dir);
}
