// Files written by ezdxf, an independent implementation, read by us: every entity kind, and the
// INSERT expansions against ezdxf's own, in the ASCII and binary forms of releases 12, 2000, 2018.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_insert.h"
#include "kernel/geo_list.h"
#include "tests/dxf/dxf_support.h"
#include "tests/dxf/record_listing_support.h"

namespace {

std::string OurListing(const std::string& path)
{
    DxfFile* f = DxfOpen(path.c_str(), DXF_READ);
    EXPECT_NE(f, nullptr);
    std::string out = "errors 0\n";
    EXPECT_TRUE(DxfSeekEntities(f));
    while (DxfEntity* e = DxfReadEntity(f)) {
        out += DxfRecordText(e) + "\n";
        std::string name = e->type == DXF_INSERT ? DxfEntityString(e, 2) : "";
        if (name == "PART" || name == "OUTER") {
            GeoList* copies = DxfExpandInsert(f, e);
            EXPECT_NE(copies, nullptr) << name;
            int columns = DxfEntityInt(e, 70), rows = DxfEntityInt(e, 71);
            std::vector<const DxfEntity*> all;
            for (GeoListNode* n = LstHead(copies); n; n = LstTail(n))
                all.push_back((const DxfEntity*)LstData(n));
            int perCell = (int)all.size() / (columns * rows);
            // Ours come entity by entity, each over the columns and rows; list them by cell.
            for (int j = 0; j < rows; j++)
                for (int i = 0; i < columns; i++)
                    for (int k = 0; k < perCell; k++)
                        if (all[(size_t)(k * columns * rows + i * rows + j)]->type != DXF_ATTDEF)
                            out += "  " + std::to_string(i) + " " + std::to_string(j) + " " +
                                   DxfRecordText(all[(size_t)(k * columns * rows + i * rows + j)]) + "\n";
            LstDestroyWith(copies, DxfFreeEntityItem);
        }
        DxfFreeEntity(e);
    }
    EXPECT_FALSE(DxfFailed(f)) << path;
    DxfClose(f);
    return out;
}

// The folder of the files tests/dxf/ezdxf_samples.py writes, made once per run.
const std::string& EzdxfSamples()
{
    static std::string folder;
    if (folder.empty()) {
        std::string out;
        std::string path = DxfTestPath("ezdxf");
        int rc = DxfRunPython("import os, runpy, sys\nos.makedirs(sys.argv[2], exist_ok=True)\nsys.argv = sys.argv[1:]\n"
                              "runpy.run_path(sys.argv[0], run_name='__main__')\n",
                              std::string(ETCH_SOURCE_DIR) + "/tests/dxf/ezdxf_samples.py " + path, &out);
        EXPECT_EQ(rc, 0) << out;
        folder = path;
    }
    return folder;
}

TEST(DxfInterop, FilesWrittenByEzdxfReadAsEzdxfReadsThem)
{
    std::string folder = EzdxfSamples();
    for (const char* name :
         {"r12-asc.dxf", "r12-bin.dxf", "r2000-asc.dxf", "r2000-bin.dxf", "r2018-asc.dxf", "r2018-bin.dxf"}) {
        std::string path = folder + "/" + name;
        DxfExpectSameListing(OurListing(path), DxfTestSlurp(path + ".txt"), name);
    }
}

// Our kind of each header variable (the group code of its value) is the one ezdxf writes.
TEST(DxfInterop, HeaderVariableKindsMatchEzdxf)
{
    DxfFile* f = DxfOpen((EzdxfSamples() + "/r12-asc.dxf").c_str(), DXF_READ);
    ASSERT_NE(f, nullptr);
    int known = 0;
    char name[DXF_NAME_SIZE];
    while (DxfFindGroup(f, 9, nullptr, nullptr) && DxfReadString(f, name, sizeof name)) {
        int code = DxfReadGroupCode(f);
        DxfSkipValue(f, code);
        DxfDescriptor d = DxfHeaderVarDescriptor(name);
        if (!d)
            continue;
        known++;
        EXPECT_EQ(d[0] == -1018 ? d[1] : d[0], code) << name;
        if (d[0] == 10) {
            long at = DxfTell(f);
            int threeD = DxfReadGroupCode(f) == 20 && DxfSkipValue(f, 20) && DxfReadGroupCode(f) == 30;
            DxfSeekPos(f, at);
            EXPECT_EQ(d[2] == 30, threeD) << name;
        }
    }
    EXPECT_GT(known, 100);
    DxfClose(f);
}

// A binary file we cannot read past gives no entities at all rather than some of them.
TEST(DxfInterop, UnreadableBinaryFailsWhole)
{
    std::string bin = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22);
    bin += std::string("\0SECTION\0\x02" "ENTITIES\0", 19);
    bin += std::string("\0LINE\0\x0a", 7) + std::string(8, '\0');
    bin += std::string("\xc8\x01\x02", 3);  // a code of no known type inside the LINE
    bin += std::string("\0ENDSEC\0\0EOF\0", 13);
    DxfFile* f = DxfTestOpen("unreadable.dxf", bin);
    ASSERT_TRUE(DxfSeekEntities(f));
    EXPECT_EQ(DxfReadEntity(f), nullptr);
    EXPECT_TRUE(DxfFailed(f));
    DxfClose(f);
}

}  // namespace
