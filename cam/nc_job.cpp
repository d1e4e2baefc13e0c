#include "cam/nc_job.h"

#include "cam/cam_info.h"
#include "cam/depth_passes.h"
#include "cam/engraving_info.h"
#include "cam/nc_program.h"
#include "cam/post_def.h"
#include "cam/toolpath_element.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/string_list.h"
#include "platform/ui_services.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned IDS_NC_SPINDLE_SPEED = 3080;
constexpr unsigned IDS_NC_SPEED_NOT_SET = 3081;

void FreeOperations(GeoList* operations)
{
    for (GeoListNode* n = LstHead(operations); n; n = LstTail(n))
        TpFreeOperation((TpOperation*)LstData(n));
    LstDestroy(operations);
}

// The operation of one toolpath, or null when it has nothing to cut.
TpOperation* BuildOperation(const CEngravingInfo* toolpath, const ToolpathParams* params)
{
    GeoList* curves = CEngravingInfo::EntitiesToCurves(toolpath->GetSelection(), nullptr);
    if (!curves)
        return nullptr;
    GeoList* lists = LstCreate();
    TpOperation* operation = nullptr;
    if (lists && MakeEngravePasses(curves, params, lists))
        operation = TpNewOperation(params, lists);
    if (!operation)
        TpFreeOperationLists(lists);
    LstDestroyWith(curves, CrvFreeItem);
    return operation;
}

int ToNcJobResult(int written)
{
    switch (written) {
    case NC_WRITTEN: return NCJOB_WRITTEN;
    case NC_CANNOT_CREATE: return NCJOB_CANNOT_CREATE;
    case NC_NO_FEED: return NCJOB_NO_FEED;
    case NC_BAD_DEFINITION: return NCJOB_BAD_DEFINITION;
    case NC_SPINDLE_SPEED: return NCJOB_SPINDLE_SPEED;
    case NC_SPEED_NOT_SET: return NCJOB_SPEED_NOT_SET;
    default: return NCJOB_WRITE_FAILED;
    }
}

}  // namespace

unsigned NcJobMessageId(int result)
{
    switch (result) {
    case NCJOB_SPINDLE_SPEED: return IDS_NC_SPINDLE_SPEED;
    case NCJOB_SPEED_NOT_SET: return IDS_NC_SPEED_NOT_SET;
    default: return 0;
    }
}

int ToolpathParamsUsable(const ToolpathParams* p)
{
    const double values[] = {p->rapidHeight, p->topOfStock, p->finalDepth, p->depthIncrement,
                             p->feed, p->plungeFeed, p->finishAmount};
    for (double v : values)
        if (!std::isfinite(v))
            return 0;
    return p->rapidHeight > p->topOfStock && p->finalDepth < p->topOfStock && p->depthIncrement > 0.0 &&
           p->feed > 0.0 && p->plungeFeed > 0.0 && p->finishAmount >= 0.0;
}

int CamWriteNCFile(CCamInfo* cam, CEngravingInfo* const* toolpaths, int count)
{
    if (!cam)
        return NCJOB_NO_DEFINITION;
    ToolpathParams params;
    InitToolpathParams(&params);
    GeoList* operations = LstCreate();
    if (!operations)
        return NCJOB_WRITE_FAILED;
    for (int i = 0; i < count; ++i) {
        toolpaths[i]->GetToolpathParams(&params);
        params.metric = cam->m_units;
        if (!cam->SelectTool(params.toolId)) {
            FreeOperations(operations);
            return NCJOB_NO_TOOL;
        }
        if (!ToolpathParamsUsable(&params)) {
            FreeOperations(operations);
            return NCJOB_BAD_PARAMETERS;
        }
        if (TpOperation* operation = BuildOperation(toolpaths[i], &params))
            if (!LstAppend(operations, operation))
                TpFreeOperation(operation);
    }
    if (operations->count == 0) {
        FreeOperations(operations);
        return NCJOB_NO_CUTS;
    }

    const std::string postPath = cam->GetPostFilePath();
    PostDef def;
    PostDefInit(&def);
    if (PostReadFile(postPath.c_str(), &def) == 0) {
        const std::string text = "Unable to open " + postPath;
        AfxMessageBox(text.c_str(), MB_OK);
        FreeOperations(operations);
        return NCJOB_NO_DEFINITION;
    }

    NcJobInfo job;
    job.tools = cam->m_toolSummary;
    job.toolCount = cam->m_toolSummaryCount;
    job.materialName = cam->m_currentMaterial.name;
    job.stock = PostStock{cam->m_stockOrigin[0], cam->m_stockOrigin[1], cam->m_stockOrigin[2],
                          cam->m_stockSize[0], cam->m_stockSize[1], cam->m_stockSize[2]};
    job.metric = cam->m_units;
    GeoList* description = SplitLinesToList(cam->m_description.c_str(), nullptr, "; ");
    const int written = NcWriteProgram(cam->GetNcFilePath().c_str(), &def, &job, description, operations);
    FreeStringList(description);
    FreeOperations(operations);
    PostDefFree(&def);
    return ToNcJobResult(written);
}
