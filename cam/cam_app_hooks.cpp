#include "cam/cam_app_hooks.h"

#include "cam/cam_info.h"
#include "platform/profile.h"
#include "shell/settings/user_folders.h"

namespace {

CamAppHooks g_hooks = {nullptr, nullptr, nullptr, nullptr};

const char kSystemRegistry[] = "/etc/xdg/Darvomen/registry.ini";

}  // namespace

void CamInstallAppHooks(const CamAppHooks* hooks)
{
    g_hooks = hooks ? *hooks : CamAppHooks{nullptr, nullptr, nullptr, nullptr};
}

CCamInfo* GetCamInfo()
{
    CCamInfo* cam = g_hooks.camInfo ? g_hooks.camInfo() : nullptr;
    if (cam)
        cam->Init();
    return cam;
}

std::string CamDataFolder()
{
    return g_hooks.dataFolder ? WithFinalSlash(g_hooks.dataFolder()) : std::string();
}

std::string CamDocumentsFolder()
{
    return g_hooks.documentsFolder ? WithFinalSlash(g_hooks.documentsFolder()) : std::string();
}

std::string CamReadRegistryString(const char* key, const char* value)
{
    const char* file = g_hooks.registryFile ? g_hooks.registryFile : kSystemRegistry;
    char text[260];
    GetPrivateProfileString(key, value, "", text, sizeof text, file);
    return text;
}
