#include "cam/ui/setup_rights.h"

namespace {

int (*g_isAllowed)(unsigned) = nullptr;

}  // namespace

void CamSetupInstallRights(int (*isAllowed)(unsigned id))
{
    g_isAllowed = isAllowed;
}

int CamSetupIsAllowed(unsigned id)
{
    return g_isAllowed ? g_isAllowed(id) : 1;
}
