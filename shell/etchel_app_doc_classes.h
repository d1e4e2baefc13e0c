// The document template of the program: which document, main frame and view classes it
// ties together. This is the one place that names them.
#pragma once

#include "platform/windef.h"

class CDocTemplate;

// A new single-document template (resource 128) of the program's classes.
CDocTemplate* CreateProgramDocTemplate();
// The drawing view's hooks into the application (installed, or removed).
void InstallViewHooks(BOOL bInstall);
