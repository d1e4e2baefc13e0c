#include "cam/tool_library.h"

#include "cam/cam_ini.h"
#include "kernel/geo_tol.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <unistd.h>

IMPLEMENT_DYNCREATE(CTool, CObject)
IMPLEMENT_DYNCREATE(CToolLibrary, CObject)

namespace {

std::string SectionName(const char* prefix, int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", prefix, n);
    return name;
}

bool SameNameNoCase(const std::string& a, const char* b)
{
    return b && strcasecmp(a.c_str(), b) == 0;
}

}  // namespace

double ToolLengthShown(double inches, int metric)
{
    return metric ? inches * 25.4 : inches;
}

double ToolLengthStored(double shown, int metric)
{
    return metric ? shown / 25.4 : shown;
}

CTool& CTool::operator=(const CTool& other)
{
    Type = other.Type;
    Matl = other.Matl;
    Desc = other.Desc;
    Diam = other.Diam;
    DiamOffset = other.DiamOffset;
    Height = other.Height;
    Station = other.Station;
    Teeth = other.Teeth;
    Extra1 = other.Extra1;
    Extra2 = other.Extra2;
    number = other.number;
    return *this;
}

void CTool::Clear()
{
    Type = TOOL_UNDEFINED;
    Matl.clear();
    Desc.clear();
    Diam = DiamOffset = Height = 0.0;
    Station = Teeth = 0;
    Extra1 = Extra2 = 0.0;
    number = -1;
}

int CTool::Set(int type, const char* matl, const char* desc, double diam, double diamOffset,
               double height, int station, int teeth, double extra1, double extra2)
{
    Type = type;
    Matl = matl ? matl : "";
    Desc = desc ? desc : "";
    Diam = diam;
    if (diam < g_geoZeroTol)
        return 0;
    DiamOffset = diamOffset;
    Height = height;
    Station = station;
    if (station <= 0)
        return 0;
    Teeth = teeth;
    if (teeth < 1)
        return 0;
    Extra1 = extra1;
    Extra2 = extra2;
    return 1;
}

int CTool::IsEqual(const CTool& o) const
{
    return Type == o.Type && Matl == o.Matl && Desc == o.Desc && Diam == o.Diam &&
           DiamOffset == o.DiamOffset && Height == o.Height && Station == o.Station &&
           Teeth == o.Teeth && Extra1 == o.Extra1 && Extra2 == o.Extra2 && number == o.number;
}

int CTool::ReadSection(const char* file, const char* section)
{
    Type = GetPrivateProfileInt(section, "Type", 0, file);
    // A type the program does not know is an empty slot.
    if (Type < TOOL_UNDEFINED || Type > TOOL_TAPERED_END_MILL)
        Type = TOOL_UNDEFINED;
    Matl = GetPrivateProfileString(section, "Matl", "", file);
    Desc = GetPrivateProfileString(section, "Desc", "", file);
    Diam = CamIniDouble(file, section, "Diam", 0.0);
    DiamOffset = CamIniDouble(file, section, "DiamOffset", 0.0);
    Height = CamIniDouble(file, section, "Height", 0.0);
    Station = GetPrivateProfileInt(section, "Station", 0, file);
    Teeth = GetPrivateProfileInt(section, "Teeth", 0, file);
    Extra1 = CamIniDouble(file, section, "Extra1", 0.0);
    Extra2 = CamIniDouble(file, section, "Extra2", 0.0);
    return Type == TOOL_UNDEFINED ? 0 : 1;
}

int CTool::WriteSection(CProfileBatch* file, const char* section) const
{
    if (Type == TOOL_UNDEFINED)
        return file->WriteString(section, nullptr, nullptr) ? 1 : 0;
    int ok = file->WriteInt(section, "Type", Type);
    ok &= file->WriteString(section, "Matl", Matl.c_str());
    ok &= file->WriteString(section, "Desc", Desc.c_str());
    ok &= CamIniWriteDouble(file, section, "Diam", Diam);
    ok &= CamIniWriteDouble(file, section, "DiamOffset", DiamOffset);
    ok &= CamIniWriteDouble(file, section, "Height", Height);
    ok &= file->WriteInt(section, "Station", Station);
    ok &= file->WriteInt(section, "Teeth", Teeth);
    ok &= CamIniWriteDouble(file, section, "Extra1", Extra1);
    ok &= CamIniWriteDouble(file, section, "Extra2", Extra2);
    return ok ? 1 : 0;
}

CToolLibrary::~CToolLibrary()
{
    ClearTools();
    ClearMaterials();
}

CToolLibrary::CToolLibrary(const CToolLibrary& other) : CObject()
{
    *this = other;
}

CToolLibrary& CToolLibrary::operator=(const CToolLibrary& other)
{
    if (this == &other)
        return *this;
    m_toolCount = other.m_toolCount;
    m_modified = other.m_modified;
    // Tools are copied into the existing objects of the same slot, so that references to
    // them stay valid.
    for (size_t i = other.m_tools.size(); i < m_tools.size(); ++i)
        delete m_tools[i];
    m_tools.resize(other.m_tools.size(), nullptr);
    for (size_t i = 0; i < other.m_tools.size(); ++i) {
        if (!m_tools[i])
            m_tools[i] = new CTool;
        *m_tools[i] = *other.m_tools[i];
    }
    ClearMaterials();
    for (const ToolMaterial* m : other.m_materials)
        m_materials.push_back(new ToolMaterial(*m));
    m_referenceHeight = other.m_referenceHeight;
    m_shaftHeight = other.m_shaftHeight;
    m_toolsRead = other.m_toolsRead;
    m_loaded = other.m_loaded;
    return *this;
}

void CToolLibrary::ClearTools()
{
    for (CTool* t : m_tools)
        delete t;
    m_tools.clear();
}

void CToolLibrary::ClearMaterials()
{
    for (ToolMaterial* m : m_materials)
        delete m;
    m_materials.clear();
}

int CToolLibrary::Load(const char* path)
{
    if (!path || ::access(path, R_OK) != 0)
        return 0;
    const int declared = GetPrivateProfileInt("ToolMaterials", "ToolMaterialCount", -1, path);
    if (declared == -1)
        return 0;
    // The count comes from outside: no negative count and never more types than the
    // program lets a user define.
    const int count = std::min(std::max(declared, 0), int(TOOL_MATERIAL_MAX));
    ClearMaterials();
    for (int i = 0; i < count; ++i) {
        const std::string section = SectionName("Material", i + 1);
        ToolMaterial* m = new ToolMaterial;
        m->Name = GetPrivateProfileString(section.c_str(), "Name", "", path);
        m->Category = GetPrivateProfileInt(section.c_str(), "Category", 0, path) == TOOLMAT_CARBIDE
                          ? TOOLMAT_CARBIDE
                          : TOOLMAT_HSS;
        m->Factor = CamIniDouble(path, section.c_str(), "Factor", 1.0);
        m_materials.push_back(m);
    }
    m_shaftHeight = CamIniDouble(path, "Tools", "ShaftHeight", 1.0);
    SetToolCount(TOOL_SLOT_COUNT);
    for (int i = 0; i < m_toolCount; ++i) {
        m_tools[i]->ReadSection(path, SectionName("Tool", i).c_str());
        m_tools[i]->number = i;
    }
    m_toolsRead = m_toolCount;
    SetupReferenceTool();
    m_loaded = 1;
    m_modified = 0;
    UpdateReferenceHeight();
    return 1;
}

int CToolLibrary::Save(const char* path)
{
    // The whole library in one save, and none of it when any value is refused.
    CProfileBatch file(path);
    file.WriteInt("ToolMaterials", "ToolMaterialCount", GetMaterialCount());
    CamIniWriteDouble(&file, "Tools", "ShaftHeight", m_shaftHeight);
    for (int i = 0; i < GetMaterialCount(); ++i) {
        const std::string section = SectionName("Material", i + 1);
        const ToolMaterial* m = m_materials[size_t(i)];
        file.WriteString(section.c_str(), "Name", m->Name.c_str());
        file.WriteInt(section.c_str(), "Category", m->Category);
        CamIniWriteDouble(&file, section.c_str(), "Factor", m->Factor);
    }
    file.WriteInt("Tools", "ToolCount", m_toolCount);
    for (int i = 0; i < m_toolCount; ++i)
        m_tools[size_t(i)]->WriteSection(&file, SectionName("Tool", i).c_str());
    if (file.Refused() || !file.Commit())
        return 0;
    m_modified = 0;
    return 1;
}

CTool* CToolLibrary::GetTool(int slot) const
{
    return slot >= 0 && slot < m_toolCount && size_t(slot) < m_tools.size() ? m_tools[size_t(slot)] : nullptr;
}

CTool* CToolLibrary::FindToolByNumber(int n) const
{
    for (int i = 1; i < m_toolCount; ++i)
        if (m_tools[size_t(i)]->number == n)
            return m_tools[size_t(i)];
    return nullptr;
}

ToolMaterial* CToolLibrary::GetMaterial(int index) const
{
    return index >= 0 && index < GetMaterialCount() ? m_materials[size_t(index)] : nullptr;
}

ToolMaterial* CToolLibrary::FindMaterial(const char* name) const
{
    for (ToolMaterial* m : m_materials)
        if (SameNameNoCase(m->Name, name))
            return m;
    return nullptr;
}

int CToolLibrary::AddMaterial(ToolMaterial* type)
{
    if (!type)
        return 0;
    if (FindMaterial(type->Name.c_str())) {
        delete type;
        return 0;
    }
    m_materials.push_back(type);
    return 1;
}

void CToolLibrary::SetMaterials(const std::vector<ToolMaterial>& types)
{
    ClearMaterials();
    for (const ToolMaterial& t : types)
        m_materials.push_back(new ToolMaterial(t));
}

int CToolLibrary::Validate() const
{
    int bits = m_materials.empty() ? TOOLLIB_NO_MATERIALS : 0;
    for (int i = 0; i < m_toolCount; ++i) {
        const CTool* t = m_tools[size_t(i)];
        if (t->Type != TOOL_UNDEFINED && !FindMaterial(t->Matl.c_str()))
            bits |= TOOLLIB_UNKNOWN_MATERIAL;
    }
    return bits;
}

double CToolLibrary::UpdateReferenceHeight()
{
    double lowest = 1e9;
    for (int i = 0; i < m_toolCount; ++i)
        if (m_tools[size_t(i)]->Type != TOOL_UNDEFINED)
            lowest = std::min(lowest, m_tools[size_t(i)]->Height);
    m_referenceHeight = lowest < 0.0 ? m_shaftHeight - lowest : m_shaftHeight;
    return m_referenceHeight;
}

int CToolLibrary::SetToolCount(int n)
{
    ClearTools();
    m_toolCount = 0;
    for (int i = 0; i < n; ++i) {
        m_tools.push_back(new CTool);
        m_toolCount = i + 1;
    }
    return 1;
}

int CToolLibrary::SetupReferenceTool()
{
    CTool* ref = GetTool(0);
    if (!ref)
        return 0;
    if (ref->Type != TOOL_UNDEFINED) {
        ref->Station = 0;
        ref->Height = 0.0;
    } else {
        const ToolMaterial* first = GetMaterial(0);
        // Stops at the station check: teeth and extras stay as read.
        ref->Set(TOOL_END_MILL, first ? first->Name.c_str() : "", "", 0.25, 0.0, 0.0, 0, 1, 0.0, 0.0);
    }
    ref->Desc = "None/Reference";
    return 1;
}

int CToolLibrary::ToolCategory(const CTool& tool) const
{
    const ToolMaterial* m = FindMaterial(tool.Matl.c_str());
    return m ? m->Category : TOOLMAT_HSS;
}
