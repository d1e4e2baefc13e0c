#include "editor/view_hooks.h"

#include "editor/sel_task.h"

namespace {

ViewAppHooks g_hooks{};

}  // namespace

void EditorInstallViewHooks(const ViewAppHooks* hooks)
{
    g_hooks = hooks ? *hooks : ViewAppHooks{};
}

const ViewAppHooks& EditorViewHooks()
{
    return g_hooks;
}

CFilter& ViewAppFilter()
{
    static CFilter own;
    CFilter* f = g_hooks.filter ? g_hooks.filter() : nullptr;
    return f ? *f : own;
}

CSnap& ViewAppSnaps()
{
    static CSnap own;
    CSnap* s = g_hooks.snaps ? g_hooks.snaps() : nullptr;
    return s ? *s : own;
}

int ViewCoordMode()
{
    return g_hooks.coordMode ? g_hooks.coordMode() : 0;
}

int ViewWizardOpen()
{
    return g_hooks.wizardOpen ? g_hooks.wizardOpen() : 0;
}

int ViewWizardSelecting()
{
    return g_hooks.wizardSelecting ? g_hooks.wizardSelecting() : 0;
}
