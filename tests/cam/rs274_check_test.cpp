// The interpreter that judges our programs: runs side by side under ctest -j must not share
// rs274's tool table, which it keeps in $HOME/.tool.mmap.
#include "cam_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <string>
#include <thread>
#include <vector>

namespace {

int EntriesIn(const std::string& folder)
{
    int n = 0;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return -1;
    while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            ++n;
    closedir(d);
    return n;
}

// A program with a tool change, so each run loads its tool table.
TEST(Rs274Check, ParallelRunsKeepTheirToolTablesApart)
{
    TempDir home;
    const char* was = std::getenv("HOME");
    std::string saved = was ? was : "";
    setenv("HOME", home.path().c_str(), 1);
    std::string program = ReadBytes(CamDataPath("two_tools__VKT3300.nc"));
    ASSERT_NE(program.find("T03 M06"), std::string::npos);

    const int kRuns = 8;
    std::vector<TempDir> dirs(kRuns);
    std::vector<int> accepted(kRuns, 0);
    std::vector<std::string> messages(kRuns);
    std::vector<std::thread> runs;
    for (int i = 0; i < kRuns; ++i) {
        std::string nc = dirs[i].file("job.nc");
        WriteBytes(nc, program);
        runs.emplace_back([&, i, nc] {
            for (int round = 0; round < 4 && accepted[i] == round; ++round)
                accepted[i] += Rs274Accepts(nc, nullptr, &messages[i]) ? 1 : 0;
        });
    }
    for (std::thread& t : runs)
        t.join();
    if (was)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");

    for (int i = 0; i < kRuns; ++i)
        EXPECT_EQ(accepted[i], 4) << "run " << i << ": " << messages[i];
    EXPECT_EQ(EntriesIn(home.path()), 0) << "rs274 wrote into the caller's HOME";
}

}  // namespace
