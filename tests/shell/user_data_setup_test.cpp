#include "shell/install_stamp.h"
#include "shell/user_data_setup.h"
#include "shell/settings/user_folders.h"

#include "platform/ui_services.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kTitle[] = "Orvelle Engraver";
const char kSuccess[] = "The initialization was finished successfully!";

std::string ErrorText(const char* number)
{
    return std::string("Error #") + number
           + ". Failure to initialize the application.\nThis is usually caused by installation problems.\n"
             "Please reinstall the software.";
}

void WriteStamp(const std::string& folder, int64_t time)
{
    WriteFileBytes(folder + "Install.dat", "[Time]\r\nlTime=" + std::to_string(time) + "\r\nsTime=x\r\n");
}

// A user's environment and an installation, all inside one temporary folder.
class UserDataSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        now = int64_t(std::time(nullptr));
        install = root / "share/Darvomen/Orvelle Engraver/";
        fs::create_directories(install + "Documents/Samples");
        fs::create_directories(install + "AppData/Data");
        fs::create_directories(install + "AppData/Posts");
        WriteFileBytes(install + "Documents/DEFAULT.DXT", "template");
        WriteFileBytes(install + "Documents/Samples/PLATE.DXF", "sample");
        WriteFileBytes(install + "AppData/Data/dvmtools.ini", "[Tools]\nShaftHeight=1\n");
        WriteFileBytes(install + "AppData/Data/material.dat", "[General]\nUnits=Inches\n");
        WriteFileBytes(install + "AppData/Posts/VKT3300.PST", "post");
        WriteStamp(install, now - 1000);
        Point("XDG_DOCUMENTS_DIR", root / "docs");
        Point("XDG_DATA_HOME", root / "data");
        Point("HOME", root / "home");
        Point("ETCH_SHARE_DIR", root / "share");
        documents = root / "docs/Darvomen/Orvelle Engraver/";
        data = root / "data/Darvomen/Orvelle Engraver/";
    }
    void TearDown() override
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            it->second.empty() ? unsetenv(it->first.c_str()) : setenv(it->first.c_str(), it->second.c_str(), 1);
    }
    void Point(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        saved.push_back({name, old ? old : ""});
        setenv(name, value.c_str(), 1);
    }
    int Run(std::vector<std::string>* shown = nullptr)
    {
        CScriptedUi ui;
        const int result = SetUpUserData(kTitle, GetCommonDataFolder(kTitle), true);
        if (shown)
            *shown = ui.MessageTexts();
        for (const CScriptedUi::ShownBox& box : ui.MessageBoxes()) {
            // Start-up boxes are system-modal; errors carry the stop icon, success the information icon.
            const bool success = box.request.text == kSuccess;
            const bool folder = box.request.text.rfind("Cannot create ", 0) == 0;
            EXPECT_EQ(box.request.type & MB_ICONMASK, success ? MB_ICONINFORMATION : MB_ICONSTOP) << box.request.text;
            EXPECT_EQ((box.request.type & MB_SYSTEMMODAL) != 0, !folder) << box.request.text;
        }
        return result;
    }

public:
    TempDir root;
    int64_t now = 0;
    std::string install, documents, data;
    std::vector<std::pair<std::string, std::string>> saved;
};

} // namespace

TEST_F(UserDataSetup, FoldersFollowTheEnvironment)
{
    EXPECT_EQ(GetUserDocumentsFolder(kTitle), documents);
    EXPECT_EQ(GetUserAppDataFolder(kTitle), data);
    EXPECT_EQ(GetCommonDataFolder(kTitle), install);

    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ(GetUserDocumentsFolder(kTitle), root / "home/Documents/Darvomen/Orvelle Engraver/");
    EXPECT_EQ(GetUserAppDataFolder(kTitle), root / "home/.local/share/Darvomen/Orvelle Engraver/");

    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    CScriptedUi ui;
    EXPECT_EQ(GetUserAppDataFolder(kTitle), "");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Cannot get Darvomen Data Folder!"});
}

TEST_F(UserDataSetup, FirstRunFillsBothFoldersAndStampsThem)
{
    std::vector<std::string> shown;
    ASSERT_EQ(Run(&shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{kSuccess});
    EXPECT_EQ(ReadFileBytes(documents + "DEFAULT.DXT"), "template");
    EXPECT_EQ(ReadFileBytes(documents + "Samples/PLATE.DXF"), "sample");
    EXPECT_EQ(ReadFileBytes(data + "Data/dvmtools.ini"), "[Tools]\nShaftHeight=1\n");
    EXPECT_EQ(ReadFileBytes(data + "Posts/VKT3300.PST"), "post");

    const int64_t stamp = ReadInstallTime(data);
    EXPECT_GE(stamp, now);
    EXPECT_LE(stamp, now + 5);
    struct stat st;
    ASSERT_EQ(stat((data + "Install.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    const std::string parsed = RunPython("import configparser,sys\n"
                                         "c=configparser.ConfigParser(interpolation=None)\n"
                                         "c.read(sys.argv[1])\n"
                                         "print(c['Time']['lTime'])\n",
                                         data + "Install.dat");
    EXPECT_EQ(parsed, std::to_string(stamp) + "\n");
}

TEST_F(UserDataSetup, SecondRunCopiesNothing)
{
    ASSERT_EQ(Run(), 1);
    WriteFileBytes(data + "Data/dvmtools.ini", "mine");
    fs::remove(documents + "Samples/PLATE.DXF");
    std::vector<std::string> shown;
    EXPECT_EQ(Run(&shown), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ReadFileBytes(data + "Data/dvmtools.ini"), "mine");
    EXPECT_FALSE(FileExists(documents + "Samples/PLATE.DXF"));
}

TEST_F(UserDataSetup, NewerInstallationCopiesAgainAndKeepsTheUsersChanges)
{
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(WriteInstallTime(data, now - 900), 1); // user's copy older than ...
    WriteStamp(install, now - 100);                  // ... a reinstall
    WriteFileBytes(data + "Data/dvmtools.ini", "my tools");
    WriteFileBytes(data + "Data/own.ini", "only mine");
    WriteFileBytes(install + "Documents/Samples/PLATE.DXF", "sample v2");

    std::vector<std::string> shown;
    ASSERT_EQ(Run(&shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{kSuccess});
    EXPECT_EQ(ReadFileBytes(data + "Data/dvmtools.ini"), "[Tools]\nShaftHeight=1\n");
    EXPECT_EQ(ReadFileBytes(data + "Data/dvmtools.ini.bak"), "my tools");
    EXPECT_EQ(ReadFileBytes(data + "Data/own.ini"), "only mine");
    EXPECT_EQ(ReadFileBytes(documents + "Samples/PLATE.DXF"), "sample v2");
    EXPECT_EQ(ReadFileBytes(documents + "Samples/PLATE.DXF.bak"), "sample");
    EXPECT_FALSE(FileExists(data + "Data/material.dat.bak")); // unchanged files need no backup
    EXPECT_GE(ReadInstallTime(data), now);                    // renewed though it was read-only
}

TEST_F(UserDataSetup, UserStampMissingOrInTheFutureCopiesAgain)
{
    for (int64_t userStamp : {int64_t(0), now + 100000}) {
        ASSERT_EQ(Run(), userStamp == 0 ? 1 : 0);
        chmod((data + "Install.dat").c_str(), 0644);
        if (userStamp == 0)
            fs::remove(data + "Install.dat");
        else
            WriteStamp(data, userStamp);
        WriteFileBytes(data + "Posts/VKT3300.PST", "edited");
        EXPECT_EQ(Run(), 1) << userStamp;
        EXPECT_EQ(ReadFileBytes(data + "Posts/VKT3300.PST"), "post");
    }
}

TEST_F(UserDataSetup, BadProgramStampEndsStartUpOnlyWhenBothFoldersExist)
{
    ASSERT_EQ(Run(), 1);
    for (const char* stamp : {"", "lTime=abc", "lTime=-5"}) {
        WriteFileBytes(install + "Install.dat", std::string("[Time]\n") + stamp + "\n");
        std::vector<std::string> shown;
        EXPECT_EQ(Run(&shown), -1) << stamp;
        EXPECT_EQ(shown, std::vector<std::string>{ErrorText("0001")}) << stamp;
    }
    WriteStamp(install, now + 100000);
    EXPECT_EQ(Run(), -1);

    // With a user folder missing the program stamp is not looked at.
    fs::remove_all(root / "docs");
    std::vector<std::string> shown;
    EXPECT_EQ(Run(&shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{kSuccess});
}

TEST_F(UserDataSetup, EachStartUpErrorHasItsMessage)
{
    struct Case {
        const char* number;
        std::function<void(UserDataSetup&)> arrange;
    } cases[] = {
        {"0002", [](UserDataSetup& t) { fs::remove_all(t.root / "share/Darvomen"); }},
        // A plain file where a parent folder should be: no folder can be made below it.
        {"0003", [](UserDataSetup& t) {
             WriteFileBytes(t.root / "docs", "a file");
         }},
        {"0004", [](UserDataSetup& t) { WriteFileBytes(t.root / "data", "a file"); }},
        // The installation brings a folder where the user's stamp must go.
        {"0005", [](UserDataSetup& t) { fs::create_directories(t.install + "AppData/Install.dat"); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(root / "docs");
        fs::remove_all(root / "data");
        c.arrange(*this);
        std::vector<std::string> shown;
        EXPECT_EQ(Run(&shown), -1) << c.number;
        ASSERT_FALSE(shown.empty()) << c.number;
        EXPECT_EQ(shown.back(), ErrorText(c.number));
        fs::remove_all(root / "docs");
        fs::remove_all(root / "data");
        SetUp();
    }
}

TEST_F(UserDataSetup, FailedCopyIsReportedAndRetriedNextTime)
{
    ASSERT_EQ(symlink((root / "nowhere").c_str(), (install + "AppData/Data/broken.dat").c_str()), 0);
    std::vector<std::string> shown;
    EXPECT_EQ(Run(&shown), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0], kSuccess);
    EXPECT_NE(shown[0].find("broken.dat"), std::string::npos) << shown[0];
    EXPECT_EQ(ReadInstallTime(data), 0); // not stamped: the next start copies again
    EXPECT_EQ(ReadFileBytes(data + "Data/material.dat"), "[General]\nUnits=Inches\n");

    fs::remove(install + "AppData/Data/broken.dat");
    EXPECT_EQ(Run(&shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{kSuccess});
}

TEST_F(UserDataSetup, UncreatableSubFolderIsReportedWithItsErrorNumber)
{
    fs::create_directories(data);
    WriteFileBytes(data + "Posts", "a file in the way");
    std::vector<std::string> shown;
    EXPECT_EQ(Run(&shown), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("Cannot create " + data + "Posts.\nError #", 0), 0u) << shown[0];
    EXPECT_NE(shown[1].find("Posts"), std::string::npos);
}

TEST_F(UserDataSetup, TheStagedInstallationFillsAUserFolder)
{
    Point("ETCH_SHARE_DIR", ETCH_BINARY_DIR "/share"); // the build's own staged tree
    const std::string staged = GetCommonDataFolder(kTitle);
    if (!FileExists(staged + "Install.dat"))
        GTEST_SKIP() << "the installation data tree is not staged in " << staged;
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(ReadFileBytes(documents + "DEFAULT.DXT"), ReadFileBytes(staged + "Documents/DEFAULT.DXT"));
    EXPECT_EQ(ReadFileBytes(data + "Data/dvmtools.ini"), ReadFileBytes(staged + "AppData/Data/dvmtools.ini"));
    EXPECT_EQ(ReadFileBytes(data + "Data/material.dat"), ReadFileBytes(staged + "AppData/Data/material.dat"));
    EXPECT_EQ(Run(), 0);
}

TEST(CreateDirectoryPath, MakesEveryMissingLevel)
{
    TempDir root;
    EXPECT_TRUE(CreateDirectoryPath(root / "a/b/c/d"));
    EXPECT_TRUE(DirectoryExists(root / "a/b/c/d"));
    EXPECT_TRUE(CreateDirectoryPath(root / "a/b/c/d/")); // exists: fine
    EXPECT_TRUE(CreateDirectoryPath(root / "x//y/"));
    EXPECT_TRUE(DirectoryExists(root / "x/y"));
    WriteFileBytes(root / "file", "");
    EXPECT_FALSE(CreateDirectoryPath(root / "file/sub/deeper"));
    EXPECT_FALSE(CreateDirectoryPath(""));
}
