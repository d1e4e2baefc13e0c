// The one safe save behind every file the program writes: the old file stays whole until
// the new one is complete, and a file the user may not write is never replaced.
#include "platform/safe_save.h"

#include "platform_test_support.h"
#include "tests/common/ordinary_user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(SafeSave, TheTargetChangesOnlyAtCommit)
{
    ScratchDir dir;
    const std::string path = dir.File("job.nc");
    WriteAll(path, "old");
    {
        CSafeSave save;
        ASSERT_TRUE(save.Open(path.c_str()));
        ASSERT_TRUE(save.Write("new bytes"));
        EXPECT_EQ(ReadAll(path), "old");
        EXPECT_EQ(save.TempPath().substr(0, dir.Path().size() + 3), dir.Path() + "/.~");
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_EQ(ReadAll(path), "new bytes");
    EXPECT_EQ(dir.Listing(), "job.nc");

    // Abandoned saves, by Abort and by leaving scope, leave the old file and nothing else.
    {
        CSafeSave save;
        ASSERT_TRUE(save.Open(path.c_str()));
        std::fputs("half", save.Stream());
        save.Abort();
        EXPECT_FALSE(save.Commit());
        ASSERT_TRUE(save.Open(path.c_str()));
        ASSERT_TRUE(save.Write("half"));
    }
    EXPECT_EQ(ReadAll(path), "new bytes");
    EXPECT_EQ(dir.Listing(), "job.nc");

    // A writer that opens the temporary file by name.
    CSafeSave save;
    ASSERT_TRUE(save.Open(path.c_str()));
    WriteAll(save.TempPath(), "by name");
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(ReadAll(path), "by name");
    EXPECT_EQ(dir.Listing(), "job.nc");
}

// Whatever the target's name, the temporary name fits beside it: the longest name a
// folder allows saves as well as a short one.
TEST(SafeSave, TheLongestNameAFolderAllows)
{
    ScratchDir dir;
    for (size_t length : {size_t(240), size_t(248), size_t(253), size_t(255)}) {
        const std::string path = dir.File(std::string(length - 3, 'n') + ".nc");
        CSafeSave save;
        ASSERT_TRUE(save.Open(path.c_str())) << length;
        ASSERT_TRUE(save.Write("G00 X0\r\n"));
        ASSERT_TRUE(save.Commit()) << length;
        EXPECT_EQ(ReadAll(path), "G00 X0\r\n") << length;
    }
}

// A replaced file keeps its permission bits; a link stays a link and its target changes.
TEST(SafeSave, ModesAndLinksOfTheOldFileStay)
{
    ScratchDir dir;
    const std::string path = dir.File("private.nc");
    WriteAll(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    CSafeSave save;
    ASSERT_TRUE(save.Open(path.c_str()));
    ASSERT_TRUE(save.Write("new") && save.Commit());
    EXPECT_EQ(ModeOf(path), 0600u);

    ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0755), 0);
    const std::string target = dir.File("real/target.nc");
    WriteAll(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = dir.File("link.nc");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(save.Open(link.c_str()));
    ASSERT_TRUE(save.Write("through the link") && save.Commit());
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(target), "through the link");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(dir.Listing(), "link.nc private.nc real");

    const mode_t mask = ::umask(027);
    ASSERT_TRUE(save.Open(dir.File("fresh.nc").c_str()));
    ASSERT_TRUE(save.Commit());
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir.File("fresh.nc")), 0640u);
}

// What an ordinary user may not write is refused at Open and stays as it was.
TEST(SafeSave, WhatTheUserMayNotWriteIsRefused)
{
    ScratchDir dir;
    ASSERT_EQ(::mkdir(dir.File("shut").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.File("folder.nc").c_str(), 0755), 0);
    WriteAll(dir.File("locked.nc"), "old");
    WriteAll(dir.File("shut/open.nc"), "old");
    HandToOrdinaryUser(dir.Path());
    ASSERT_EQ(::chmod(dir.File("locked.nc").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.File("shut/open.nc").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.File("shut").c_str(), 0555), 0);
    const char* const refused[] = {
        "locked.nc",     // the user's own file without a write bit
        "shut/open.nc",  // a writable file in a folder without a write bit
        "shut/new.nc",   // a new file there
        "folder.nc",     // a folder in place of the file
        "missing/new.nc",
    };
    for (const char* name : refused) {
        const std::string path = dir.File(name);
        EXPECT_EQ(RunAsOrdinaryUser([&] {
                      CSafeSave save;
                      return save.Open(path.c_str()) || save.Commit() ? 1 : 0;
                  }),
                  0)
            << name;
    }
    EXPECT_EQ(ReadAll(dir.File("locked.nc")), "old");
    EXPECT_EQ(ReadAll(dir.File("shut/open.nc")), "old");
    EXPECT_EQ(dir.Listing(), "folder.nc locked.nc shut");

    // Someone else's file in a folder the user may write.
    if (::geteuid() == 0) {
        const std::string other = dir.File("other.nc");
        WriteAll(other, "old");
        ASSERT_EQ(::chmod(other.c_str(), 0644), 0);
        EXPECT_EQ(RunAsOrdinaryUser([&] {
                      CSafeSave save;
                      return save.Open(other.c_str()) ? 1 : 0;
                  }),
                  0);
        EXPECT_EQ(ReadAll(other), "old");
    }
    // The same user may write the writable file once the folder is open again.
    ASSERT_EQ(::chmod(dir.File("shut").c_str(), 0777), 0);
    EXPECT_EQ(RunAsOrdinaryUser([&] {
                  CSafeSave save;
                  const std::string path = dir.File("shut/open.nc");
                  return save.Open(path.c_str()) && save.Write("new") && save.Commit() ? 1 : 0;
              }),
              1);
    EXPECT_EQ(ReadAll(dir.File("shut/open.nc")), "new");
}

}  // namespace
