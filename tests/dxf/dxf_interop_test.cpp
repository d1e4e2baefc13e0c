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

namespace {

std::string Num(double v)
{
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

std::string Pt(const DxfEntity* e, int code)
{
    return Num(DxfEntityReal(e, code)) + " " + Num(DxfEntityReal(e, code + 10)) + " " + Num(DxfEntityReal(e, code + 20));
}

std::string ArcPoint(const DxfEntity* e, double degrees)
{
    double a = degrees * M_PI / 180, r = DxfEntityReal(e, 40);
    return Num(DxfEntityReal(e, 10) + r * std::cos(a)) + " " + Num(DxfEntityReal(e, 20) + r * std::sin(a)) + " " +
           Num(DxfEntityReal(e, 30));
}

// The same listing that tests/dxf/ezdxf_samples.py makes from ezdxf's reading.
std::string Show(const DxfEntity* e)
{
    switch (e->type) {
    case DXF_LINE:
        return std::string("LINE ") + DxfEntityString(e, 8) + " " + Pt(e, 10) + " " + Pt(e, 11);
    case DXF_POINT:
        return "POINT " + Pt(e, 10);
    case DXF_CIRCLE:
        return "CIRCLE " + Pt(e, 10) + " " + Num(DxfEntityReal(e, 40));
    case DXF_ARC: {
        double a0 = DxfEntityReal(e, 50), a1 = DxfEntityReal(e, 51);
        double sweep = std::fmod(std::fmod(a1 - a0, 360) + 360, 360);
        double r = DxfEntityReal(e, 40);
        double ends[2][2];
        for (int k = 0; k < 2; k++) {
            double a = (k ? a1 : a0) * M_PI / 180;
            ends[k][0] = DxfEntityReal(e, 10) + r * std::cos(a);
            ends[k][1] = DxfEntityReal(e, 20) + r * std::sin(a);
        }
        auto key = [](const double* p) { return std::make_pair(std::round(p[0] * 1e9), std::round(p[1] * 1e9)); };
        int first = key(ends[1]) < key(ends[0]) ? 1 : 0;
        return "ARC " + Pt(e, 10) + " " + Num(r) + " " + ArcPoint(e, first ? a1 : a0) + " " +
               ArcPoint(e, first ? a0 : a1) + " " + ArcPoint(e, a0 + sweep / 2);
    }
    case DXF_TRACE:
    case DXF_SOLID:
    case DXF_3DFACE:
        return std::string(DxfEntityTypeName(e->type)) + " " + Pt(e, 10) + " " + Pt(e, 11) + " " + Pt(e, 12) + " " +
               Pt(e, 13);
    case DXF_POLYLINE: {
        GeoList* vs = DxfSubEntities(e);
        std::string s = "POLYLINE " + std::to_string(DxfEntityInt(e, 70)) + " " + std::to_string(vs ? vs->count : 0);
        for (GeoListNode* n = LstHead(vs); n; n = LstTail(n))
            s += " " + Pt((const DxfEntity*)LstData(n), 10) + " " + Num(DxfEntityReal((const DxfEntity*)LstData(n), 42));
        return s;
    }
    case DXF_TEXT:
        return "TEXT " + Pt(e, 10) + " " + Num(DxfEntityReal(e, 40)) + " " + Num(DxfEntityReal(e, 50)) + " " +
               DxfEntityString(e, 1);
    case DXF_INSERT: {
        std::string s = std::string("INSERT ") + DxfEntityString(e, 2) + " " + Pt(e, 10) + " " +
                        Num(DxfEntityReal(e, 41)) + " " + Num(DxfEntityReal(e, 42)) + " " + Num(DxfEntityReal(e, 43)) +
                        " " + Num(DxfEntityReal(e, 50)) + " " + std::to_string(DxfEntityInt(e, 70)) + " " +
                        std::to_string(DxfEntityInt(e, 71)) + " ";
        for (GeoListNode* n = LstHead(DxfSubEntities(e)); n; n = LstTail(n)) {
            std::string text = DxfEntityString((const DxfEntity*)LstData(n), 1);
            std::replace(text.begin(), text.end(), ' ', '_');
            s += std::string(n == LstHead(DxfSubEntities(e)) ? "" : " ") + DxfEntityString((const DxfEntity*)LstData(n), 2) + "=" + text;
        }
        return s;
    }
    default:
        return DxfEntityTypeName(e->type);
    }
}

std::string OurListing(const std::string& path)
{
    DxfFile* f = DxfOpen(path.c_str(), DXF_READ);
    EXPECT_NE(f, nullptr);
    std::string out = "errors 0\n";
    EXPECT_TRUE(DxfSeekEntities(f));
    while (DxfEntity* e = DxfReadEntity(f)) {
        out += Show(e) + "\n";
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
                                   Show(all[(size_t)(k * columns * rows + i * rows + j)]) + "\n";
            LstDestroyWith(copies, DxfFreeEntityItem);
        }
        DxfFreeEntity(e);
    }
    EXPECT_FALSE(DxfFailed(f)) << path;
    DxfClose(f);
    return out;
}

// Lines match when their words match, numbers within 1e-9 (relative to their size).
void ExpectSameListing(const std::string& ours, const std::string& theirs, const std::string& what)
{
    std::istringstream a(ours), b(theirs);
    std::string la, lb;
    int line = 0;
    while (true) {
        bool ga = (bool)std::getline(a, la), gb = (bool)std::getline(b, lb);
        line++;
        ASSERT_EQ(ga, gb) << what << " line " << line << ": " << (ga ? la : lb);
        if (!ga)
            return;
        std::istringstream wa(la), wb(lb);
        std::string x, y;
        while (true) {
            bool ha = (bool)(wa >> x), hb = (bool)(wb >> y);
            ASSERT_EQ(ha, hb) << what << " line " << line << "\n ours:   " << la << "\n theirs: " << lb;
            if (!ha)
                break;
            char* ex;
            char* ey;
            double vx = strtod(x.c_str(), &ex), vy = strtod(y.c_str(), &ey);
            if (*ex == 0 && *ey == 0 && ex != x.c_str() && ey != y.c_str())
                EXPECT_NEAR(vx, vy, 1e-9 * std::max(1.0, std::fabs(vy)))
                    << what << " line " << line << "\n ours:   " << la << "\n theirs: " << lb;
            else
                EXPECT_EQ(x, y) << what << " line " << line << "\n ours:   " << la << "\n theirs: " << lb;
        }
    }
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
        ExpectSameListing(OurListing(path), DxfTestSlurp(path + ".txt"), name);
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
