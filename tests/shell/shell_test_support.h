// Helpers shared by the shell's tests: temporary folders and whole-file access.
#pragma once
#include <string>
#include <utility>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; } // ends in "/"
    std::string operator/(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// A bare installation tree under share (empty "Documents" and "AppData", a stamp of 2001)
// for a program pointed there with ETCH_SHARE_DIR; returns its folder, ending in "/".
std::string MakeBareInstallation(const std::string& share);
// Runs /usr/bin/python3 with the script and arguments; returns its standard output.
std::string RunPython(const std::string& script, const std::string& argument);
// Switches the C library to a comma-decimal locale (German), compiled with localedef into
// a temporary folder when the system has none installed. False when that is impossible.
bool UseCommaDecimalLocale();

// Environment variables set for a test and put back as they were when it goes.
class EnvOverride {
public:
    EnvOverride() = default;
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;
    void Set(const char* name, const std::string& value);

private:
    std::vector<std::pair<std::string, std::string>> m_saved; // name, old value ("" = unset)
};

#include <gtest/gtest.h>

class QApplication;

// A fixture whose tests run inside one Qt widgets application (offscreen under ctest).
class QtWidgetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

private:
    static QApplication* s_app;
};
