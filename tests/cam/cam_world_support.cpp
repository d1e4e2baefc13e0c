#include "cam_world_support.h"

#include "cam/cam_app_hooks.h"

#include <sys/stat.h>

namespace {

CamWorld* g_world = nullptr;

CCamInfo* WorldRecord()
{
    return g_world ? g_world->cam.get() : nullptr;
}

std::string WorldData()
{
    return g_world ? g_world->data : std::string();
}

std::string WorldDocs()
{
    return g_world ? g_world->docs : std::string();
}

}  // namespace

std::string ShippedDataPath(const std::string& name)
{
    return std::string(ETCH_SOURCE_DIR) + "/resources/install/AppData/Data/" + name;
}

CamWorld::CamWorld() : app("Etchelworks")
{
    data = dir.file("AppData/");
    docs = dir.file("Documents/");
    ::mkdir(data.c_str(), 0755);
    ::mkdir((data + "Data").c_str(), 0755);
    ::mkdir((data + "Posts").c_str(), 0755);
    ::mkdir(docs.c_str(), 0755);
    WriteBytes(DataFile("dvmtools.ini"), ReadBytes(ShippedDataPath("dvmtools.ini")));
    WriteBytes(DataFile("material.dat"), ReadBytes(ShippedDataPath("material.dat")));
    WriteBytes(PostFile("VKT3300.PST"), ReadBytes(ShippedPostPath()));
    settings = data + "Etchel.ini";
    registry = dir.file("registry.ini");
    app.SetProfileName(settings.c_str());
    g_world = this;
    CamAppHooks hooks = {WorldRecord, WorldData, WorldDocs, registry.c_str()};
    CamInstallAppHooks(&hooks);
    NewRecord();
}

CamWorld::~CamWorld()
{
    CamInstallAppHooks(nullptr);
    g_world = nullptr;
}

CCamInfo& CamWorld::NewRecord()
{
    cam.reset(new CCamInfo);
    return *cam;
}
