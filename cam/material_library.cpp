#include "cam/material_library.h"

#include "cam/cam_ini.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>

namespace {

constexpr double kInch = 25.4;
constexpr double kFootToMetre = 0.305;

std::string MaterialSection(int n)
{
    return "Material_" + std::to_string(n);
}

bool SectionUsed(const CProfileBatch& file, int n)
{
    const std::string s = MaterialSection(n);
    return !file.GetString(s.c_str(), "Material", "").empty() ||
           !file.GetString(s.c_str(), "AdvancePerTooth", "").empty();
}

bool SectionTaken(const MaterialRec* table, int count, int n)
{
    for (int i = 0; i < count; ++i)
        if (table[i].section == n)
            return true;
    return false;
}

}  // namespace

void InitMaterialRec(MaterialRec* rec)
{
    std::memset(rec, 0, sizeof *rec);
    rec->section = -1;
}

void ConvertMaterialUnits(MaterialRec* rec, int units)
{
    if (units == 1 && !rec->metric) {
        rec->advance *= kInch;
        rec->carbideSpeed *= kFootToMetre;
        rec->hssSpeed *= kFootToMetre;
        rec->metric = 1;
    } else if (units == 0 && rec->metric) {
        rec->advance /= kInch;
        rec->carbideSpeed /= kFootToMetre;
        rec->hssSpeed /= kFootToMetre;
        rec->metric = 0;
    }
}

int MaterialFileUnits(const char* path)
{
    char units[80];
    GetPrivateProfileString("General", "Units", "", units, sizeof units, path);
    return strncasecmp(units, "MILL", 4) == 0 ? 1 : 0;
}

int LoadMaterialLibrary(MaterialRec* table, int capacity, const char* path, int* count)
{
    if (!AfxFileExists(path))
        return 1;
    const int metric = MaterialFileUnits(path);
    int filled = 0;
    for (int n = 0; n < MATERIAL_TABLE_SIZE && filled < capacity; ++n) {
        const std::string s = MaterialSection(n);
        char name[40];
        GetPrivateProfileString(s.c_str(), "Material", "", name, sizeof name, path);
        if (GetPrivateProfileString(s.c_str(), "AdvancePerTooth", "", path).empty())
            continue;
        MaterialRec* rec = &table[filled++];
        InitMaterialRec(rec);
        std::snprintf(rec->name, sizeof rec->name, "%s", name);
        rec->advance = CamIniDouble(path, s.c_str(), "AdvancePerTooth", 0.0);
        rec->carbideSpeed = CamIniDouble(path, s.c_str(), "Carbide", 0.0);
        rec->hssSpeed = CamIniDouble(path, s.c_str(), "HighSpeedSteel", 0.0);
        rec->metric = metric;
        rec->section = n;
    }
    *count = filled;
    return 0;
}

int SaveMaterialLibrary(MaterialRec* table, int count, const char* path, int newFileUnits)
{
    // Every changed record in one save, and none of them when any value is refused.
    const bool exists = AfxFileExists(path);
    CProfileBatch file(path);
    if (!exists)
        file.WriteString("General", "Units", newFileUnits ? "Millimeters" : "Inches");
    const int units = exists ? MaterialFileUnits(path) : newFileUnits;
    for (int i = 0; i < count; ++i) {
        MaterialRec* rec = &table[i];
        if (!rec->changed)
            continue;
        int section = rec->section;
        for (int n = 0; section < 0 && n < MATERIAL_TABLE_SIZE; ++n)
            if (!SectionTaken(table, count, n) && !SectionUsed(file, n))
                section = n;
        if (section < 0)
            return 0;
        MaterialRec copy = *rec;
        ConvertMaterialUnits(&copy, units);
        const std::string s = MaterialSection(section);
        file.WriteString(s.c_str(), "Material", copy.name);
        file.WriteString(s.c_str(), "AdvancePerTooth", CamNumberText(copy.advance).c_str());
        file.WriteString(s.c_str(), "Carbide", CamNumberText(copy.carbideSpeed).c_str());
        file.WriteString(s.c_str(), "HighSpeedSteel", CamNumberText(copy.hssSpeed).c_str());
        rec->section = section;
    }
    return !file.Refused() && file.Commit() ? 1 : 0;
}
