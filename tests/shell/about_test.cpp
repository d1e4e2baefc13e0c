// The About box: the version record read back from real files, and the real dialog with
// its texts, version line and animation.
#include "shell/dlg_about.h"
#include "shell/file_version.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

// Put together at run time, so that this test program holds no record of its own.
const std::string kRecordStart =
    std::string(1, '\x01') + "VS_VERSION_INFO" + '\x01' + "\\StringFileInfo\\040904B0\\FileVersion" + '\x01';

TEST(FileVersion, TheRecordIsFoundWhereverItLiesInTheFile)
{
    TempDir dir;
    struct Case {
        std::string bytes;
        int result;
        std::string text;
    };
    const std::string megabyte(size_t(1) << 20, 'x');
    const std::vector<Case> cases = {
        {"plain bytes, no version record", E_INVALIDARG, ""},
        {"head" + kRecordStart + "3, 1, 0, 3" + std::string(1, '\0') + "tail", 0, "3, 1, 0, 3"},
        {"head" + kRecordStart + "2, 0", 0, "2, 0"},                              // at the very end
        {megabyte.substr(10) + kRecordStart + "4, 5" + std::string(1, '\0'), 0, "4, 5"},  // across a chunk
        {megabyte.substr(40) + kRecordStart + "6, 7" + std::string(1, '\0'), 0, "6, 7"},  // value in the next chunk
        {"head" + kRecordStart + std::string(1, '\0'), E_INVALIDARG, ""},        // empty value
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string path = dir / ("file" + std::to_string(i));
        WriteFileBytes(path, cases[i].bytes);
        std::string text = "stale";
        EXPECT_EQ(GetFileVersionString(path, &text), cases[i].result) << i;
        EXPECT_EQ(text, cases[i].text) << i;
    }
    std::string text = "stale";
    EXPECT_EQ(GetFileVersionString(dir / "missing", &text), E_INVALIDARG);
    EXPECT_EQ(text, "");
    EXPECT_EQ(GetFileVersionString(dir.path(), &text), E_INVALIDARG);
    EXPECT_EQ(GetFileVersionString(std::string(ETCH_TEST_DATA_DIR) + "/cam/engrave_job.nc", &text), E_INVALIDARG);
}

TEST(FileVersion, NumbersAreReadWithTheirBaseAndJoinedWithDots)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"3, 1, 0, 3", "3.1.0.3"}, {"1.0.0", "1.0.0"}, {"010, 2", "8.2"},
        {"0x1A, 2", "26.2"},       {"v1.2-beta3", "1.2.3"}, {"", ""}, {"none", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatVersionNumbers(c.first), c.second) << c.first;
}

TEST(FileVersion, TheRunningProgramCarriesTheProjectVersion)
{
    std::string text;
    EXPECT_EQ(GetExeVersionText(&text), "1.0.0");
    EXPECT_EQ(text, "1.0.0");
    EXPECT_EQ(CAboutDlg::VersionLine(text), "Version 1.0.0");
    EXPECT_EQ(CAboutDlg::VersionLine(""), "Unknown Version!");
}

class AboutTest : public QtWidgetsTest {};

TEST_F(AboutTest, TheBoxShowsItsTextsAndVersionAndTheAnimationRunsByItself)
{
    RealDialogUi real;
    CAboutDlg dlg;
    std::vector<QString> texts;
    QString version;
    int firstFrame = -1, laterFrame = -1;
    RunWhenModalShown([&](QDialog& w) {
        for (QLabel* label : w.findChildren<QLabel*>())
            texts.push_back(label->text());
        version = Control<QLabel>(w, IDC_ABOUT_VERSION)->text();
        CAboutAnimation* animation = Control<CAboutAnimation>(w, IDC_ABOUT_ANIMATION);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->parentWidget()->objectName(), QString::number(IDC_ABOUT_ANIMATION_FRAME));
        EXPECT_TRUE(animation->isVisible());
        firstFrame = animation->GetFrame();
        PumpQtUntil([&] { return animation->GetFrame() >= firstFrame + 2; }, 2000);
        laterFrame = animation->GetFrame();
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(version, "Version 1.0.0");
    EXPECT_EQ(dlg.GetVersionLine(), "Version 1.0.0");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "All Rights Reserved"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Orvelle Engraver"), texts.end());
    EXPECT_GE(laterFrame, firstFrame + 2);
}

TEST_F(AboutTest, TheScriptedServicesSeeTheAboutTemplate)
{
    CScriptedUi ui;
    CAboutDlg dlg;
    ui.OnDialog(IDD_ABOUTBOX, [](CModalDialogHost& host) {
        CAboutDlg& about = static_cast<CAboutDlg&>(host);
        about.OnInitDialog();
        about.OnOK();
        return about.GetResult();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ui.Dialogs(), std::vector<UINT>{IDD_ABOUTBOX});
    EXPECT_EQ(dlg.GetVersionLine(), "Version 1.0.0");
}

}  // namespace
