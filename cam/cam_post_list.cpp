// The post-processor side of the job record: the definition files of a folder and the
// header of the current one.
#include "cam/cam_info.h"

#include "cam/cam_settings.h"
#include "cam/post_def.h"
#include "cam/post_line_reader.h"
#include "model/path_split.h"
#include "platform/ui_services.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <vector>

namespace {

bool IsDefinitionFile(const char* name)
{
    const size_t n = std::strlen(name);
    return n > 4 && strcasecmp(name + n - 4, ".PST") == 0;
}

// The definition files of a folder in a fixed order (by name, without regard to case).
std::vector<std::string> ListDefinitionFiles(const char* folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder && *folder ? folder : ".");
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir))
        if (IsDefinitionFile(e->d_name))
            names.push_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace

int CCamInfo::ScanPostFolder(const char* folder, const char* file)
{
    char cut[CAM_PATH_SIZE];
    std::snprintf(cut, sizeof cut, "%s", folder ? folder : "");
    const std::vector<std::string> names = ListDefinitionFiles(cut);
    if (names.empty()) {
        m_postFileCount = 0;
        return 0;
    }
    m_postFileCount = int(std::min(names.size(), size_t(CAM_POST_FILE_MAX)));
    for (int i = 0; i < m_postFileCount; ++i)
        std::snprintf(m_postFiles[i], CAM_PATH_SIZE, "%s", names[size_t(i)].c_str());
    CamWriteProfileString("NCPostProcessor", "NCPostProcessorDir", cut);
    std::memcpy(m_postFolder, cut, sizeof m_postFolder);
    if (file)
        std::snprintf(m_currentPostFile, sizeof m_currentPostFile, "%s", file);
    return m_postFileCount;
}

int PostReadHeader(const char* folder, const char* file, CamMachineRec* record)
{
    std::string path;
    JoinPath(path, folder ? folder : "", file ? file : "");
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    PostLineReader reader;
    PostLineReaderInit(&reader, f);
    const char* colon = PostReadLine(&reader) ? std::strchr(reader.line, ':') : nullptr;
    if (!colon) {
        std::fclose(f);
        return 0;
    }
    // The reader has already taken the line end off, so no character of the name is lost.
    const char* text = std::strlen(colon) >= 2 ? colon + 2 : "";
    std::snprintf(record->description, sizeof record->description, "%s", text);
    record->version = PostReadLine(&reader) ? PostValueNumber(reader.line) : 0.0;
    if (PostVersionCode(record->version) < 100) {
        std::fclose(f);
        return -2;
    }
    double* numbers[4] = {&record->feedFactor, &record->minSpindle, &record->maxSpindle, &record->plungeDivisor};
    for (double* n : numbers)
        *n = PostReadLine(&reader) ? PostValueNumber(reader.line) : 0.0;
    std::fclose(f);
    return 0;
}

int CCamInfo::LoadPostFile()
{
    if (PostReadHeader(m_postFolder, m_currentPostFile, &m_machine) == -1) {
        char text[2 * CAM_PATH_SIZE + 64];
        std::snprintf(text, sizeof text, "Unable to find post processor file %s.", GetPostFilePath().c_str());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 0;
    }
    return 1;
}
