// The 1,335 library parts and hatch patterns that Debian's librecad package installs: drawings
// from many hands and releases. Each opens whole, and holds as many entities of each kind as
// ezdxf counts in its model space.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "model/database.h"
#include "platform/ui_services.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

const char* const kFolders[] = {"/usr/share/librecad/library", "/usr/share/librecad/patterns"};

std::vector<std::string> LibreCadDrawings()
{
    std::vector<std::string> files;
    for (const char* folder : kFolders) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (it->is_regular_file() && ext == ".dxf")
                files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(DxfAdapterLibreCad, EveryDrawingOpensWithEzdxfsCounts)
{
    std::vector<std::string> files = LibreCadDrawings();
    // The package is one of the test packages: without it this test has nothing to stand on.
    ASSERT_EQ(files.size(), 1335u) << "librecad's library and pattern drawings (Debian package librecad)";
    std::string list = DxfTestPath("librecad.txt");
    {
        std::ofstream out(list);
        for (const std::string& f : files)
            out << f << "\n";
    }
    std::string output;
    ASSERT_EQ(DxfRunPython(DxfTestSlurp(std::string(ETCH_SOURCE_DIR) + "/tests/dxf/adapter/librecad_counts.py"), list,
                           &output),
              0)
        << output.substr(0, 2000);
    std::map<std::string, std::map<std::string, int>> theirs;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::istringstream words(line.substr(tab + 1));
        std::string kind;
        int n;
        while (words >> kind >> n)
            theirs[line.substr(0, tab)][kind] = n;
    }
    ASSERT_EQ(theirs.size(), files.size());
    CScriptedUi ui;  // the notes on unread kinds are answered, not shown
    std::map<std::string, int> total;
    for (const std::string& f : files) {
        CDatabase db;
        EXPECT_TRUE(DxfReadDrawing(&db, f.c_str())) << f;
        std::map<std::string, int> ours = AdapterCounts(db);
        for (const auto& [kind, n] : theirs[f]) {
            EXPECT_EQ(ours[kind], n) << f << " " << kind;
            total[kind] += n;
        }
    }
    // The package's files hold all of these kinds; none of them may pass unnoticed.
    for (const char* kind : {"LINE", "ARC", "CIRCLE", "POINT", "INSERT", "POLYLINE", "TEXT"})
        EXPECT_GT(total[kind], 0) << kind;
}

}  // namespace
