#include "cam/cam_info.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_ini.h"
#include "cam/cam_settings.h"
#include "model/path_split.h"
#include "platform/c_locale.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CCamInfo, CObject)

namespace {

const char kSession[] = "SessionInfo";
const char kLibraryNames[] = "LibraryNames";
const char kPost[] = "NCPostProcessor";
const char kRecentStock[] = "Recent_Stock_Dimensions";
const char kJobDefaults[] = "TP_DATA";

void CopyCut(char* out, size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text ? text : "");
}

}  // namespace

void CStockDimEntry::Set(double nx, double ny, double nz)
{
    x = nx;
    y = ny;
    z = nz;
    char text[96];
    FormatC(text, sizeof text, "X%1.1lf Y%1.1lf Z%1.1lf", x, y, z);
    label = text;
    valid = 1;
}

int CStockDimEntry::Get(double* ox, double* oy, double* oz) const
{
    if (!valid)
        return 0;
    *ox = x;
    *oy = y;
    *oz = z;
    return 1;
}

CStockDimEntry& CStockDimEntry::operator=(const CStockDimEntry& other)
{
    if (other.valid) {
        label = other.label;
        x = other.x;
        y = other.y;
        z = other.z;
        valid = 1;
    }
    return *this;
}

CCamInfo::CCamInfo() : m_pToolLib(&m_toolLib)
{
    for (MaterialRec& m : m_materials)
        InitMaterialRec(&m);
    std::memset(m_toolSummary, 0, sizeof m_toolSummary);
    InitMaterialRec(&m_currentMaterial);
    CopyCut(m_currentMaterial.name, sizeof m_currentMaterial.name, "Machinable Wax");
    m_currentMaterial.advance = 0.0027;
    m_currentMaterial.carbideSpeed = 250.0;
    m_currentMaterial.hssSpeed = 250.0;
    m_toolLibPath = "dvmtools.ini";
    m_materialLibPath = "material.dat";
    m_postFolder[0] = '\0';
    std::memset(m_postFiles, 0, sizeof m_postFiles);
    m_currentPostFile[0] = '\0';
    std::memset(&m_machine, 0, sizeof m_machine);
    m_ncFileName = "untitled.nc";
}

CCamInfo& CCamInfo::operator=(const CCamInfo& o)
{
    if (this == &o)
        return *this;
    m_initialised = o.m_initialised;
    m_units = o.m_units;
    m_materialCount = o.m_materialCount;
    std::memcpy(m_materials, o.m_materials, sizeof m_materials);
    m_materialsChanged = o.m_materialsChanged;
    m_materialsLoaded = o.m_materialsLoaded;
    std::memcpy(m_toolSummary, o.m_toolSummary, sizeof m_toolSummary);
    m_toolLib = o.m_toolLib;
    m_toolSummaryCount = o.m_toolSummaryCount;
    m_toolsLoaded = o.m_toolsLoaded;
    for (int i = 0; i < CAM_RECENT_STOCK; ++i)
        m_recentStock[i] = o.m_recentStock[i];
    m_libraryFolder = o.m_libraryFolder;
    m_postDataFolder = o.m_postDataFolder;
    m_currentMaterial = o.m_currentMaterial;
    m_toolLibPath = o.m_toolLibPath;
    m_materialLibPath = o.m_materialLibPath;
    std::memcpy(m_postFolder, o.m_postFolder, sizeof m_postFolder);
    m_postFileCount = o.m_postFileCount;
    std::memcpy(m_postFiles, o.m_postFiles, sizeof m_postFiles);
    std::memcpy(m_currentPostFile, o.m_currentPostFile, sizeof m_currentPostFile);
    m_machine = o.m_machine;
    m_ncFileName = o.m_ncFileName;
    m_ncFolder = o.m_ncFolder;
    m_ncWritten = o.m_ncWritten;
    m_companionPath = o.m_companionPath;
    m_defaultToolId = o.m_defaultToolId;
    m_defaultToolValid = o.m_defaultToolValid;
    std::memcpy(m_stockOrigin, o.m_stockOrigin, sizeof m_stockOrigin);
    std::memcpy(m_stockSize, o.m_stockSize, sizeof m_stockSize);
    // The current tool is the copy's own tool of the same number.
    m_currentToolIndex = o.m_currentTool ? o.m_currentTool->number : 0;
    m_currentTool = o.m_currentTool ? m_toolLib.GetTool(m_currentToolIndex) : nullptr;
    return *this;
}

int CCamInfo::Init()
{
    if (m_initialised)
        return 1;
    const std::string data = CamDataFolder();
    m_libraryFolder = data + "Data/";
    m_postDataFolder = data + "Posts/";
    m_units = CamProfileInt(kSession, "MetricMode", 0) ? 1 : 0;
    m_toolLibPath = m_libraryFolder + m_toolLibPath;
    m_materialLibPath = m_libraryFolder + m_materialLibPath;
    m_ncFolder = CamDocumentsFolder();
    ReadStock();
    ReadLibraryNames();
    LoadMaterials();
    LoadTools();
    ReadJobDefaults();
    for (int i = 0; i < CAM_RECENT_STOCK; ++i) {
        const std::string text = CamProfileString(kRecentStock, ("StockDim_" + std::to_string(i)).c_str(), "");
        if (text.empty())
            break;
        double v[3] = {0.0, 0.0, 0.0};
        CamParseNumbers(text.c_str(), v, 3);
        m_recentStock[i].Set(v[0], v[1], v[2]);
    }
    ReadPostSettings();
    LoadPostFile();
    ReadCurrentMaterial();
    m_currentToolIndex = m_defaultToolId;
    m_currentTool = m_toolLib.FindToolByNumber(m_defaultToolId);
    m_ncFolder = CamProfileString(kSession, "NCOutputDirectory", m_ncFolder.c_str());
    if (m_ncFolder.empty())
        m_ncFolder = CamDocumentsFolder();
    ReadCompanionPath();
    m_initialised = 1;
    return 1;
}

void CCamInfo::SaveSettings()
{
    if (!m_initialised)
        return;
    if (m_materialsChanged &&
        SaveMaterialLibrary(m_materials, m_materialCount, m_materialLibPath.c_str(), m_units))
        m_materialsChanged = 0;
    CamBeginProfileBatch();
    CamWriteProfileString(kPost, "NCCurrentPostFile", m_currentPostFile);
    CamWriteProfileString(kPost, "NCPostProcessorDir", m_postFolder);
    CamWriteProfileString(kLibraryNames, "ToolsLib", m_toolLibPath.c_str());
    CamWriteProfileString(kLibraryNames, "CurrentMaterialFile", m_materialLibPath.c_str());
    WriteCurrentMaterial();
    CamWriteProfileString(kSession, "NCOutputDirectory", m_ncFolder.c_str());
    CamWriteProfileString(kSession, "TarnwickPath", m_companionPath.c_str());
    for (int i = 0; i < CAM_RECENT_STOCK && m_recentStock[i].valid; ++i) {
        char text[128];
        FormatC(text, sizeof text, "%1.3lf %1.3lf %1.3lf", m_recentStock[i].x, m_recentStock[i].y,
                m_recentStock[i].z);
        CamWriteProfileString(kRecentStock, ("StockDim_" + std::to_string(i)).c_str(), text);
    }
    WriteStock();
    CamEndProfileBatch();
}

int CCamInfo::GetUnits() const
{
    if (!m_initialised)
        return CamProfileInt(kSession, "MetricMode", 0) ? 1 : 0;
    return m_units;
}

int CCamInfo::SetUnits(int units)
{
    const int previous = m_units;
    m_units = units ? 1 : 0;
    CamWriteProfileInt(kSession, "MetricMode", m_units);
    if (m_initialised)
        ConvertMaterialUnits(&m_currentMaterial, m_units);
    return previous;
}

void CCamInfo::SetDrawingPath(const char* path)
{
    std::string folder, name;
    SplitPath(path ? path : "", folder, &name);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    m_ncFileName = name + ".NC";
    m_ncWritten = 0;
}

int CCamInfo::SelectTool(int index)
{
    m_currentToolIndex = index;
    CTool* tool = m_toolLib.GetTool(index);
    if (!tool || tool->Type == TOOL_UNDEFINED)
        return 0;
    m_currentTool = tool;
    return 1;
}

std::string CCamInfo::GetPostFilePath() const
{
    std::string path;
    return JoinPath(path, m_postFolder, m_currentPostFile);
}

std::string CCamInfo::GetNcFilePath() const
{
    std::string path;
    return JoinPath(path, m_ncFolder.c_str(), m_ncFileName.c_str());
}

const char* CCamInfo::GetCurrentMaterialName(std::string* out) const
{
    if (out)
        *out = m_currentMaterial.name;
    return m_currentMaterial.name;
}

void CCamInfo::ReadStock()
{
    const std::string text = CamProfileString(kSession, "StockDim", "");
    if (text.empty())
        return;
    double* fields[6] = {&m_stockSize[0], &m_stockSize[1], &m_stockSize[2],
                         &m_stockOrigin[0], &m_stockOrigin[1], &m_stockOrigin[2]};
    double v[6];
    const int n = CamParseNumbers(text.c_str(), v, 6);
    for (int i = 0; i < n; ++i)
        *fields[i] = v[i];
}

void CCamInfo::WriteStock() const
{
    char text[256];
    FormatC(text, sizeof text, "%3.3lf %3.3lf %3.3lf %3.3lf %3.3lf %3.3lf", m_stockSize[0], m_stockSize[1],
            m_stockSize[2], m_stockOrigin[0], m_stockOrigin[1], m_stockOrigin[2]);
    CamWriteProfileString(kSession, "StockDim", text);
}

void CCamInfo::ReadLibraryNames()
{
    const std::string tools = CamProfileString(kLibraryNames, "ToolsLib", m_toolLibPath.c_str());
    const std::string materials = CamProfileString(kLibraryNames, "CurrentMaterialFile", m_materialLibPath.c_str());
    if (!tools.empty() && !materials.empty()) {
        m_toolLibPath = tools;
        m_materialLibPath = materials;
    }
}

void CCamInfo::ReadJobDefaults()
{
    m_defaultToolValid = CamProfileInt(kJobDefaults, "tp_data_valid", 0);
    if (!m_defaultToolValid)
        SelectTool(1);
    else
        m_defaultToolId = CamProfileInt(kJobDefaults, "tool_id", m_defaultToolId);
}

void CCamInfo::ReadPostSettings()
{
    m_postFolder[0] = '\0';
    std::memset(m_postFiles, 0, sizeof m_postFiles);
    m_postFileCount = 0;
    std::string folder = CamProfileString(kPost, "NCPostProcessorDir", "");
    if (folder.empty())
        folder = m_postDataFolder;
    CopyCut(m_postFolder, sizeof m_postFolder, folder.c_str());
    ScanPostFolder(m_postFolder, nullptr);
    CopyCut(m_currentPostFile, sizeof m_currentPostFile,
            CamProfileString(kPost, "NCCurrentPostFile", "VKT3300.PST").c_str());
}

void CCamInfo::ReadCurrentMaterial()
{
    const std::string name = CamProfileString("Material", "Name", "");
    if (name.empty())
        return;
    CopyCut(m_currentMaterial.name, sizeof m_currentMaterial.name, name.c_str());
    m_currentMaterial.advance = CamProfileNumber("Material", "Advance");
    m_currentMaterial.carbideSpeed = CamProfileNumber("Material", "Carbide");
    m_currentMaterial.hssSpeed = CamProfileNumber("Material", "HSS");
    m_currentMaterial.metric = CamProfileInt("Material", "MetricMode", 0) ? 1 : 0;
    m_currentMaterial.changed = 0;
}

void CCamInfo::WriteCurrentMaterial() const
{
    CamWriteProfileString("Material", "Name", m_currentMaterial.name);
    CamWriteProfileString("Material", "Advance", CamNumberText(m_currentMaterial.advance).c_str());
    CamWriteProfileString("Material", "Carbide", CamNumberText(m_currentMaterial.carbideSpeed).c_str());
    CamWriteProfileString("Material", "HSS", CamNumberText(m_currentMaterial.hssSpeed).c_str());
    CamWriteProfileInt("Material", "MetricMode", m_currentMaterial.metric);
}

void CCamInfo::ReadCompanionPath()
{
    m_companionPath = CamProfileString(kSession, "TarnwickPath", m_companionPath.c_str());
    if (!m_companionPath.empty())
        return;
    const char key[] = "Software\\Darvomen\\Pellworth\\Applications\\KOVMX";
    const std::string folder = CamReadRegistryString(key, "Path");
    const std::string exe = CamReadRegistryString(key, "ExeName");
    if (!folder.empty() && !exe.empty())
        JoinPath(m_companionPath, folder.c_str(), exe.c_str());
}
