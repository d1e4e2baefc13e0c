// links: etch_platform
// Settings, tool and material libraries are ini files the user may have edited: any bytes
// must read without a crash, an overrun or a hang; a value written must read back and
// leave every other value as it read before.
#include "platform/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& Path()
{
    static const std::string path = [] {
        char dir[] = "/tmp/fuzz_profile_XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        return std::string(dir) + "/Etchel.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = Path();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // Names taken from the input too, so that its own sections and keys are hit.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string section = text.substr(0, std::min<size_t>(8, text.size())).c_str();
    const char* file = path.c_str();
    const std::string filter = GetPrivateProfileString("CAD SETTINGS", "FILTER", "d", file);
    GetPrivateProfileInt("Render", "FontHeight", 288, file);
    const std::string own = GetPrivateProfileString(section.c_str(), "K", nullptr, file);
    char buf[16];
    GetPrivateProfileString("Settings", "WindowPos", "", buf, sizeof buf, file);

    if (WritePrivateProfileString(section.c_str(), "Key", "value 1", file) &&
        (GetPrivateProfileString(section.c_str(), "key", "", file) != "value 1" ||
         GetPrivateProfileString("CAD SETTINGS", "FILTER", "d", file) != filter ||
         GetPrivateProfileString(section.c_str(), "K", nullptr, file) != own))
        std::abort();
    WritePrivateProfileString(section.c_str(), nullptr, nullptr, file);
    std::remove(file);
    return 0;
}
