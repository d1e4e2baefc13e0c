#include "shell/security/security_hooks.h"

namespace {

SecurityHooks g_hooks = {nullptr, nullptr, nullptr};

}  // namespace

void SecurityInstallHooks(const SecurityHooks* hooks)
{
    g_hooks = hooks ? *hooks : SecurityHooks{nullptr, nullptr, nullptr};
}

CSecurityTable* SecurityFrameTable()
{
    return g_hooks.table ? g_hooks.table() : nullptr;
}

int SecurityDefaultMode()
{
    return g_hooks.defaultMode ? g_hooks.defaultMode() : 1;
}

void SecuritySetDefaultMode(int mode)
{
    if (g_hooks.setDefaultMode)
        g_hooks.setDefaultMode(mode);
}
