// The drawing templates of the documents folder: the "*.DXT" files listed with their
// descriptions (DEFAULT first), one read into a drawing with its grid spacing, the chooser
// of File New, and the hooks that make template saves ask for a description and write the
// application's grid spacing.
#pragma once
#include "platform/windef.h"

#include <string>
#include <vector>

class CDatabase;

// The templates of folder (ending in "/"): names (file names without their last extension,
// UTF-8) and the parallel descriptions ("" for a file without one). A name equal to
// "DEFAULT" in any case comes first, the others follow in name order. FALSE when there is
// none or the folder cannot be read.
BOOL GetTemplateList(const std::string& folder, std::vector<std::string>& names,
                     std::vector<std::string>& descriptions);

// The path of the template of that name in folder: the file named name + ".DXT", matched
// without regard to case when no file has exactly that name.
std::string TemplateFilePath(const std::string& folder, const std::string& name);

struct TemplateRead {
    BOOL bRead = FALSE;
    BOOL bHasGrid = FALSE;   // the template holds a grid spacing
    double gridSpacing = 0;  // when bHasGrid
};
// Reads the named template of folder into db. A null name reads nothing (an empty
// drawing); an empty name or one holding a "/" is no template. A template that cannot be read is reported with "Error reading Template File: "
// and its name when bReport is set.
TemplateRead ReadDrawingTemplate(CDatabase* db, const std::string& folder, const char* name, BOOL bReport);

// The chooser of File New over the templates of folder: TRUE with the chosen name, FALSE
// when there are none or the user chose "&None".
BOOL ChooseDrawingTemplate(const std::string& folder, std::string& name);

// Template saves ask for their description through the "Template Description" dialog and
// write the application's grid spacing; FALSE puts both back to their defaults.
void InstallTemplateSaveHooks(BOOL bInstall);
