// The CAM job record: units, material table and current material, tool library with its
// tool summary and current tool, post-processor folder and list with the current file's
// machine numbers, NC output folder and file name, stock, recent stock dimensions and
// the companion program's path. One live record belongs to the main frame; the others
// reach it through GetCamInfo (cam/cam_app_hooks.h).
#pragma once

#include "cam/cam_tool_summary.h"
#include "cam/material_library.h"
#include "cam/tool_library.h"
#include "platform/cmdtarget.h"

#include <string>

enum {
    CAM_TOOL_SUMMARY_SIZE = 50,
    CAM_POST_FILE_MAX = 40,
    CAM_PATH_SIZE = 260,
    CAM_RECENT_STOCK = 4,
    CAM_POST_DESC_SIZE = 128
};

// The header of a post-processor definition file.
struct CamMachineRec {
    char description[CAM_POST_DESC_SIZE];
    double version;
    double feedFactor;
    double minSpindle;  // rpm
    double maxSpindle;
    double plungeDivisor;
};

class CStockDimEntry {
public:
    void Set(double x, double y, double z);
    // 1 with the values of a valid entry; 0 (nothing stored) for an invalid one.
    int Get(double* x, double* y, double* z) const;
    // Copies a valid entry; an invalid one is ignored.
    CStockDimEntry& operator=(const CStockDimEntry& other);
    CStockDimEntry() = default;
    CStockDimEntry(const CStockDimEntry&) = default;

    std::string label;  // "X%1.1lf Y%1.1lf Z%1.1lf"
    double x = 0.0, y = 0.0, z = 0.0;
    int valid = 0;
};

// 0 success, -1 the file cannot be opened, -2 the version is below 1.00.
int PostReadHeader(const char* folder, const char* file, CamMachineRec* record);

class CCamInfo : public CObject {
    DECLARE_DYNCREATE(CCamInfo)
public:
    CCamInfo();
    CCamInfo(const CCamInfo&) = delete;
    // Deep copy of everything but the job description (the set-up sheet's working copy).
    CCamInfo& operator=(const CCamInfo& other);

    // Loads the record from the settings the first time; later calls return at once. 1.
    int Init();
    void SaveSettings();

    int GetUnits() const;
    // Writes the units at once and converts the current material; the previous units.
    int SetUnits(int units);
    // The NC file is named after the drawing: its name without extension + ".NC".
    void SetDrawingPath(const char* path);
    // 1 when the library has a tool in that slot (it becomes the current tool), else 0.
    int SelectTool(int index);
    int SaveToolLibrary();
    int LoadMaterials();
    int LoadTools();
    int ScanPostFolder(const char* folder, const char* file);
    int LoadPostFile();
    // 0 when spindle speed, feed and plunge feed were computed; -1 otherwise (see the
    // source for what is then stored).
    int ComputeSpeedFeed(const CTool* tool, const MaterialRec* material, const CamMachineRec* machine,
                         int metric, double* spindle, double* feed, double* plunge) const;
    int ComputeSpeedFeedCurrent(const CTool* tool, double* spindle, double* feed, double* plunge) const;
    const char* GetCurrentMaterialName(std::string* out = nullptr) const;

    // The material table.
    int FindMaterial(const char* name) const;
    int AddMaterial(const char* name, double hssSpeed, double carbideSpeed, double advance);
    int SetMaterial(int slot, const char* name, double hssSpeed, double carbideSpeed, double advance);
    int DeleteMaterial(int slot);
    int SelectMaterial(const char* name);
    int GetMaterialInUnits(const char* name, int units, MaterialRec* out) const;

    // The post-processor definition path: folder and current file joined.
    std::string GetPostFilePath() const;
    // The NC program path: the NC output folder and the NC file name.
    std::string GetNcFilePath() const;

    int m_initialised = 0;
    int m_units = 0;
    int m_materialCount = 0;
    MaterialRec m_materials[MATERIAL_TABLE_SIZE];
    int m_materialsChanged = 0;
    int m_materialsLoaded = 0;
    std::string m_description;
    CamToolSummary m_toolSummary[CAM_TOOL_SUMMARY_SIZE];
    CToolLibrary* m_pToolLib;
    CToolLibrary m_toolLib;
    CTool* m_currentTool = nullptr;
    int m_currentToolIndex = 0;
    int m_toolSummaryCount = 0;
    int m_toolsLoaded = 0;
    CStockDimEntry m_recentStock[CAM_RECENT_STOCK];
    std::string m_libraryFolder;
    std::string m_postDataFolder;
    MaterialRec m_currentMaterial;
    std::string m_toolLibPath;
    std::string m_materialLibPath;
    char m_postFolder[CAM_PATH_SIZE];
    int m_postFileCount = 0;
    char m_postFiles[CAM_POST_FILE_MAX][CAM_PATH_SIZE];
    char m_currentPostFile[CAM_PATH_SIZE];
    CamMachineRec m_machine;
    std::string m_ncFileName;
    std::string m_ncFolder;
    int m_ncWritten = 0;
    std::string m_companionPath;
    int m_defaultToolId = 1;
    int m_defaultToolValid = 0;
    double m_stockOrigin[3] = {0.0, 0.0, 0.0};
    double m_stockSize[3] = {3.0, 2.0, 1.0};

private:
    void ReadStock();
    void WriteStock() const;
    void ReadLibraryNames();
    void ReadJobDefaults();
    void ReadPostSettings();
    void ReadCurrentMaterial();
    void WriteCurrentMaterial() const;
    void ReadCompanionPath();
    void StoreMaterial(int slot, const char* name, double hssSpeed, double carbideSpeed, double advance);
};
