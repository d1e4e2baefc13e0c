// The rights of the engraving set-up pages: which operations the current mode allows, as
// the main frame's rights table says. The program installs the question at start-up;
// without it every operation is allowed (there is then no table to lock anything).
#pragma once

#include "platform/resource_ids.h"

// Null removes the question.
void CamSetupInstallRights(int (*isAllowed)(unsigned id));
int CamSetupIsAllowed(unsigned id);
