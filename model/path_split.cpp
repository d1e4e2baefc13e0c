#include "model/path_split.h"

#include <utility>

void SplitPath(const char* path, std::string& folder, std::string* name)
{
    const std::string text = path ? path : "";
    const size_t slash = text.rfind('/');
    const size_t cut = slash == std::string::npos ? 0 : slash + 1;
    folder = text.substr(0, cut);
    if (name)
        *name = text.substr(cut);
}

std::string& JoinPath(std::string& out, const char* folder, const char* name)
{
    std::string joined = folder ? folder : "";
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += name ? name : "";
    out = std::move(joined);  // folder or name may point into out
    return out;
}
