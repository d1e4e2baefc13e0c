#include "cam/engraving_info.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "cam/cam_settings.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "platform/c_locale.h"

#include <cmath>
#include <cstdio>

IMPLEMENT_DYNCREATE(CEngravingInfo, CObject)

namespace {

CamEntityCurvesFn g_entityCurves = nullptr;

const char kSection[] = "EngravingInfo";

void WriteNumber(const char* key, double value)
{
    char text[64];
    FormatC(text, sizeof text, "%lf", value);
    CamWriteProfileString(kSection, key, text);
}

// Feeds keep the one decimal that the NC program states; a whole number would turn a
// plunge feed below 1 into F0.
double FeedValue(double value)
{
    return std::round(value * 10.0) / 10.0;
}

int JobUnits()
{
    CCamInfo* cam = GetCamInfo();
    return cam ? cam->GetUnits() : (CamProfileInt("SessionInfo", "MetricMode", 0) ? 1 : 0);
}

}  // namespace

void CamSetEntityCurveConverter(CamEntityCurvesFn fn)
{
    g_entityCurves = fn;
}

CEngravingInfo::CEngravingInfo() : m_name("untitled")
{
    InitToolpathParams(&m_builtIn);
    m_feed = std::trunc(m_builtIn.feed);
    m_plungeFeed = std::trunc(m_builtIn.plungeFeed);
    m_spindleSpeed = int(m_builtIn.spindleSpeed);
    m_toolDiameter = 2.0 * m_builtIn.toolRadius;
    m_depthIncrement = m_builtIn.depthIncrement;
    m_finalDepth = m_builtIn.finalDepth;
    m_topOfStock = m_builtIn.topOfStock;
}

CEngravingInfo::~CEngravingInfo()
{
    LstDestroy(m_selection);
}

void CEngravingInfo::SetSelection(const GeoList* list)
{
    LstDestroy(m_selection);
    m_selection = list ? LstDuplicate(list) : nullptr;
}

GeoList* CEngravingInfo::GetSelectionCopy() const
{
    return m_selection ? LstDuplicate(m_selection) : nullptr;
}

void CEngravingInfo::GetToolpathParams(ToolpathParams* p) const
{
    std::snprintf(p->name, sizeof p->name, "%s", m_name.c_str());
    p->toolId = m_toolId;
    p->toolRadius = m_toolDiameter / 2.0;
    p->feed = m_feed;
    p->plungeFeed = m_plungeFeed;
    p->spindleSpeed = m_spindleSpeed;
    p->aux1 = m_aux1;
    p->aux2 = m_aux2;
    p->rapidHeight = m_rapidHeight;
    p->topOfStock = m_topOfStock;
    p->finalDepth = m_finalDepth;
    p->finishPass = m_finishPass;
    p->finishAmount = m_finishAmount;
    p->depthIncrement = m_depthIncrement;
}

GeoList* CEngravingInfo::EntitiesToCurves(const GeoList* entities, GeoList* out)
{
    if (!entities || entities->count == 0)
        return out;
    GeoList* list = out ? out : LstCreate();
    if (!list)
        return nullptr;
    int counted = 0;
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n)) {
        const CDBItem* entity = (const CDBItem*)LstData(n);
        if (entity && !entity->IsDeleted() && g_entityCurves && g_entityCurves(entity, list))
            counted = 1;
    }
    if (!counted && !out) {
        LstDestroyWith(list, CrvFreeItem);
        return nullptr;
    }
    return list;
}

int CEngravingInfo::LoadSaveDefaults(int load)
{
    if (!load) {
        m_units = JobUnits();
        CamBeginProfileBatch();
        CamWriteProfileInt(kSection, "SelectionMethod", m_selectionMethod);
        CamWriteProfileInt(kSection, "AutoCalc_FeedsNSpeeds", m_autoFeeds);
        WriteNumber("FeedRate", m_feed);
        WriteNumber("PlungeRate", m_plungeFeed);
        CamWriteProfileInt(kSection, "SpindleSpeed", m_spindleSpeed);
        CamWriteProfileInt(kSection, "ToolID", m_toolId);
        WriteNumber("ToolDiameter", m_toolDiameter);
        WriteNumber("PassIncrement", m_depthIncrement);
        WriteNumber("PassDepth", m_finalDepth);
        WriteNumber("RapidHeight", m_rapidHeight);
        WriteNumber("TopOfStock", m_topOfStock);
        CamWriteProfileInt(kSection, "FinishPass?", m_finishPass);
        WriteNumber("FinishPassAmt", m_finishAmount);
        CamWriteProfileInt(kSection, "Acc1", m_aux1);
        CamWriteProfileInt(kSection, "Acc2", m_aux2);
        CamWriteProfileInt(kSection, "MetricMode", m_units);
        CamEndProfileBatch();
        return 1;
    }
    if (CamProfileInt(kSection, "SelectionMethod", 99) == 99)
        return 0;
    m_selectionMethod = CamProfileInt(kSection, "SelectionMethod", 99);
    m_autoFeeds = CamProfileInt(kSection, "AutoCalc_FeedsNSpeeds", 1);
    m_feed = FeedValue(CamProfileNumber(kSection, "FeedRate"));
    m_plungeFeed = FeedValue(CamProfileNumber(kSection, "PlungeRate"));
    m_spindleSpeed = CamProfileInt(kSection, "SpindleSpeed", 0);
    m_toolId = CamProfileInt(kSection, "ToolID", 0);
    m_toolDiameter = CamProfileNumber(kSection, "ToolDiameter");
    m_depthIncrement = CamProfileNumber(kSection, "PassIncrement");
    m_finalDepth = CamProfileNumber(kSection, "PassDepth");
    m_rapidHeight = CamProfileNumber(kSection, "RapidHeight");
    m_topOfStock = CamProfileNumber(kSection, "TopOfStock");
    m_finishPass = CamProfileInt(kSection, "FinishPass?", 0);
    m_finishAmount = CamProfileNumber(kSection, "FinishPassAmt");
    m_aux1 = CamProfileInt(kSection, "Acc1", 0);
    m_aux2 = CamProfileInt(kSection, "Acc2", 0);
    m_units = CamProfileInt(kSection, "MetricMode", 0) ? 1 : 0;
    // Numbers stored in the other unit system are cleared, not converted.
    if (m_units != JobUnits()) {
        m_spindleSpeed = 0;
        m_feed = m_plungeFeed = m_toolDiameter = 0.0;
        m_depthIncrement = m_finalDepth = m_rapidHeight = m_topOfStock = m_finishAmount = 0.0;
    }
    return 1;
}
