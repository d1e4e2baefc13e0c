// Drawings read from and written to files by extension: DXF drawings and DXT templates.
#pragma once

#include <string>

class CDatabase;

// Reads a file whose name ends in ".dxf" or ".dxt" (in any case) into the database and gives
// the reader's result; any other name gives 0 and reads nothing.
int DbReadFile(CDatabase* db, const char* path);
// Writes the database as a DXF drawing or, for ".dxt", as a template whose description the user
// confirms first; 1 on success. A name without an extension or with another one is refused
// with a message.
int DbSaveFile(CDatabase* db, const char* path);

// The description prompt of a template save: shown with the description of the file being
// replaced (empty when none); IDOK keeps the edited text, anything else saves no description.
// Without one installed the description is kept as it is.
typedef int (*DbDescriptionPrompt)(std::string& description);
DbDescriptionPrompt DbSetDescriptionPrompt(DbDescriptionPrompt prompt);
// The application's present grid spacing, written into templates; without a source 0.1, the
// point filter's starting spacing.
typedef double (*DbGridSpacingSource)();
DbGridSpacingSource DbSetGridSpacingSource(DbGridSpacingSource source);
