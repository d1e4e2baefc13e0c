#include "shell/security/security_table.h"

#include "platform/ui_services.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace {

// The default table as the first close writes it: n = 5, keys by slot, all allowed, m = 3.
const std::string kGolden("DVMSECv2\0"
                          "\x05"
                          "\x3D\x80\x3A\x80\x3B\x80\x3C\x80\x03\x0C"
                          "\x01\x01\x01\x01\x01"
                          "\x03\x00",
                          27);

void MakeDefault(CSecurityTable& table)
{
    ASSERT_EQ(table.Init(g_defaultLockableCommands, kDefaultLockableCount), 1);
    table.SetAll(1);
}

std::string Snapshot(const CSecurityTable& t)
{
    std::string s = std::to_string(t.GetMode()) + "|" + std::to_string(t.GetCount()) + "|"
                    + std::to_string(t.GetModulus()) + "|";
    for (int i = 0; i < t.GetCount(); ++i)
        s += std::to_string(t.GetKeyAt(i)) + ":" + std::to_string(t.GetFlagAt(i)) + " ";
    return s;
}

} // namespace

TEST(SecurityTable, DefaultTableProbesIntoTheDocumentedSlots)
{
    CSecurityTable table;
    MakeDefault(table);
    EXPECT_EQ(table.GetCount(), 5);
    EXPECT_EQ(table.GetModulus(), 3);
    const uint16_t bySlot[5] = {32829, 32826, 32827, 32828, 3075};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(table.GetKeyAt(slot), bySlot[slot]);
        EXPECT_EQ(table.Find(bySlot[slot]), slot);
    }
    EXPECT_EQ(table.Find(1234), -1);
}

TEST(SecurityTable, ModulusFollowsTheSlotCount)
{
    const uint16_t ids[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int expected[8][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 3}, {5, 3}, {6, 5}, {7, 5}, {8, 7}};
    for (const auto& row : expected) {
        CSecurityTable table;
        ASSERT_EQ(table.Init(ids, row[0]), 1);
        EXPECT_EQ(table.GetModulus(), row[1]) << "n = " << row[0];
        for (int i = 0; i < row[0]; ++i)
            EXPECT_GE(table.Find(ids[i]), 0) << "n = " << row[0] << " id " << ids[i];
    }
}

TEST(SecurityTable, DefaultTableWrittenAtFirstCloseIsTheGoldenFile)
{
    TempDir dir;
    CSecurityTable table;
    EXPECT_EQ(table.ReadOrDefault((dir / "Security.dat").c_str()), 0); // no file yet
    EXPECT_EQ(table.IsDirty(), 1);
    ASSERT_EQ(table.Write((dir / "Security.dat").c_str()), 1);
    EXPECT_EQ(ReadFileBytes(dir / "Security.dat"), kGolden);
    EXPECT_EQ(table.IsDirty(), 0);

    const std::string parsed = RunPython(
        "import struct,sys\n"
        "b=open(sys.argv[1],'rb').read()\n"
        "n=b[9]\n"
        "keys=struct.unpack('<%dH'%n,b[10:10+2*n])\n"
        "m,=struct.unpack('<H',b[10+3*n:12+3*n])\n"
        "print(b[:9]==b'DVMSECv2\\0',n,list(keys),list(b[10+2*n:10+3*n]),m)\n",
        dir / "Security.dat");
    EXPECT_EQ(parsed, "True 5 [32829, 32826, 32827, 32828, 3075] [1, 1, 1, 1, 1] 3\n");
}

TEST(SecurityTable, AnswersForTheCurrentMode)
{
    CSecurityTable table;
    MakeDefault(table);
    table.SetAllowed(32826, 0);
    struct Case {
        uint16_t id;
        int mode;
        int allowed;
    } cases[] = {
        {4242, 0, 1}, {4242, 1, 1},   // not listed
        {32827, 0, 1}, {32827, 1, 1}, // listed, allowed
        {32826, 0, 0}, {32826, 1, 1}, // listed, refused in User mode
        {32826, 7, 1},                // any non-zero mode is Administrator
    };
    for (const Case& c : cases) {
        table.SetMode(c.mode);
        EXPECT_EQ(table.IsAllowed(c.id), c.allowed) << c.id << " mode " << c.mode;
        EXPECT_EQ(table.IsAllowedIn(c.id, c.mode), c.allowed) << c.id << " mode " << c.mode;
    }

    CSecurityTable empty;
    empty.SetMode(0);
    EXPECT_EQ(empty.IsAllowed(32826), 1);
}

TEST(SecurityTable, SetAllowedIgnoresUnlistedIds)
{
    CSecurityTable table;
    MakeDefault(table);
    TempDir dir;
    ASSERT_EQ(table.Write((dir / "a").c_str()), 1);
    table.SetAllowed(4242, 0);
    EXPECT_EQ(table.IsDirty(), 0);
    table.SetAllowed(3075, 0);
    EXPECT_EQ(table.IsDirty(), 1);
}

TEST(SecurityTable, WriteReadAndAssignRoundTrip)
{
    TempDir dir;
    const uint16_t ids[7] = {100, 205, 310, 415, 520, 625, 730};
    CSecurityTable original;
    ASSERT_EQ(original.Init(ids, 7), 1);
    original.SetAll(1);
    original.SetAllowed(205, 0);
    original.SetAllowed(625, 0);
    original.SetMode(0);
    ASSERT_EQ(original.Write((dir / "Security.dat").c_str()), 1);

    CSecurityTable read;
    read.SetMode(0);
    ASSERT_EQ(read.Read((dir / "Security.dat").c_str()), 1);
    EXPECT_EQ(Snapshot(read), Snapshot(original));
    EXPECT_EQ(read.IsAllowed(205), 0);
    EXPECT_EQ(read.IsAllowed(100), 1);

    CSecurityTable copy;
    ASSERT_EQ(copy.Assign(read), 1);
    EXPECT_EQ(Snapshot(copy), Snapshot(read));
    copy.SetAllowed(100, 0); // deep copy: the source is untouched
    EXPECT_EQ(read.IsAllowed(100), 1);
    EXPECT_EQ(copy.IsDirty(), 1);
    EXPECT_EQ(read.IsDirty(), 0);
}

TEST(SecurityTable, OneSlotTableReadsBack)
{
    TempDir dir;
    const uint16_t id = 32829;
    CSecurityTable table;
    ASSERT_EQ(table.Init(&id, 1), 1);
    table.SetAll(0);
    ASSERT_EQ(table.Write((dir / "one").c_str()), 1);
    CSecurityTable read;
    ASSERT_EQ(read.Read((dir / "one").c_str()), 1);
    read.SetMode(0);
    EXPECT_EQ(read.IsAllowed(32829), 0);
}

TEST(SecurityTable, UnchangedTableWritesNothing)
{
    TempDir dir;
    const std::string path = dir / "Security.dat";
    CSecurityTable fresh;
    EXPECT_EQ(fresh.Write(path.c_str()), 1);
    EXPECT_FALSE(FileExists(path));

    WriteFileBytes(path, kGolden);
    chmod(path.c_str(), 0444); // any write attempt would now fail or change the inode
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    CSecurityTable read;
    ASSERT_EQ(read.Read(path.c_str()), 1);
    EXPECT_EQ(read.Write(path.c_str()), 1);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(SecurityTable, WriteReplacesTheFileInOneStep)
{
    TempDir dir;
    const std::string path = dir / "Security.dat";
    WriteFileBytes(path, "old contents");
    ASSERT_EQ(link(path.c_str(), (dir / "witness").c_str()), 0);
    CSecurityTable table;
    MakeDefault(table);
    ASSERT_EQ(table.Write(path.c_str()), 1);
    EXPECT_EQ(ReadFileBytes(path), kGolden);
    // The old inode was never rewritten in place: a new file was renamed over it.
    EXPECT_EQ(ReadFileBytes(dir / "witness"), "old contents");
}

TEST(SecurityTable, BadFilesAreRefusedAndTheTableStays)
{
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> files;
    auto with = [](size_t offset, std::string bytes) {
        std::string s = kGolden;
        s.replace(offset, bytes.size(), bytes);
        return s;
    };
    files.push_back({"wrong magic", with(0, "DVMSECv1")});
    files.push_back({"magic without its zero", with(8, "X")});
    files.push_back({"zero slot count", with(9, std::string(1, '\0'))});
    files.push_back({"modulus equal to n", with(25, std::string("\x05\x00", 2))});
    files.push_back({"modulus above n", with(25, std::string("\xFF\xFF", 2))});
    files.push_back({"zero modulus", with(25, std::string("\x00\x00", 2))});
    files.push_back({"count beyond the data", with(9, "\xFF")});
    files.push_back({"empty file", ""});
    for (size_t cut = 1; cut < kGolden.size(); ++cut)
        files.push_back({"cut at " + std::to_string(cut), kGolden.substr(0, cut)});
    std::mt19937 random(1234);
    for (int i = 0; i < 200; ++i) {
        std::string noise(random() % 800, '\0');
        for (char& c : noise)
            c = char(random());
        if (i % 2 == 0 && noise.size() > 9)
            noise.replace(0, 9, kGolden.substr(0, 9)); // past the magic, into the counts
        files.push_back({"random " + std::to_string(i), noise});
    }

    const uint16_t ids[3] = {11, 22, 33};
    for (const auto& [name, bytes] : files) {
        WriteFileBytes(dir / "bad.dat", bytes);
        CSecurityTable table;
        ASSERT_EQ(table.Init(ids, 3), 1);
        table.SetAllowed(22, 0);
        table.SetMode(0);
        const std::string before = Snapshot(table);
        const int result = table.Read((dir / "bad.dat").c_str());
        if (result == 1) { // random bytes may form a valid file: it must then be usable
            for (uint16_t id : {0, 1, 3075, 65535})
                table.IsAllowed(uint16_t(id));
            continue;
        }
        EXPECT_EQ(Snapshot(table), before) << name;
        EXPECT_EQ(table.IsAllowed(22), 0) << name;
    }

    CSecurityTable table;
    EXPECT_EQ(table.Read((dir / "missing.dat").c_str()), 0);
    WriteFileBytes(dir / "bad.dat", "DVMSECv2");
    EXPECT_EQ(table.ReadOrDefault((dir / "bad.dat").c_str()), 0);
    EXPECT_EQ(table.GetCount(), 5);
    table.SetMode(0);
    for (uint16_t id : g_defaultLockableCommands)
        EXPECT_EQ(table.IsAllowed(id), 1);
}

TEST(SecurityTable, TrailingBytesAfterTheModulusAreIgnored)
{
    TempDir dir;
    WriteFileBytes(dir / "Security.dat", kGolden + "trailing");
    CSecurityTable table;
    ASSERT_EQ(table.Read((dir / "Security.dat").c_str()), 1);
    EXPECT_EQ(table.GetCount(), 5);
    EXPECT_EQ(table.Find(3075), 4);
}

TEST(SecurityTable, UnwritableFileIsReportedAndLeftWhole)
{
    TempDir dir;
    const std::string path = dir / "Security.dat";
    WriteFileBytes(path, kGolden);
    chmod(path.c_str(), 0444);
    CSecurityTable table;
    MakeDefault(table);
    table.SetAllowed(32826, 0);
    {
        CScriptedUi ui;
        EXPECT_EQ(table.Write(path.c_str()), 0);
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Error Saving Security Information"});
    }
    EXPECT_EQ(ReadFileBytes(path), kGolden);
    EXPECT_EQ(table.IsDirty(), 1); // a later close tries again
    chmod(path.c_str(), 0644);
    CScriptedUi ui;
    EXPECT_EQ(table.Write(path.c_str()), 1);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(ReadFileBytes(path)[21], '\x00'); // the flag of slot 1 (32826): refused
}
