// Saving through a temporary file: the old file is replaced only by a complete new one.
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    if (d)
        closedir(d);
    return names;
}

std::string Folder(const std::string& name)
{
    std::string path = DxfTestPath(name);
    mkdir(path.c_str(), 0755);
    return path;
}

// Writes count points.
int WritePoints(DxfFile* file, void* context)
{
    int count = *static_cast<int*>(context);
    DxfEntityAttrs attrs = DxfNewEntityAttrs("0", nullptr, -1, 0, nullptr);
    for (int i = 0; i < count; i++)
        if (!DxfWritePoint(file, i, -i, &attrs))
            return 0;
    return 1;
}

int Refuse(DxfFile*, void*) { return 0; }

const char kOld[] = "old drawing\r\n";

TEST(DxfAdapterSave, ReplacesOnlyWhenComplete)
{
    std::string folder = Folder("save-ok");
    std::string path = DxfTestWrite("save-ok/drawing.dxf", kOld);
    chmod(path.c_str(), 0640);
    int count = 3;
    ASSERT_TRUE(DxfSaveReplacing(path.c_str(), WritePoints, &count));
    EXPECT_NE(DxfGroupsOf(DxfTestSlurp(path)).find("0|POINT\n8|0\n10|2.0\n20|-2.0\n"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // a replaced file keeps its permissions
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"drawing.dxf"});

    // A new file is made.
    std::string fresh = folder + "/new.dxf";
    ASSERT_TRUE(DxfSaveReplacing(fresh.c_str(), WritePoints, &count));
    EXPECT_EQ(DxfTestSlurp(fresh), DxfTestSlurp(path));
}

TEST(DxfAdapterSave, FailuresKeepTheOldFile)
{
    std::string folder = Folder("save-fail");
    std::string path = DxfTestWrite("save-fail/drawing.dxf", kOld);
    int count = 3;

    // The writer gives up half-way.
    EXPECT_FALSE(DxfSaveReplacing(path.c_str(), Refuse, &count));
    EXPECT_EQ(DxfTestSlurp(path), kOld);

    // The disk refuses more bytes (the file size limit) part-way through.
    count = 5000;
    EXPECT_FALSE(AdapterWithFileSizeLimit(4096, [&] { return DxfSaveReplacing(path.c_str(), WritePoints, &count); }));
    EXPECT_EQ(DxfTestSlurp(path), kOld);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"drawing.dxf"});

    // A file without write permission is not replaced, even by a privileged user.
    chmod(path.c_str(), 0444);
    count = 3;
    EXPECT_FALSE(DxfSaveReplacing(path.c_str(), WritePoints, &count));
    EXPECT_EQ(DxfTestSlurp(path), kOld);
    chmod(path.c_str(), 0644);

    // A folder that does not exist, a folder in place of the file, no path.
    EXPECT_FALSE(DxfSaveReplacing((folder + "/missing/drawing.dxf").c_str(), WritePoints, &count));
    EXPECT_FALSE(DxfSaveReplacing(folder.c_str(), WritePoints, &count));
    EXPECT_FALSE(DxfSaveReplacing("", WritePoints, &count));
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"drawing.dxf"});
}

}  // namespace
