#include "shell/settings/user_folders.h"

#include "platform/ui_services.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMaker[] = "Darvomen/";

// An XDG folder variable counts only when it holds an absolute path.
std::string XdgFolder(const char* variable, const char* homeRelative)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/" + homeRelative;
    return std::string();
}

std::string MakerFolder(const std::string& systemFolder, const char* failure)
{
    if (systemFolder.empty()) {
        AfxMessageBox(failure, MB_OK);
        return std::string();
    }
    return WithFinalSlash(systemFolder) + kMaker;
}

std::string CommonFilesFolder()
{
    const char* share = std::getenv("ETCH_SHARE_DIR");
    if (share && share[0] == '/')
        return share;
    const std::string program = GetProgramFolder();
    return program.empty() ? std::string() : program + "../share";
}

} // namespace

std::string WithFinalSlash(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/')
        return folder;
    return folder + "/";
}

std::string GetProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return std::string();
    const std::string exe(path, size_t(n));
    return exe.substr(0, exe.find_last_of('/') + 1);
}

std::string GetMakerDocumentsFolder()
{
    return MakerFolder(XdgFolder("XDG_DOCUMENTS_DIR", "Documents"), "Cannot get Darvomen Folder!");
}

std::string GetMakerAppDataFolder()
{
    return MakerFolder(XdgFolder("XDG_DATA_HOME", ".local/share"), "Cannot get Darvomen Data Folder!");
}

std::string GetCommonDataFolder(const std::string& title)
{
    const std::string common = MakerFolder(CommonFilesFolder(), "Cannot get Common Files Folder!");
    return common.empty() ? common : common + title + "/";
}

std::string GetUserDocumentsFolder(const std::string& title)
{
    const std::string maker = GetMakerDocumentsFolder();
    return maker.empty() ? maker : maker + title + "/";
}

std::string GetUserAppDataFolder(const std::string& title)
{
    const std::string maker = GetMakerAppDataFolder();
    return maker.empty() ? maker : maker + title + "/";
}

bool DirectoryExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectoryIfMissing(const std::string& path)
{
    return DirectoryExists(path) || mkdir(path.c_str(), 0777) == 0;
}

bool CreateDirectoryPath(const std::string& path)
{
    if (path.empty())
        return false;
    if (CreateDirectoryIfMissing(path))
        return true;
    // Walk the path at each "/": the root needs no creating, every longer prefix does.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (slash + 1 == path.size())
            break;
        if (path[slash - 1] != '/' && !CreateDirectoryIfMissing(path.substr(0, slash)))
            return false;
    }
    return CreateDirectoryIfMissing(path);
}
