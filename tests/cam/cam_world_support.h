// A CAM test world: an application object with its own settings file, a data folder with
// copies of the shipped libraries and post-processor, a documents folder, and the
// application hooks pointing at them and at one live job record.
#pragma once

#include "cam/cam_info.h"
#include "cam_support.h"
#include "platform/winapp.h"

#include <memory>
#include <string>

class CamWorld {
public:
    CamWorld();
    ~CamWorld();
    CamWorld(const CamWorld&) = delete;
    CamWorld& operator=(const CamWorld&) = delete;

    std::string DataFile(const std::string& name) const { return data + "Data/" + name; }
    std::string PostFile(const std::string& name) const { return data + "Posts/" + name; }
    // A fresh live record (the old one is dropped), not yet initialised.
    CCamInfo& NewRecord();

    TempDir dir;
    CWinApp app;
    std::string data;      // with final "/"
    std::string docs;      // with final "/"
    std::string settings;  // Etchel.ini
    std::string registry;
    std::unique_ptr<CCamInfo> cam;
};

std::string ShippedDataPath(const std::string& name);  // AppData/Data/<name>
