// Helpers shared by the CAM tests: fixture paths, temporary folders, files, and LinuxCNC's
// stand-alone interpreter as the independent judge of the NC programs we write.
#pragma once

#include <string>
#include <vector>

std::string CamDataPath(const std::string& name);  // tests/data/cam/<name>
std::string ShippedPostPath();                      // the installed VKT3300.PST
// The shipped definition's text cut off right after the line holding text.
std::string ShippedPostCutAfter(const std::string& text);

// A fresh folder removed with everything in it at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Switches the process to a comma-decimal locale, built in dir when the system has none;
// false when none can be had.
bool UseCommaLocale(const TempDir& dir);

// Runs rs274 on an NC file. True when it accepts the program; canon receives the
// interpreter's canonical machine calls, diagnostics its messages.
bool Rs274Accepts(const std::string& ncPath, std::string* canon, std::string* diagnostics);
// The machine moves of a canon listing (traverses, feeds and arcs), without line counters.
std::vector<std::string> CanonMoves(const std::string& canon);
