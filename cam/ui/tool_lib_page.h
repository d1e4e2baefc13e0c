// "Tool Library": the 21 tools of the working copy's tool library. The picture list shows
// every slot; the fields show the chosen tool in the job's units (the library holds
// inches); edits are stored when another tool is chosen, on Apply and on OK, and OK writes
// the library file when it differs from the live one.
#pragma once
#include "cam/tool_library.h"
#include "platform/property_sheet.h"

#include <string>

constexpr UINT IDD_TOOL_LIBRARY = 3054;
constexpr UINT IDC_TOOL_COPY = 1104;
constexpr UINT IDC_TOOL_PASTE = 1105;
constexpr UINT IDC_TOOL_MATERIALS = 1106;
constexpr UINT IDC_TOOL_APPLY = 1107;
constexpr UINT IDC_TOOL_HEIGHT = 1134;
constexpr UINT IDC_TOOL_DIAMETER = 1135;
constexpr UINT IDC_TOOL_CORNER_RADIUS = 1136;
constexpr UINT IDC_TOOL_DESCRIPTION = 1138;
constexpr UINT IDC_TOOL_TEETH = 1140;
constexpr UINT IDC_TOOL_TAPER_ANGLE = 1141;
constexpr UINT IDC_TOOL_DIAMETER_OFFSET = 1142;
constexpr UINT IDC_TOOL_OUTER_DIAMETER = 1143;
constexpr UINT IDC_TOOL_LIST = 1146;
constexpr UINT IDC_TOOL_PREVIEW = 1147;
constexpr UINT IDC_TOOL_TYPE = 1148;
constexpr UINT IDC_TOOL_MATERIAL_TYPE = 1149;
constexpr UINT IDC_TOOL_LOWER_DIAMETER_LABEL = 1153;
constexpr UINT IDC_TOOL_CORNER_RADIUS_LABEL = 1154;
constexpr UINT IDC_TOOL_TAPER_ANGLE_LABEL = 1155;
constexpr UINT IDC_TOOL_CURRENT_Z = 1156;
constexpr UINT IDC_TOOL_OUTER_DIAMETER_LABEL = 1185;
constexpr UINT IDC_TOOL_DIAMETER_LABEL = 1186;
constexpr UINT IDC_TOOL_STATION = 1212;

class CBtnToolPreview;
class CListTools;
class QComboBox;
class QGridLayout;

class CEditToolLibPage : public CPropertyPage {
public:
    CEditToolLibPage();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

    // Stores the fields into the shown tool, then shows the tool of list row index (none
    // for index < 0). 0 when the fields were refused.
    int SelectTool(int index);
    void OnTypeChange();
    void OnCopy();
    void OnPaste();
    void OnApplyTool();
    void OnEditMaterials();

    std::string m_description;
    double m_diameter = 0, m_diameterOffset = 0, m_height = 0;
    int m_stationIndex = 0;
    double m_taperAngle = 0;
    int m_teeth = 0;
    double m_outerDiameter = 0, m_cornerRadius = 0;

    CToolLibrary* m_pLibrary = nullptr;
    int m_editAllowed = 0;
    CTool* m_pShown = nullptr;
    int m_listIndex = -1;
    CTool m_copyTool;
    int m_copyPresent = 0;
    int m_diametersSwapped = 0;
    int m_shownType = -1;

protected:
    void CreateControls(QWidget& page) override;

private:
    // The fields into a tool (the shown one or the copy tool); the fields are read already.
    void StoreFields(CTool* tool);
    void ShowTool(const CTool& tool);
    void UpdateTypeControls();
    void FillMaterialTypes();
    void CheckMaterialTypes();
    void SelectMaterialType(const std::string& name);
    // Fills the lists from the working copy's library and shows its current tool.
    void LoadLists();
    bool IsMetric() const;
    bool ToolsLoaded() const;
    CListTools* List() const;
    QComboBox* Combo(UINT nID) const;

    CBtnToolPreview* m_pPreview = nullptr;
    QGridLayout* m_pFields = nullptr;
};
