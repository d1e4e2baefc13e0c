// The job record's material table: search, add, change, delete and choose materials,
// and reading the material library file into it.
#include "cam/cam_info.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

int CCamInfo::LoadMaterials()
{
    int count = 0;
    if (LoadMaterialLibrary(m_materials, MATERIAL_TABLE_SIZE, m_materialLibPath.c_str(), &count) != 0) {
        m_materialsLoaded = 0;
        return 1;
    }
    m_materialCount = count;
    m_materialsChanged = 0;
    m_materialsLoaded = 1;
    return 1;
}

int CCamInfo::FindMaterial(const char* name) const
{
    for (int i = 0; i < m_materialCount; ++i)
        if (m_materials[i].name[0] && name && strcasecmp(m_materials[i].name, name) == 0)
            return i;
    return -1;
}

void CCamInfo::StoreMaterial(int slot, const char* name, double hssSpeed, double carbideSpeed, double advance)
{
    MaterialRec& m = m_materials[slot];
    if (slot >= m_materialCount)
        InitMaterialRec(&m);  // a slot never used: no file section yet
    std::snprintf(m.name, sizeof m.name, "%s", name ? name : "");
    m.hssSpeed = hssSpeed;
    m.carbideSpeed = carbideSpeed;
    m.advance = advance;
    m.metric = m_units;
    m.changed = 1;
    m_materialsChanged = 1;
    m_materialCount = std::max(m_materialCount, slot + 1);
}

int CCamInfo::AddMaterial(const char* name, double hssSpeed, double carbideSpeed, double advance)
{
    int slot = m_materialCount;
    for (int i = 0; i < m_materialCount; ++i)
        if (!m_materials[i].name[0]) {
            slot = i;
            break;
        }
    if (slot >= MATERIAL_EDITABLE_SLOTS)
        return -1;
    StoreMaterial(slot, name, hssSpeed, carbideSpeed, advance);
    return slot;
}

int CCamInfo::SetMaterial(int slot, const char* name, double hssSpeed, double carbideSpeed, double advance)
{
    if (slot < 0 || slot >= MATERIAL_EDITABLE_SLOTS)
        return 0;
    StoreMaterial(slot, name, hssSpeed, carbideSpeed, advance);
    return 1;
}

int CCamInfo::DeleteMaterial(int slot)
{
    if (slot < 0 || slot >= MATERIAL_EDITABLE_SLOTS)
        return 0;
    m_materials[slot].name[0] = '\0';
    m_materials[slot].changed = 1;
    m_materialsChanged = 1;
    for (int i = 0; i < m_materialCount; ++i)
        if (m_materials[i].name[0]) {
            SelectMaterial(m_materials[i].name);
            break;
        }
    return 1;
}

int CCamInfo::SelectMaterial(const char* name)
{
    const int slot = FindMaterial(name);
    if (slot < 0)
        return 0;
    m_currentMaterial = m_materials[slot];
    return 1;
}

int CCamInfo::GetMaterialInUnits(const char* name, int units, MaterialRec* out) const
{
    const int slot = FindMaterial(name);
    if (slot < 0)
        return 0;
    *out = m_materials[slot];
    ConvertMaterialUnits(out, units);
    return 1;
}
