// The library's binary interface: it exports RenderCharacter and Init and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> DefinedDynamicSymbols(const std::string& library)
{
    std::set<std::string> names;
    std::string command = "nm -D --defined-only '" + library + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return names;
}

TEST(Exports, OnlyRenderCharacterAndInit)
{
    std::set<std::string> names = DefinedDynamicSymbols(std::string(ETCH_BINARY_DIR) + "/glyfex/libglyfex.so");
    EXPECT_EQ(names, (std::set<std::string>{"Init", "RenderCharacter"}));
}

}  // namespace
