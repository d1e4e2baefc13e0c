#include "dxf/adapter/db_file.h"

#include <strings.h>

#include "dxf/adapter/dxf_adapter.h"
#include "model/path_split.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"

namespace {

// String-table texts of the refused names.
constexpr UINT kIdsNoExtension = 2404;
constexpr UINT kIdsUnknownExtension = 2405;

constexpr double kStartingGridSpacing = 0.1;

DbDescriptionPrompt g_descriptionPrompt = nullptr;
DbGridSpacingSource g_gridSpacingSource = nullptr;

enum FileKind { FILE_NONE, FILE_OTHER, FILE_DXF, FILE_DXT };

FileKind KindOf(const char* path)
{
    std::string folder, name;
    SplitPath(path ? path : "", folder, &name);
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return FILE_NONE;
    const char* ext = name.c_str() + dot + 1;
    if (strcasecmp(ext, "DXF") == 0)
        return FILE_DXF;
    return strcasecmp(ext, "DXT") == 0 ? FILE_DXT : FILE_OTHER;
}

int SaveTemplate(CDatabase* db, const char* path)
{
    std::string description;
    DxtReadDescription(path, description);
    if (g_descriptionPrompt && g_descriptionPrompt(description) != IDOK)
        description.clear();
    double spacing = g_gridSpacingSource ? g_gridSpacingSource() : kStartingGridSpacing;
    return DxtWriteTemplate(db, path, description.c_str(), spacing);
}

}  // namespace

int DbReadFile(CDatabase* db, const char* path)
{
    FileKind kind = KindOf(path);
    if (kind != FILE_DXF && kind != FILE_DXT)
        return 0;
    return DxfReadDrawing(db, path);
}

int DbSaveFile(CDatabase* db, const char* path)
{
    switch (KindOf(path)) {
    case FILE_NONE:
        AfxMessageBox(kIdsNoExtension);
        return 0;
    case FILE_DXF:
        return DxfWriteDrawing(db, path);
    case FILE_DXT:
        return SaveTemplate(db, path);
    default:
        AfxMessageBox(kIdsUnknownExtension);
        return 0;
    }
}

DbDescriptionPrompt DbSetDescriptionPrompt(DbDescriptionPrompt prompt)
{
    DbDescriptionPrompt previous = g_descriptionPrompt;
    g_descriptionPrompt = prompt;
    return previous;
}

DbGridSpacingSource DbSetGridSpacingSource(DbGridSpacingSource source)
{
    DbGridSpacingSource previous = g_gridSpacingSource;
    g_gridSpacingSource = source;
    return previous;
}
