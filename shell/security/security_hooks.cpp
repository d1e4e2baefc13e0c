#include "shell/security/security_hooks.h"

namespace {

SecurityHooks g_hooks = {nullptr, nullptr};

}  // namespace

void SecurityInstallHooks(const SecurityHooks* hooks)
{
    g_hooks = hooks ? *hooks : SecurityHooks{nullptr, nullptr};
}

CSecurityTable* SecurityFrameTable()
{
    return g_hooks.table ? g_hooks.table() : nullptr;
}

int* SecurityDefaultMode()
{
    return g_hooks.defaultMode ? g_hooks.defaultMode() : nullptr;
}
