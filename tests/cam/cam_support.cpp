#include "cam_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

std::string CamDataPath(const std::string& name)
{
    return std::string(ETCH_TEST_DATA_DIR) + "/cam/" + name;
}

std::string ShippedPostPath()
{
    return std::string(ETCH_SOURCE_DIR) + "/resources/install/AppData/Posts/VKT3300.PST";
}

std::string ShippedPostCutAfter(const std::string& text)
{
    const std::string shipped = ReadBytes(ShippedPostPath());
    const size_t at = shipped.find(text);
    if (at == std::string::npos)
        ADD_FAILURE() << "the shipped definition has no line " << text;
    return shipped.substr(0, shipped.find('\n', at) + 1);
}

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/etch_cam_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        ADD_FAILURE() << "cannot create a temporary folder";
    path_ = buf.data();
}

TempDir::~TempDir()
{
    std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", path_.c_str());
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool UseCommaLocale(const TempDir& dir)
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',')
            return true;
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + dir.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        return false;
    setenv("LOCPATH", dir.path().c_str(), 1);
    bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") && *std::localeconv()->decimal_point == ',';
    unsetenv("LOCPATH");
    return ok;
}

static std::string FindRs274()
{
    const char* dirs[] = {"/usr/bin", "/usr/local/bin", "/opt/linuxcnc/bin"};
    for (const char* d : dirs) {
        std::string p = std::string(d) + "/rs274";
        if (access(p.c_str(), X_OK) == 0)
            return p;
    }
    return "";
}

bool Rs274Accepts(const std::string& ncPath, std::string* canon, std::string* diagnostics)
{
    std::string rs274 = FindRs274();
    // The check must never vanish silently: without the interpreter the test fails.
    if (rs274.empty()) {
        ADD_FAILURE() << "LinuxCNC's rs274 is not installed (Debian package linuxcnc-uspace)";
        return false;
    }
    // rs274 keeps its tool table in $HOME/.tool.mmap; runs that share a HOME under
    // ctest -j see each other's tools (or a truncated map and SIGBUS).
    TempDir home;
    std::string table = home.file("rs274_tools.tbl");
    std::string out = ncPath + ".canon";
    std::string messages = ncPath + ".rs274";
    std::string tools;
    for (int t = 0; t < 100; ++t)
        tools += "T" + std::to_string(t) + " P" + std::to_string(t) + " D0.125 Z0\n";
    WriteBytes(table, tools);
    std::string cmd = "HOME='" + home.path() + "' '" + rs274 + "' -g -n 2 -t '" + table + "' '" + ncPath + "' '" + out +
                      "' </dev/null >'" + messages + "' 2>&1";
    int status = std::system(cmd.c_str());
    if (canon)
        *canon = ReadBytes(out);
    if (diagnostics)
        *diagnostics = ReadBytes(messages);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> CanonMoves(const std::string& canon)
{
    std::vector<std::string> moves;
    std::istringstream in(canon);
    std::string line;
    static const char* const kMoves[] = {"STRAIGHT_TRAVERSE(", "STRAIGHT_FEED(", "ARC_FEED("};
    while (std::getline(in, line)) {
        for (const char* m : kMoves) {
            size_t at = line.find(m);
            if (at != std::string::npos) {
                size_t close = line.find(')', at);
                moves.push_back(line.substr(at, close == std::string::npos ? std::string::npos
                                                                            : close - at + 1));
            }
        }
    }
    return moves;
}
