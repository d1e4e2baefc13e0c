// Inserts as other programs write them, checked against an independent implementation: ezdxf
// writes drawings with random rotations, scales, mirrors, arrays, extrusions and nesting, and
// its own explosion of each insert in world coordinates must match ours within 1e-9.
#include <string>

#include <gtest/gtest.h>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_insert.h"
#include "dxf/dxf_place.h"
#include "kernel/geo_list.h"
#include "tests/dxf/dxf_support.h"
#include "tests/dxf/record_listing_support.h"

namespace {

// Our world-coordinate entities for the record: an INSERT's copies, nested ones expanded as
// the adapter expands them; an entity in a frame of its own placed; any other as it stands.
void Explode(DxfFile* f, const DxfEntity* e, std::string& out)
{
    if (e->type == DXF_INSERT) {
        GeoList* copies = DxfExpandInsert(f, e);
        EXPECT_NE(copies, nullptr) << DxfEntityString(e, 2);
        for (GeoListNode* n = LstHead(copies); n; n = LstTail(n))
            Explode(f, (const DxfEntity*)LstData(n), out);
        LstDestroyWith(copies, DxfFreeEntityItem);
    } else if (DxfHasOwnFrame(e)) {
        DxfEntity* placed = DxfPlaceEntity(nullptr, e);
        out += DxfRecordText(placed) + "\n";
        DxfFreeEntity(placed);
    } else {
        out += DxfRecordText(e) + "\n";
    }
}

TEST(DxfInsertFrames, ExplosionsMatchEzdxfInWorldCoordinates)
{
    std::string folder = DxfTestPath("frames");
    std::string out;
    ASSERT_EQ(DxfRunPython("import os, runpy, sys\nos.makedirs(sys.argv[2], exist_ok=True)\nsys.argv = sys.argv[1:]\n"
                           "runpy.run_path(sys.argv[0], run_name='__main__')\n",
                           std::string(ETCH_SOURCE_DIR) + "/tests/dxf/insert_frames.py " + folder, &out),
              0)
        << out;
    for (int n = 0; n < 4; n++) {
        std::string path = folder + "/frames-" + std::to_string(n) + ".dxf";
        DxfFile* f = DxfOpen(path.c_str(), DXF_READ);
        ASSERT_NE(f, nullptr) << path;
        ASSERT_TRUE(DxfSeekEntities(f));
        std::string ours;
        while (DxfEntity* e = DxfReadEntity(f)) {
            Explode(f, e, ours);
            DxfFreeEntity(e);
        }
        EXPECT_FALSE(DxfFailed(f));
        DxfClose(f);
        DxfExpectSameListing(DxfSortedListing(ours), DxfSortedListing(DxfTestSlurp(path + ".txt")), path);
    }
}

}  // namespace
