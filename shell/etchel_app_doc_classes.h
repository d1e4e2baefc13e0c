// The document template of the program: which document, main frame and view classes it
// ties together. This is the one place that names them; until the drawing view exists,
// the framework's plain view stands in.
#pragma once

class CDocTemplate;

// A new single-document template (resource 128) of the program's classes.
CDocTemplate* CreateProgramDocTemplate();
