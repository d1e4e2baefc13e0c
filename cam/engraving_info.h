// One toolpath of an engraving job as the wizard edits it: its name, the chosen drawing
// entities and how they were chosen, the tool and the cutting parameters. The last values
// used are kept in the settings ("EngravingInfo") as the next wizard's defaults.
#pragma once

#include "cam/toolpath_params.h"
#include "platform/cmdtarget.h"

#include <string>

class CDBItem;
class CTool;
struct GeoList;

enum { SELECT_WITH_MOUSE = 0, SELECT_ALL = 1, SELECT_REMAINING = 2 };

// Appends the kernel curves of one drawing entity to out by its type code (curve, text,
// point, group, polyline); 1 when the entity counted. The drawing model provides it.
typedef int (*CamEntityCurvesFn)(const CDBItem* entity, GeoList* out);
void CamSetEntityCurveConverter(CamEntityCurvesFn fn);

class CEngravingInfo : public CObject {
    DECLARE_DYNCREATE(CEngravingInfo)
public:
    CEngravingInfo();
    ~CEngravingInfo() override;
    CEngravingInfo(const CEngravingInfo&) = delete;
    CEngravingInfo& operator=(const CEngravingInfo&) = delete;

    // The stored list becomes a copy holding the same entities (none for none).
    void SetSelection(const GeoList* list);
    GeoList* GetSelectionCopy() const;
    const GeoList* GetSelection() const { return m_selection; }
    // Overwrites everything but the operation mode and the XY step of the record.
    void GetToolpathParams(ToolpathParams* params) const;
    // New kernel curves for the entities appended to out (made when null); none when no
    // entity counted. Entities deleted from the drawing meanwhile are left out.
    static GeoList* EntitiesToCurves(const GeoList* entities, GeoList* out);
    // load 1: 0 when no defaults are stored, else 1 after reading them; load 0: writes.
    int LoadSaveDefaults(int load);

    std::string m_name;
    ToolpathParams m_builtIn;
    GeoList* m_selection = nullptr;  // owned list; the entities are the drawing's
    int m_selectionMethod = SELECT_WITH_MOUSE;
    int m_autoFeeds = 1;
    double m_feed;
    double m_plungeFeed;
    int m_spindleSpeed;
    int m_toolId = 1;
    std::string m_toolDesc;
    double m_toolDiameter;
    CTool* m_tool = nullptr;  // of the job record's tool library, not owned
    double m_depthIncrement;
    double m_finalDepth;
    double m_rapidHeight = 0.7;
    double m_topOfStock;
    int m_finishPass = 0;
    double m_finishAmount = 0.0;
    int m_entityCount = 0;
    int m_aux1 = 0;
    int m_aux2 = 0;
    int m_units = 0;  // 1 metric: the units the numbers were entered in
};
