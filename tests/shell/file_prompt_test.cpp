// The drawing file prompts: the preview panel with its picture and statistics, in a real
// (non-native, offscreen) file dialog; the folder the prompts open in and remember; the
// extension a typed name gets; and the folder chooser.
#include "frame_test_support.h"

#include "platform/doc.h"
#include "platform/messages.h"
#include "platform/qt_ui_services.h"
#include "platform/resource_ids.h"
#include "shell/etchel_doc_manager.h"
#include "shell/file_preview.h"
#include "tests/platform/harness_support.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kSample[] = ETCH_BINARY_DIR "/share/Darvomen/Orvelle Engraver/Documents/Samples/NAMEPLATE.DXF";
constexpr uint32_t kSilver = 0xC0C0C0;

std::string SizeText(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? std::to_string(st.st_size) + " bytes" : std::string();
}

// Points at the named file in the dialog's list, as a click there does (once the folder's
// files have been listed).
bool PointAt(QFileDialog& dlg, const QString& name)
{
    auto* list = dlg.findChild<QListView*>("listView");
    return list && PumpQtUntil([&] {
        QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list->rootIndex());
            if (index.data().toString() == name) {
                list->setCurrentIndex(index);
                return true;
            }
        }
        return false;
    }, 3000);
}

class FilePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        parent = std::make_unique<QWidget>();
        panel = preview.CreatePanel(parent.get());
    }
    std::vector<std::string> Statistics() const
    {
        std::vector<std::string> out;
        for (UINT id : {IDC_PREVIEW_SIZE, IDC_PREVIEW_WIDTH, IDC_PREVIEW_HEIGHT, IDC_PREVIEW_LAYERS,
                        IDC_PREVIEW_ENTITIES})
            out.push_back(preview.GetStatistic(id));
        return out;
    }
    int DrawnPixels() const
    {
        const QImage& picture = preview.Picture()->Picture();
        return int(picture.width()) * picture.height() - CountOf(picture, kSilver);
    }

    TempDir dir;
    std::unique_ptr<QWidget> parent;  // made once the application exists
    CFilePreview preview;
    QWidget* panel = nullptr;
    CScriptedUi ui;
};

}  // namespace

TEST_F(FilePreviewTest, ATemplateShowsItsPictureAndStatistics)
{
    const std::string plate = dir / "plate.dxt";
    fs::copy_file(kSample, plate);
    preview.OnFileNameChange(plate);
    const std::vector<std::string> stats = Statistics();
    EXPECT_EQ(stats[0], SizeText(plate));
    EXPECT_NE(stats[1], "0.0000");
    EXPECT_NE(stats[2], "0.0000");
    EXPECT_EQ(stats[1].find('.'), stats[1].size() - 5) << "four decimals: " << stats[1];
    EXPECT_GE(std::stoi(stats[3]), 1);
    EXPECT_GT(std::stoi(stats[4]), 1);
    EXPECT_GT(DrawnPixels(), 300) << "the drawing is drawn over the silver background";
    EXPECT_TRUE(ui.MessageTexts().empty());

    // The next file replaces everything: nothing of the plate stays.
    const std::string text = dir / "notes.txt";
    WriteFileBytes(text, "a plain text file\n");
    preview.OnFileNameChange(text);
    EXPECT_EQ(Statistics(), (std::vector<std::string>{SizeText(text), "", "", "", ""}));
    const QImage& cleared = preview.Picture()->Picture();
    EXPECT_EQ(CountOf(cleared, kSilver), 0);
    EXPECT_LT(CountNot(cleared, 0xFFFFFF), 2 * (138 + 99)) << "a cleared picture: white inside its sunken frame";
}

TEST_F(FilePreviewTest, BrokenHugeOrMissingFilesShowOnlyWhatCanBeKnown)
{
    const std::string broken = dir / "broken.dxf";
    WriteFileBytes(broken, "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    const std::string binary = dir / "noise.dxf";
    WriteFileBytes(binary, std::string("AutoCAD Binary DXF\r\n\x1a\0\xff\xfe\x01", 25));
    const std::string huge = dir / "huge.dxf";
    WriteFileBytes(huge, "0\nSECTION\n");
    ASSERT_EQ(truncate(huge.c_str(), kMaxPreviewBytes + 1), 0);
    struct Case {
        std::string path;
        std::string size;
    };
    for (const Case& c : {Case{broken, SizeText(broken)}, Case{binary, SizeText(binary)}, Case{huge, SizeText(huge)},
                          Case{dir / "gone.dxf", ""}, Case{"", ""}, Case{dir.path(), SizeText(dir.path())}}) {
        preview.OnFileNameChange(c.path);
        EXPECT_EQ(Statistics(), (std::vector<std::string>{c.size, "", "", "", ""})) << c.path;
    }
}

TEST_F(FilePreviewTest, TheRealDialogShowsThePanelAndAppendsTheExtension)
{
    const std::string plate = dir / "PLATE.DXF";
    fs::copy_file(kSample, plate);
    FilePrompt prompt;
    prompt.open = false;
    prompt.title = "Save As";
    prompt.filter = "Autocad file (*.dxf;*.dxt)|*.dxf;*.dxt|All Files (*.*)|*.*||";
    prompt.defaultExt = "dxf";
    prompt.initialDir = dir.path();
    prompt.preview = &preview;
    QFileDialog dlg;
    AfxSetUpFileDialog(dlg, prompt);
    dlg.show();
    EXPECT_NE(dlg.findChild<QWidget*>(QString::number(IDD_FILE_PREVIEW)), nullptr);
    ASSERT_TRUE(PointAt(dlg, "PLATE.DXF")) << "the drawing is listed under the drawing filter";
    EXPECT_FALSE(preview.GetStatistic(IDC_PREVIEW_ENTITIES).empty()) << "pointing at the file fills the statistics";
    EXPECT_EQ(preview.GetStatistic(IDC_PREVIEW_SIZE), SizeText(plate));

    auto* name = dlg.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("bracket");
    static_cast<QDialog&>(dlg).accept();
    ASSERT_EQ(dlg.selectedFiles().size(), 1);
    EXPECT_EQ(dlg.selectedFiles().front().toStdString(), dir / "bracket.dxf");
}

TEST_F(FrameTest, PromptsOpenInTheFolderUsedLastAndRememberIt)
{
    Start();
    const std::string first = app->m_strDefaultFolder;
    EXPECT_EQ(first, documents + "Samples/");
    const std::string other = root / "parts/";
    fs::create_directories(other);
    fs::copy_file(kSample, other + "plate.dxf");
    ui->ChooseNextFile(other + "plate.dxf");
    Command(ID_FILE_OPEN);
    ASSERT_EQ(ui->FilePrompts().size(), 1u);
    const FilePrompt& open = ui->FilePrompts()[0];
    EXPECT_EQ(open.initialDir, first);
    EXPECT_TRUE(open.open);
    EXPECT_EQ(open.defaultExt, "dxf");
    EXPECT_NE(open.preview, nullptr);
    EXPECT_EQ(open.filter, "Autocad file (*.dxf;*.dxt)|*.dxf;*.dxt|All Files (*.*)|*.*||");
    EXPECT_EQ(app->m_strDefaultFolder, other);
    EXPECT_EQ(Frame().GetActiveDocument()->GetPathName(), other + "plate.dxf");

    ui->CancelNextFile();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(ui->FilePrompts().size(), 2u);
    EXPECT_EQ(ui->FilePrompts()[1].initialDir, other);
    EXPECT_EQ(app->m_strDefaultFolder, other) << "a cancelled prompt changes nothing";
    Stop();
    EXPECT_NE(Ini().find("DefaultDir=" + other + "\n"), std::string::npos);
}

TEST(FolderChooser, GivesTheFolderWithoutItsFinalSlashAndTheRootAsItIs)
{
    CScriptedUi ui;
    struct Case {
        const char* chosen;  // null: cancelled
        const char* result;
    };
    for (const Case& c : {Case{"/home/u/Work/", "/home/u/Work"}, Case{"/home/u/Work", "/home/u/Work"},
                          Case{"/", "/"}, Case{nullptr, "/start/here"}}) {
        std::string folder = "/start/here";
        if (c.chosen)
            ui.ChooseNextFile(c.chosen);
        else
            ui.CancelNextFile();
        EXPECT_EQ(BrowseForFolder(folder), c.chosen != nullptr);
        EXPECT_EQ(folder, c.result);
        EXPECT_TRUE(ui.FilePrompts().back().folderOnly);
        EXPECT_EQ(ui.FilePrompts().back().initialDir, "/start/here");
    }
}
