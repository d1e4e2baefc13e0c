// The tool library: exactly 21 tool slots (slot 0 the fixed "None/Reference" tool) and
// the tool material types, kept in an ini file ("dvmtools.ini"). All lengths are inches,
// whatever the job's units; the taper angle is in degrees.
#pragma once

#include "platform/cmdtarget.h"
#include "platform/windef.h"

#include <string>
#include <vector>

enum {
    TOOL_UNDEFINED = 0,
    TOOL_END_MILL = 1,
    TOOL_BALL_MILL = 2,
    TOOL_BULL_MILL = 3,
    TOOL_DRILL = 4,
    TOOL_TAPERED_END_MILL = 5
};

enum { TOOL_SLOT_COUNT = 21, TOOL_MATERIAL_MAX = 50 };

// Bits of CToolLibrary::Validate.
enum { TOOLLIB_NO_MATERIALS = 0x01, TOOLLIB_UNKNOWN_MATERIAL = 0x02 };

enum { TOOLMAT_HSS = 0, TOOLMAT_CARBIDE = 1 };

class CDC;
class CProfileBatch;

// Tool lengths are stored in inches; a millimetre job shows them multiplied by 25.4.
double ToolLengthShown(double inches, int metric);
double ToolLengthStored(double shown, int metric);

class CTool : public CObject {
    DECLARE_DYNCREATE(CTool)
public:
    CTool() { Clear(); }
    CTool(const CTool& other) : CObject() { *this = other; }
    CTool& operator=(const CTool& other);

    void Clear();
    // Stores the fields in order and stops at the first failed check (diameter below the
    // zero tolerance, station not above 0, teeth below 1) with 0; later fields keep their
    // values. 1 when everything was stored.
    int Set(int type, const char* matl, const char* desc, double diam, double diamOffset,
            double height, int station, int teeth, double extra1, double extra2);
    int IsEqual(const CTool& other) const;
    // 0 when the section describes an empty slot, else 1.
    int ReadSection(const char* file, const char* section);
    // An empty tool removes its section. 1 when written.
    int WriteSection(CProfileBatch* file, const char* section) const;
    // The tool's outline in box (its top edge the tool's top), scale pixels per inch, the
    // height taken as Height + referenceHeight; with the context's current pen.
    void DrawSilhouette(CDC* dc, const RECT& box, double scale, double referenceHeight) const;

    int Type;
    std::string Matl;
    std::string Desc;
    double Diam;
    double DiamOffset;
    double Height;
    int Station;
    int Teeth;
    double Extra1;  // bull mill: corner radius; tapered end mill: taper angle (degrees)
    double Extra2;  // tapered end mill: outer diameter
    int number;     // the slot, -1 for a cleared tool
};

struct ToolMaterial {
    std::string Name;
    int Category = TOOLMAT_HSS;
    double Factor = 1.0;
};

class CToolLibrary : public CObject {
    DECLARE_DYNCREATE(CToolLibrary)
public:
    CToolLibrary() = default;
    ~CToolLibrary() override;
    CToolLibrary(const CToolLibrary& other);
    CToolLibrary& operator=(const CToolLibrary& other);

    // 1 read; 0 when the file cannot be read or has no "ToolMaterialCount" (the library
    // is then unchanged).
    int Load(const char* path);
    // 1 when the whole library was written (in one atomic save); 0 otherwise, the old
    // file being kept.
    int Save(const char* path);

    CTool* GetTool(int slot) const;
    // Slots 1 to count - 1 only: the reference tool never matches.
    CTool* FindToolByNumber(int n) const;
    ToolMaterial* GetMaterial(int index) const;
    int GetMaterialCount() const { return int(m_materials.size()); }
    ToolMaterial* FindMaterial(const char* name) const;
    // Takes ownership when added (1); 0 when a type of that name exists (it is deleted).
    int AddMaterial(ToolMaterial* type);
    // The material types become copies of these, in this order.
    void SetMaterials(const std::vector<ToolMaterial>& types);
    int Validate() const;
    double UpdateReferenceHeight();
    int SetToolCount(int n);
    int SetupReferenceTool();
    // The category of the tool's material type; high-speed steel when the library lacks
    // the type (the slower cutting speed is the safe assumption).
    int ToolCategory(const CTool& tool) const;

    int GetToolCount() const { return m_toolCount; }
    int IsLoaded() const { return m_loaded; }
    double GetReferenceHeight() const { return m_referenceHeight; }
    double GetShaftHeight() const { return m_shaftHeight; }

    int m_toolCount = 0;
    int m_modified = 0;

private:
    void ClearTools();
    void ClearMaterials();

    std::vector<CTool*> m_tools;
    std::vector<ToolMaterial*> m_materials;
    double m_referenceHeight = 0.0;
    double m_shaftHeight = 1.0;
    int m_toolsRead = 0;
    int m_loaded = 0;
};
