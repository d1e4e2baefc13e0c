// The job record's tool library: reading it with its checks, the tool summary that the NC
// writer takes, and saving it.
#include "cam/cam_info.h"

#include "platform/ui_services.h"

#include <cstdio>
#include <cstring>

int CCamInfo::LoadTools()
{
    if (!m_toolLib.Load(m_toolLibPath.c_str())) {
        m_toolSummaryCount = 0;
        m_toolsLoaded = 0;
        return 0;
    }
    m_toolsLoaded = 1;
    const int problems = m_toolLib.Validate();
    if (problems & TOOLLIB_NO_MATERIALS) {
        AfxMessageBox("Warning: No tool material types are defined.  A default one will be created.\n\n"
                      "You should verify your tool library and its tool materials.",
                      MB_OK);
        ToolMaterial* hss = new ToolMaterial;
        hss->Name = "High Speed Steel";
        m_toolLib.AddMaterial(hss);
    } else if (problems & TOOLLIB_UNKNOWN_MATERIAL) {
        AfxMessageBox("Warning: Some tools have undefined material types.\n"
                      "This can cause Feed and Speed calculations in CAM to be incorrect\n\n"
                      "You should verify your tool library and its tool materials.",
                      MB_OK);
    }
    m_toolSummaryCount = m_toolLib.GetToolCount();
    for (int i = 0; i < m_toolSummaryCount && i < CAM_TOOL_SUMMARY_SIZE; ++i) {
        const CTool* t = m_toolLib.GetTool(i);
        CamToolSummary& s = m_toolSummary[i];
        std::memset(&s, 0, sizeof s);
        if (t->Type == TOOL_UNDEFINED) {
            s.slot = -1;
            continue;
        }
        s.slot = i;
        s.station = t->Station;
        s.diameter = t->Diam;
        s.teeth = t->Teeth;
        s.materialKind = m_toolLib.ToolCategory(*t) == TOOLMAT_CARBIDE ? 2 : 1;
        std::snprintf(s.name, sizeof s.name, "%s", t->Desc.c_str());
    }
    // Reading replaced every tool object: the current tool is the new one of its slot.
    m_currentTool = nullptr;
    if (CTool* t = m_toolLib.GetTool(m_currentToolIndex))
        if (t->Type != TOOL_UNDEFINED)
            m_currentTool = t;
    return 1;
}

int CCamInfo::SaveToolLibrary()
{
    return m_toolLib.Save(m_toolLibPath.c_str());
}
