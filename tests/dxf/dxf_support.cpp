#include "tests/dxf/dxf_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "dxf/dxf_file.h"

namespace {

std::string ScratchDir()
{
    static std::string dir;
    if (dir.empty()) {
        dir = std::string(ETCH_BINARY_DIR) + "/tests/dxf/scratch-" + std::to_string(getpid());
        mkdir((std::string(ETCH_BINARY_DIR) + "/tests").c_str(), 0755);
        mkdir((std::string(ETCH_BINARY_DIR) + "/tests/dxf").c_str(), 0755);
        mkdir(dir.c_str(), 0755);
    }
    return dir;
}

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a);
}

std::vector<std::string>& Outputs()
{
    static std::vector<std::string> files;
    return files;
}

// Every DXF file the tests wrote must read in ezdxf, an independent implementation.
class EzdxfCheck : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (Outputs().empty())
            return;
        std::string args;
        for (const std::string& f : Outputs())
            args += " " + f;
        std::string out;
        int rc = DxfRunPython("import sys, ezdxf\n"
                              "bad = 0\n"
                              "for name in sys.argv[1:]:\n"
                              "    try:\n"
                              "        errors = len(ezdxf.readfile(name).audit().errors)\n"
                              "    except Exception as e:\n"
                              "        errors = repr(e)\n"
                              "    if errors != 0:\n"
                              "        bad = 1\n"
                              "        print(name, errors)\n"
                              "sys.exit(bad)\n",
                              args, &out);
        EXPECT_EQ(rc, 0) << "ezdxf does not read what we wrote:\n" << out;
    }
};

const auto* g_ezdxfCheck = ::testing::AddGlobalTestEnvironment(new EzdxfCheck);

}  // namespace

std::string DxfTestOutput(const std::string& name)
{
    std::string path = DxfTestPath(std::to_string(Outputs().size()) + "-" + name);
    Outputs().push_back(path);
    return path;
}

std::string DxfTestPath(const std::string& name) { return ScratchDir() + "/" + name; }

std::string DxfTestWrite(const std::string& name, const std::string& bytes)
{
    std::string path = DxfTestPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string DxfTestSlurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string DxfGoldenPath(const std::string& name) { return std::string(ETCH_TEST_DATA_DIR) + "/dxf/" + name; }

int DxfRunPython(const std::string& script, const std::string& args, std::string* out)
{
    std::string path = DxfTestWrite("check.py", script);
    FILE* p = popen(("/usr/bin/python3 " + path + " " + args + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        text.append(buf, n);
    int rc = pclose(p);
    if (out)
        *out = text;
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string DxfGroupsOf(const std::string& text)
{
    std::istringstream in(text);
    std::string code, value, result;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!code.empty() && code.back() == '\r')
            code.pop_back();
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        result += Trim(code) + "|" + Trim(value) + "\n";
    }
    return result;
}

DxfFile* DxfTestOpen(const std::string& name, const std::string& bytes)
{
    return DxfOpen(DxfTestWrite(name, bytes).c_str(), DXF_READ);
}
