#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

TempDir::TempDir()
{
    char pattern[] = "/tmp/etch-shell-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    m_path = std::string(made ? made : "/tmp") + "/";
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Tests leave read-only files and folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        chmod(it->path().c_str(), it->is_directory() ? 0755 : 0644);
    std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string RunPython(const std::string& script, const std::string& argument)
{
    TempDir dir;
    WriteFileBytes(dir / "check.py", script);
    const std::string command = "/usr/bin/python3 '" + dir / "check.py" + "' '" + argument + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (pipe && (n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    if (pipe)
        pclose(pipe);
    return out;
}

std::string MakeBareInstallation(const std::string& share)
{
    const std::string install = share + "Darvomen/Orvelle Engraver/";
    std::filesystem::create_directories(install + "Documents");
    std::filesystem::create_directories(install + "AppData");
    WriteFileBytes(install + "Install.dat", "[Time]\nlTime=1000000000\n");
    return install;
}

bool UseCommaDecimalLocale()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    static TempDir folder; // lives as long as the process: the locale is read from it
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder / "de_DE.UTF-8" + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !FileExists(folder / "de_DE.UTF-8"))
        return false;
    setenv("LOCPATH", folder.path().c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

EnvOverride::~EnvOverride()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        it->second.empty() ? unsetenv(it->first.c_str()) : setenv(it->first.c_str(), it->second.c_str(), 1);
}

void EnvOverride::Set(const char* name, const std::string& value)
{
    const char* old = std::getenv(name);
    m_saved.push_back({name, old ? old : ""});
    setenv(name, value.c_str(), 1);
}

QApplication* QtWidgetsTest::s_app = nullptr;

void QtWidgetsTest::SetUpTestSuite()
{
    static int argc = 1;
    static char name[] = "shell-test";
    static char* argv[] = {name, nullptr};
    s_app = new QApplication(argc, argv);
}

void QtWidgetsTest::TearDownTestSuite()
{
    delete s_app;
    s_app = nullptr;
}
