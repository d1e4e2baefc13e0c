// Drawings written by another implementation (ezdxf) in releases 12 to 2018, ASCII and binary:
// they read whole, and the database holds as many lines, arcs, circles, points and groups as
// ezdxf counts lines, arcs, circles, points and inserts in model space.
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "model/database.h"
#include "model/layer.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

struct Foreign {
    std::string file;
    std::map<std::string, int> counts;
};

std::vector<Foreign> MakeForeignFiles()
{
    std::string here = std::string(ETCH_SOURCE_DIR) + "/tests/dxf/";
    std::string out;
    EXPECT_EQ(DxfRunPython(DxfTestSlurp(here + "adapter_foreign.py"), DxfTestPath("") + " " + here + "ezdxf_samples.py", &out), 0)
        << out;
    std::vector<Foreign> files;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Foreign f;
        words >> f.file;
        std::string kind;
        int n;
        while (words >> kind >> n)
            f.counts[kind] = n;
        files.push_back(f);
    }
    return files;
}

TEST(DxfAdapterForeign, CountsMatchEzdxf)
{
    std::vector<Foreign> files = MakeForeignFiles();
    ASSERT_EQ(files.size(), 9u);
    for (const Foreign& f : files) {
        CDatabase db;
        ASSERT_TRUE(DxfReadDrawing(&db, DxfTestPath(f.file).c_str())) << f.file;
        std::map<std::string, int> ours = AdapterCounts(db);
        for (const auto& [kind, n] : f.counts)
            EXPECT_EQ(ours[kind], n) << f.file << " " << kind;
        if (f.file == "foreign-stream.dxf")
            continue;
        // The layers of the table, and those only entities name, with their states.
        ASSERT_NE(db.FindLayer("Off layer"), nullptr) << f.file;
        EXPECT_FALSE(db.FindLayer("Off layer")->IsOn()) << f.file;
        EXPECT_EQ(db.FindLayer("WALLS")->GetColor(), 10) << f.file;
        EXPECT_NE(db.FindLayer("NOT IN TABLE"), nullptr) << f.file;
        EXPECT_NE(db.FindLayer("Entity only 2"), nullptr) << f.file;
        // One text per non-empty TEXT and ATTRIB: 400 random entities hold about 67 texts.
        EXPECT_GT(ours["TEXT"], 40) << f.file;
    }
}

}  // namespace
