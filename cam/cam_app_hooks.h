// Where the CAM code meets the application: the main frame's live job record, the
// program's folders and the read-only registry stand-in. The shell installs the hooks when
// its main frame exists; tests install their own. Without hooks, GetCamInfo gives null
// and the folders are empty (paths then stay relative).
#pragma once

#include <string>

class CCamInfo;

struct CamAppHooks {
    // CMainFrame::GetCamInfo: the main frame's live record, or null.
    CCamInfo* (*camInfo)();
    // The per-user data folder and the documents folder, each with its final "/".
    std::string (*dataFolder)();
    std::string (*documentsFolder)();
    // The registry stand-in (an ini file, one section per key path); null: the system's.
    const char* registryFile;
};

// Copies the hooks (null removes them).
void CamInstallAppHooks(const CamAppHooks* hooks);

// The live CAM job record after CCamInfo::Init, or null when no main frame provides one.
CCamInfo* GetCamInfo();

std::string CamDataFolder();
std::string CamDocumentsFolder();

// A string value of a key under HKEY_LOCAL_MACHINE; empty when the key or value is missing.
std::string CamReadRegistryString(const char* key, const char* value);
