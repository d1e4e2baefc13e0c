#include "shell/install_stamp.h"

#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(InstallStamp, UnreadableTimesReadAsMissing)
{
    TempDir dir;
    const char* values[] = {"abc", "-5", "1e30", "12abc", "0", "", "99999999999999999999",
                            "253402300800" /* past 9999 */, "+100", "0x10", " "};
    for (const char* v : values) {
        WriteFileBytes(dir / "Install.dat", std::string("[Time]\r\nlTime=") + v + "\r\n");
        EXPECT_EQ(ReadInstallTime(dir.path()), 0) << v;
    }
    WriteFileBytes(dir / "Install.dat", "[Other]\nlTime=1000\n");
    EXPECT_EQ(ReadInstallTime(dir.path()), 0);
    EXPECT_EQ(ReadInstallTime(dir / "missing/"), 0);

    WriteFileBytes(dir / "Install.dat", "[TIME]\nLTIME = \"1000\"\n");
    EXPECT_EQ(ReadInstallTime(dir.path()), 1000);
    WriteFileBytes(dir / "Install.dat", "[Time]\nlTime=253402300799\n"); // the last second of 9999
    EXPECT_EQ(ReadInstallTime(dir.path()), int64_t(253402300799));
}

TEST(InstallStamp, SixtyFourBitTimesRoundTripPast2038)
{
    TempDir dir;
    struct Case {
        int64_t time;
        const char* year;
    } cases[] = {{40000000, "1971"}, {2147483647, "2038"}, {2147483648, "2038"}, {4102444800, "2100"},
                 {32503680000, "3000"}};
    for (const Case& c : cases) {
        ASSERT_EQ(WriteInstallTime(dir.path(), c.time, "Stamp.dat"), 1) << c.time;
        EXPECT_EQ(ReadInstallTime(dir.path(), "Stamp.dat"), c.time);
        struct stat st;
        ASSERT_EQ(stat((dir / "Stamp.dat").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u); // left read-only, and still rewritable by us

        const std::string parsed = RunPython("import configparser,sys\n"
                                             "c=configparser.ConfigParser(interpolation=None)\n"
                                             "c.read(sys.argv[1])\n"
                                             "print(c['Time']['lTime'], c['Time']['sTime'].split()[-1])\n",
                                             dir / "Stamp.dat");
        EXPECT_EQ(parsed, std::to_string(c.time) + " " + c.year + "\n");
    }
}

TEST(InstallStamp, UnwritableStampFails)
{
    TempDir dir;
    EXPECT_EQ(WriteInstallTime(dir / "missing/", 1000), 0);
    ASSERT_EQ(mkdir((dir / "Install.dat").c_str(), 0755), 0);
    EXPECT_EQ(WriteInstallTime(dir.path(), 1000), 0);
}
