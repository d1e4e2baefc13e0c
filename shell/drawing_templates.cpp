#include "shell/drawing_templates.h"

#include "dxf/adapter/db_file.h"
#include "dxf/adapter/dxf_adapter.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "shell/dlg_desc.h"
#include "shell/dlg_template.h"
#include "shell/etchel_app.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr UINT IDS_ERROR_READING_TEMPLATE = 2412;
const char kTemplateExt[] = ".DXT";

bool HasTemplateExtension(const std::string& file)
{
    const size_t n = sizeof kTemplateExt - 1;
    return file.size() > n && strcasecmp(file.c_str() + file.size() - n, kTemplateExt) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names of the folder's regular files that end in ".DXT" in any case, in name order.
bool ListTemplateFiles(const std::string& folder, std::vector<std::string>& files)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        const std::string file = entry->d_name;
        if (HasTemplateExtension(file) && IsRegularFile(folder + file))
            files.push_back(file);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return true;
}

double ApplicationGridSpacing()
{
    const CEtchelApp* app = GetEtchelApp();
    return app ? app->m_filter.GetGridSpacing() : 0;
}

}  // namespace

BOOL GetTemplateList(const std::string& folder, std::vector<std::string>& names,
                     std::vector<std::string>& descriptions)
{
    std::vector<std::string> files;
    if (!ListTemplateFiles(folder, files))
        return FALSE;
    for (const std::string& file : files) {
        std::string description;
        if (!DxtReadDescription((folder + file).c_str(), description))
            description.clear();
        const std::string name = file.substr(0, file.rfind('.'));
        if (strcasecmp(name.c_str(), "DEFAULT") == 0) {
            names.insert(names.begin(), name);
            descriptions.insert(descriptions.begin(), description);
        } else {
            names.push_back(name);
            descriptions.push_back(description);
        }
    }
    return names.empty() ? FALSE : TRUE;
}

std::string TemplateFilePath(const std::string& folder, const std::string& name)
{
    const std::string exact = folder + name + kTemplateExt;
    if (IsRegularFile(exact))
        return exact;
    std::vector<std::string> files;
    ListTemplateFiles(folder, files);
    const std::string wanted = name + kTemplateExt;
    for (const std::string& file : files)
        if (strcasecmp(file.c_str(), wanted.c_str()) == 0)
            return folder + file;
    return exact;
}

TemplateRead ReadDrawingTemplate(CDatabase* db, const std::string& folder, const char* name, BOOL bReport)
{
    TemplateRead result;
    if (!name)
        return result;
    // A name is one file of the folder: one with a "/" would read from elsewhere.
    const std::string path = *name && !std::strchr(name, '/') ? TemplateFilePath(folder, name) : std::string();
    result.bRead = !path.empty() && DbReadFile(db, path.c_str()) ? TRUE : FALSE;
    if (result.bRead)
        result.bHasGrid = DxtReadGridUnit(path.c_str(), &result.gridSpacing) ? TRUE : FALSE;
    else if (bReport)
        AfxMessageBox((LoadString(IDS_ERROR_READING_TEMPLATE) + name).c_str(), MB_OK);
    return result;
}

BOOL ChooseDrawingTemplate(const std::string& folder, std::string& name)
{
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    if (!GetTemplateList(folder, names, descriptions))
        return FALSE;
    CDlgTemplate dlg;
    dlg.SetLists(&names, &descriptions);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetSelectedName(name);
    return TRUE;
}

void InstallTemplateSaveHooks(BOOL bInstall)
{
    DbSetDescriptionPrompt(bInstall ? TemplateDescriptionPrompt : nullptr);
    DbSetGridSpacingSource(bInstall ? ApplicationGridSpacing : nullptr);
}
