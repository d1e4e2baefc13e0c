#include "tests/dxf/record_listing_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/dxf_entity.h"
#include "kernel/geo_list.h"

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

}  // namespace

std::string DxfRecordText(const DxfEntity* e)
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


// Lines match when their words match, numbers within 1e-9 (relative to their size).
void DxfExpectSameListing(const std::string& ours, const std::string& theirs, const std::string& what)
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

std::string DxfSortedListing(const std::string& listing)
{
    // Sorted by the text with every number rounded, so that values a rounding apart sort alike.
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, key;
        while (words >> word) {
            char* end;
            double v = strtod(word.c_str(), &end);
            if (*end == 0 && end != word.c_str()) {
                char text[32];
                snprintf(text, sizeof text, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
                word = text;
            }
            key += word + " ";
        }
        lines.emplace_back(key, line);
    }
    std::stable_sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines)
        out += l.second + "\n";
    return out;
}
